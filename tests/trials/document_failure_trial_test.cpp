/*
 * Hands the trial fixture the operations that write trade documents: sales invoices saved, saved
 * again and cancelled, a waybill invoiced, an order copied and a mixed parcel expanded.
 * Preparations fill a company with master data and stored documents, and the acts find those
 * documents by the number constants and account C001. Invoices go through the document engine,
 * where Post computes the totals, reads card collections, arms and posts. The other acts arm and
 * call a stored-document operation, whose answer Answered turns into an Outcome. The last test
 * instead fails a chosen statement that comes after the commit and checks what the clerk is told.
 */
#include "controls/dialogs/error_list.h"
#include "core/business/current_account.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "finance/cards/collection_support.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/support/waybills.h"
#include "tests/trials/trade_trial.h"
#include "tests/trials/write_trial.h"
#include "trade/conversions/stored_conversions.h"
#include "trade/documents/document_loading.h"
#include "trade/documents/stored_document_operations.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/engine_totals.h"

namespace {

using DocumentWrites = FailingWrites;

// CardTrade's ENTEGREFKEY literal contains this number and the account code, so a change here has
// to be made there too.
constexpr char kInvoice[] = "A00000000000001";

// C001 buys A and B from warehouse 1 and pays into box K01 or by card through the bank's POS; sales go to
// accounting, which stages their vouchers.
void Trade(Company& company) {
  // M_KOD ties the customer to the ledger account 120.01.001, which is added to the chart of
  // accounts below.
  company.Account("C001", {{"CARI_ISIM", "Deniz Market"}, {"CARI_TIP", "A"}, {"M_KOD", "120.01.001"}});
  company.Insert("TBLKASAMAS", {{"SUBE_KODU", 1}, {"KSMAS_KOD", "K01"}, {"KSMAS_ISIM", "Merkez"}});
  AddWarehouse(company, 1);
  for (const char* stock : {"A", "B"}) {
    AddStock(company, stock);
    // 100 of each stock are received, well above the quantities the invoices sell.
    AddReceipt(company, stock, 1, 100);
  }
  company.Execute(
      "INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('120.01.001', 'Deniz Market'), ('600.01', "
      "'Yurt içi satışlar'), ('391.01', 'Hesaplanan KDV'), ('102.01', 'Bankalar')");
  // The VAT settings go together by their number: KDV_ORAN_3 gives the 18 % of the invoice lines
  // and TAHED_KDV_HES_KOD_3 the ledger account for it.
  company.Set("TBLPARAM", {{"MH_HES_ENT", "E"},
                           {"SATIS_FATURA_ENT", "E"},
                           {"MUH_MUSTD", "E"},
                           {"SATIS_HES_KOD", "600.01"},
                           {"KAC_KDV", "3"},
                           {"KDV_ORAN_3", "18"},
                           {"TAHED_KDV_HES_KOD_3", "391.01"}});
  // The rows form a chain: the instalment row points to contract POS by key 1, the contract names
  // bank account AKB-TL, and that account names ledger account 102.01. Changing a code in one row
  // breaks the link to the next. The contract runs through 2026, which covers the invoice's date.
  company.Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "AKB-TL"}, {"KAVMUHKODU", "102.01"}})
      .Insert("TBLBNKPARAMSUBE", {{"SUBE_KODU", 1}, {"YEDEK1", "E"}, {"YEDEK6", 1}})
      .Insert("TBLKRTSOZMAS", {{"SOZKODU", "POS"},
                               {"BASTAR", "2026-01-01"},
                               {"BITTAR", "2026-12-31"},
                               {"BANKAKAVHESKODU", "AKB-TL"}})
      .Insert("TBLKRTSOZTRA", {{"KRTSOZMASINCKEYNO", 1}, {"TAKSITSAY", 2}});
}

// Both kCash and kCard make a closed invoice (ftKapali) and kOpen an open one (ftAcik). kCard
// differs from kCash in its engine parameter and in the collections that Post reads.
enum class Payment { kOpen, kCash, kCard };

// The card screen took the invoice's 177.00 in two instalments.
void CardTrade(Company& company) {
  // The amount is that of the default invoice: 2 of A and 1 of B at 50.00 make 150.00, and 18 %
  // VAT of 27.00 brings it to 177.00. Other quantities or prices need another TUTAR.
  Trade(company);
  company.Insert("TBLTAHSILAT", {{"SUBE_KODU", 1},
                                 {"ENTEGREFKEY", "011A00000000000001C001"},
                                 {"SOZKODU", "POS"},
                                 {"TAKSITSAY", 2},
                                 {"TUTAR", 177},
                                 {"KRTSOZMASINCKEYNO", 1},
                                 {"KRTSOZTRAINCKEYNO", 1},
                                 {"TAHTIP", 1}});
}

// The defaults are the invoice the tests post; they set only the payment.
struct Invoice {
  Payment payment = Payment::kOpen;
  // Of A and B at 50.00 and 18 % VAT; a quantity of 0 leaves the line out.
  double a = 2;
  double b = 1;
};

// The card flag is set only for kCard, so a card invoice saved again as open runs without it.
PARAM Parameters(Payment payment) {
  PARAM prm;
  prm.CariEditSilme = u'E';
  if (payment == Payment::kCard) prm.HIZLITAHSILAT = u'E';
  return prm;
}

// Builds the totals from the lines, so it has to run after the last line is added or changed.
// Prices are taken without VAT: lines of 150.00 come to 177.00.
void Compute(TGnlFat& fat) {
  fat.KDSVal[kdstTutar] = fat.KDSVal[kdstFiyat] = 2;
  fat.Ust.KDV_Dahilmi = false;
  ToplamOlustur(fat, true, false);
  ToplamOlustur(fat, false, false);
}

// Posts the engine's document as a sales screen does, with the card collection of a card payment.
Outcome Post(TGnlFat& fat, THataForm& errors, Payment payment, const Arm& arm) {
  Compute(fat);
  // Declared outside the condition because the posting gets its address for each kind of payment;
  // unless the payment is by card the list stays empty.
  std::vector<TTahsilatList> collections;
  if (payment == Payment::kCard) {
    TXQuery read;
    // The key is built from the document's own header, so the account must be loaded into it first
    // for the stored collection to be found.
    collections = TahsilatSatirlariOku(read, BelgeEntegrefkey(fat.Ust, kInvoice));
  }
  // Totals and collections are ready by now, which leaves the numbering and the posting for the
  // trial.
  arm();
  TFaturaDocNumber numbers(&errors);
  const bool done = HesaplaraIsle(fat, &numbers, true, {.collections = &collections});
  // The messages are fetched after the posting, since the posting may add to them.
  return {done, errors.HatalariGetir(true)};
}

// Enters the invoice from nothing, as opposed to ChangedInvoice, which loads a stored one. It
// expects the company to hold Trade's rows, and CardTrade's for a card payment.
Outcome NewInvoice(const Invoice& invoice, const Arm& arm) {
  // Declared before the document, which gets its address: locals are destroyed in reverse order,
  // so the error list outlives its user.
  THataForm errors(true);
  TGnlFat fat(&errors, Parameters(invoice.payment), afSFat);
  fat.Yenile();
  fat.Flagler += fgSakla;
  fat.Ust.Tipi = invoice.payment == Payment::kOpen ? ftAcik : ftKapali;
  fat.Ust.FatIrs_No = kInvoice;
  TXQuery query;
  CariMasOku("C001", fat.Ust.Cari, query);
  // The cash box is set for open and card invoices as well; the invoice type and the parameters
  // tell the payments apart.
  fat.Ust.KasaKodu = "K01";
  // The document, integration and payment dates are one and the same day.
  fat.Ust.Tarih = fat.Ust.Entegre_Trh = fat.Ust.OdemeTarihi = EncodeDate(2026, 3, 5);
  if (invoice.a > 0) AddLine(fat, "A", invoice.a);
  if (invoice.b > 0) AddLine(fat, "B", invoice.b);
  return Post(fat, errors, invoice.payment, arm);
}

// Starting point for the tests that save again or cancel. ASSERT_EQ returns from the function it
// stands in, which therefore must return void, and a failed posting shows up with the engine's own
// messages.
void PostedInvoice(Company& company, Payment payment) {
  (payment == Payment::kCard ? CardTrade : Trade)(company);
  // The empty function stands in for arm, so this posting is preparation and not under trial.
  const Outcome posted = NewInvoice({.payment = payment}, [] {});
  ASSERT_EQ(posted.done, true) << posted.listed.join('\n').toStdString();
}

// The stored invoice as a screen loads it, its first line's quantity changed and a line of B added, and paid
// as `payment` now says: a card payment left open takes its card records back.
Outcome ChangedInvoice(Payment payment, const Arm& arm) {
  THataForm errors(true);
  TGnlFat fat(&errors, Parameters(payment), afSFat);
  // The lines are fetched only if the header was found; when either fails, the loading messages
  // are returned and arm() is never called.
  if (!BulVeGetir(fat, afSFat, kInvoice, "C001") || !fat.KalemleriGetir(false))
    return {false, errors.HatalariGetir(true)};
  // The type is set from the new payment over the one that was loaded, which is how a closed card
  // invoice becomes an open one.
  fat.Ust.Tipi = payment == Payment::kOpen ? ftAcik : ftKapali;
  // The backup comes ahead of the edits below; taken after them it would hold the changed quantity
  // and the added line.
  fat.Kalemler().KalemBackUp();
  auto& lines = fat.Kalemler().KlmList();
  // A goes from 2 to 4 and a second line of B adds 3 to the 1 already there, so the invoice grows
  // from 3 pieces to 8.
  lines.front()->STra_GCMIK = 4;
  // The two edits carry different flags: this line is marked as updated, the one added below as
  // new.
  lines.front()->KalemFlag += kfGuncelle;
  AddLine(fat, "B", 3);
  lines.back()->KalemFlag += kfYeniKalem;
  return Post(fat, errors, payment, arm);
}

// Carries the operation's done flag and messages over as they are, so a message beside a finished
// operation does not make it count as failed.
Outcome Answered(const DocumentOperationOutcome& outcome) { return {outcome.done, outcome.messages}; }

}  // namespace

TEST_F(DocumentWrites, ASalesInvoiceWithItsPostingsAndVoucher) {
  // Only the card payment needs CardTrade: its collection has to be stored before the invoice is
  // posted, because Post reads it from the table.
  for (const auto& [name, payment] : {std::pair{"open sales invoice", Payment::kOpen},
                                      std::pair{"sales invoice paid in cash", Payment::kCash},
                                      std::pair{"sales invoice paid by card", Payment::kCard}})
    Try({name, payment == Payment::kCard ? CardTrade : Trade,
         [payment](Company&, const Arm& arm) { return NewInvoice({.payment = payment}, arm); }});
}

TEST_F(DocumentWrites, ASalesInvoiceSavedAgainWithChangedLines) {
  // Payment before and after are separate so that they can differ. The last case posts a card
  // invoice and then saves it as open, with no collections handed over.
  for (const auto& [name, before, after] :
       {std::tuple{"open sales invoice saved again", Payment::kOpen, Payment::kOpen},
        std::tuple{"cash sales invoice saved again", Payment::kCash, Payment::kCash},
        std::tuple{"card sales invoice saved again and left open", Payment::kCard, Payment::kOpen}})
    Try({name, [before](Company& company) { PostedInvoice(company, before); },
         [after](Company&, const Arm& arm) { return ChangedInvoice(after, arm); }});
}

TEST_F(DocumentWrites, ASalesInvoiceCancelled) {
  for (const auto& [name, payment] : {std::pair{"open sales invoice cancelled", Payment::kOpen},
                                      std::pair{"cash sales invoice cancelled", Payment::kCash},
                                      std::pair{"card sales invoice cancelled", Payment::kCard}})
    Try({name, [payment](Company& company) { PostedInvoice(company, payment); },
         [](Company&, const Arm& arm) {
           // There is nothing to load beforehand: the operation gets only the document's type,
           // number and account, so all of its work falls after arm().
           arm();
           return Answered(CancelStoredDocument({afSFat, kInvoice, "C001"}));
         }});
}

namespace {

// Names the waybill both for the rows StoredWaybill adds and for the operations that look it up.
constexpr char kWaybill[] = "IRS000000000001";

// Sales waybill IRS000000000001 of C001 holds 24 of A and 5 of B, one of them free; the waybill is kept
// when it becomes an invoice.
void StoredWaybill(Company& company) {
  company.Account("C001", {{"CARI_ISIM", "Deniz Market"}});
  company.Set("TBLSFATUPRM", {{"IRSSAKLANSIN", "E"}, {"C_YEDEK14", "E"}});
  AddWarehouse(company, 1);
  for (const char* stock : {"A", "B"}) {
    AddStock(company, stock);
    AddReceipt(company, stock, 1, 100);
  }
  AddSalesWaybill(company, kWaybill, "C001", "2026-03-01");
  AddWaybillLine(company, kWaybill, "C001", 1, "A", 24, 0, {{"STHAR_BF", 10}, {"STHAR_NF", 10}});
  AddWaybillLine(company, kWaybill, "C001", 2, "B", 5, 1, {{"STHAR_BF", 4}, {"STHAR_NF", 4}});
}

// An empty list of places invoices the whole waybill, while {1} takes only its first line, the 24
// of A.
Outcome Invoiced(const QList<int>& places, const Arm& arm) {
  arm();
  return Answered(
      InvoiceStoredWaybill({afSIrs, kWaybill, "C001"}, "INV000000000010", places, EncodeDate(2026, 3, 10)));
}

constexpr char kOrder[] = "SIP000000000001";

// Sales order SIP000000000001 of C001: 10 of A, 6 delivered, and 5 of B, all delivered.
void StoredOrder(Company& company) {
  // With 6 of 10 delivered, 4 of A are still open, and B has nothing open at 5 of 5. Copying what
  // is open therefore meets both a partly and a fully delivered line.
  company.Account("C001", {{"CARI_ISIM", "Deniz Market"}});
  AddWarehouse(company, 1);
  for (const char* stock : {"A", "B"}) AddStock(company, stock);
  AddSalesOrder(company, kOrder, "C001", "2026-03-01");
  AddOrderLine(company, kOrder, "C001", 1, "A", 10, 6, {{"STHAR_BF", 10}, {"STHAR_NF", 10}});
  AddOrderLine(company, kOrder, "C001", 2, "B", 5, 5, {{"STHAR_BF", 4}, {"STHAR_NF", 4}});
}

// Line 1 of the sales order is four mixed parcels KOLI at 100, whose components C1 and C2 take 33.33 and
// 66.66 % of its price.
void OrderOfParcels(Company& company) {
  company.Execute("UPDATE TBLPARAM SET YEDEK16 = 'E'");
  company.Account("C001", {{"CARI_ISIM", "Deniz Market"}});
  for (const char* stock : {"KOLI", "C1", "C2"}) AddStock(company, stock);
  // One parcel holds 3 of C1 and 2 of C2, so the order's four hold 12 and 8. The shares add up to
  // 99.99 %, which at a price of 100 gives 33.33 + 66.66 and leaves 0.01 unassigned.
  for (const auto& [stock, quantity, share] : {std::tuple("C1", 3, 33.33), std::tuple("C2", 2, 66.66)})
    company.Insert("TBLSTOKKOLI", {{"KOLISTOK_KODU", "KOLI"},
                                   {"BILESENSTOK_KODU", stock},
                                   {"MIKTAR", quantity},
                                   {"ORAN", share},
                                   {"BILESENOZELFIYAT", "E"}});
  AddSalesOrder(company, kOrder, "C001", "2026-03-18");
  // The header is brought in step with the order: prices without VAT and a line count of 1 for the
  // one line added next.
  company.Update("TBLSIPAMAS", {{"KDV_DAHILMI", "H"}, {"FATKALEM_ADEDI", 1}});
  AddOrderLine(company, kOrder, "C001", 1, "KOLI", 4, 0,
               {{"STHAR_GCMIK2", 4},
                {"STHAR_NF", 100},
                {"STHAR_BF", 100},
                {"STHAR_ACIKLAMA", "C001"},
                {"STHAR_CARIKOD", "C001"},
                {"OLCUBR", 1}});
}

Outcome ParcelExpanded(const Arm& arm) {
  // This switch is held in the program's global values, not in the company's rows, so the act sets
  // it itself before it arms.
  GV().Karma_Koli_Uygulamasi = true;
  arm();
  // The place is the line number within the order, 1 being the KOLI line.
  return Answered(ExpandStoredLine({afSSip, kOrder, "C001"}, {.what = LineExpansion::kParcel, .place = 1}));
}

}  // namespace

TEST_F(DocumentWrites, AWaybillMadeIntoAnInvoice) {
  Try({"whole waybill made into an invoice", StoredWaybill,
       [](Company&, const Arm& arm) { return Invoiced({}, arm); }});
  // The waybill is prepared again, since the first trial has its own waybill turned into an
  // invoice.
  Try({"waybill line made into an invoice", StoredWaybill,
       [](Company&, const Arm& arm) { return Invoiced({1}, arm); }});
}

TEST_F(DocumentWrites, AnOrderCopied) {
  Try({"order copied with what is open", StoredOrder, [](Company&, const Arm& arm) {
         arm();
         return Answered(CopyStoredDocument({afSSip, kOrder, "C001"}, "SIP000000000002", {}, true));
       }});
}

TEST_F(DocumentWrites, AMixedParcelExpanded) {
  Try({"mixed parcel expanded", OrderOfParcels,
       [](Company&, const Arm& arm) { return ParcelExpanded(arm); }});
  // Expanded again after its count changed, its components are rewritten in place.
  Try({"mixed parcel expanded again",
       [](Company& company) {
         OrderOfParcels(company);
         // The first expansion runs with an empty arm and must succeed, or the second would not
         // find components to rewrite.
         ASSERT_EQ(ParcelExpanded([] {}).done, true);
         // The count drops from four parcels to two, so by the recipe the components go from 12
         // and 8 to 6 and 4. The filter on KOLI leaves the component lines as the first expansion
         // wrote them.
         company.Execute("UPDATE TBLSIPATRA SET STHAR_GCMIK2 = 2 WHERE STOK_KODU = 'KOLI'");
       },
       [](Company&, const Arm& arm) { return ParcelExpanded(arm); }});
}

// What fails after a document is stored, or cancelled, is told beside it, and the operation is done: a clerk
// told otherwise would enter it again.
TEST_F(DocumentWrites, AFailureAfterTheCommitSaysWhatStood) {
  // Each case names a piece of SQL to fail and the opening of the message expected for it. The
  // piece has to belong to a statement sent after the commit; one sent earlier would fail the
  // operation itself.
  const struct {
    const char* name;
    std::function<void(Company&)> prepare;
    const char* failing;
    std::function<DocumentOperationOutcome()> act;
    const char* told;
  } cases[] = {
      {"invoice cancelled", [](Company& company) { PostedInvoice(company, Payment::kOpen); }, "FROM KULEMAIL",
       [] { return CancelStoredDocument({afSFat, kInvoice, "C001"}); },
       "Belge işlemi tamamlandı; yalnız bildirimleri gönderilemedi:"},
      {"waybill invoiced", StoredWaybill, "FROM INDKDVPRM",
       [] {
         return InvoiceStoredWaybill({afSIrs, kWaybill, "C001"}, "INV000000000010", {},
                                     EncodeDate(2026, 3, 10));
       },
       "Fatura kaydedildi; kaydın ardından gelen eşleştirme ve indirimli KDV kaydı tamamlanamadı:"},
  };
  for (const auto& [name, prepare, failing, act, told] : cases) {
    // Each case gets a company of its own, so the waybill case does not meet the rows of the
    // cancelled invoice.
    prepare(NewCompany());
    // Set only after the preparation, which posts an invoice in the first case and must not run
    // into the failure itself.
    company->FailSql(failing);
    const DocumentOperationOutcome outcome = act();
    company->ObserveSql({});
    // Both halves matter: the operation has to count as done, and its messages have to tell what
    // was left undone. EXPECT lets the next case run even when this one fails.
    EXPECT_TRUE(outcome.done) << name << ": " << outcome.messages.join('\n').toStdString();
    EXPECT_TRUE(outcome.messages.join('\n').contains(told))
        << name << ": " << outcome.messages.join('\n').toStdString();
  }
}
