/*
 * Cancels, renumbers and copies stored trade documents and checks what that leaves in the tables.
 * A test builds a document in memory with NewDocument and AddLine, stores it with Post, often
 * adjusts the rows by SQL to reach a later state, and reads it back with Stored before it calls
 * Iptal, KodNumaraDegistir or Faturakopyala. Both fixtures share one parameter set and one error
 * list, so messages of all documents of a test end up in the same place. Several tests make a
 * chosen SQL statement fail, to see that the tables then hold what they held before.
 */
#include "trade/documents/document_cancel.h"

#include "trade/documents/document_duplicate.h"
#include "trade/documents/key_change.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/business/current_account.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/messages.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/library/document_links.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/engine_totals.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kCustomer[] = "DENIZ";

class DocumentCancel : public CompanyTest {
 protected:
  // Both stocks start with 100 in warehouse 1, the figure from which the balances in the tests are
  // reckoned. prm is filled here because every document receives it when it is built; a test that
  // changes it must do so before it calls NewDocument or Stored.
  DocumentCancel() {
    company.Account(kCustomer, {{"CARI_ISIM", "Deniz Market"}, {"CARI_TIP", "A"}});
    AddStock(company, "DEN-001");
    AddStock(company, "DEN-002");
    AddReceipt(company, "DEN-001", 1, 100);
    AddReceipt(company, "DEN-002", 1, 100);
    prm.IrsSaklansin = u'E';
    prm.CariEditSilme = u'E';
    Session().Kavrel_Modul = 1;
    Session().Kavrel_Program = 1;
  }

  // The document exists only in memory until Post. The account is read from the database into the
  // header, so the customer must be stored first, and the three dates are set alike, which leaves
  // no difference between posting and payment date.
  std::unique_ptr<TGnlFat> NewDocument(TAltFat kind, const QString& number, TFatTip type = ftAcik) {
    auto fat = std::make_unique<TGnlFat>(&errors, prm, kind);
    fat->Yenile();
    fat->Flagler += fgSakla;
    fat->Ust.Tipi = type;
    fat->Ust.FatIrs_No = number;
    TXQuery query;
    EXPECT_TRUE(CariMasOku(kCustomer, fat->Ust.Cari, query));
    fat->Ust.Tarih = fat->Ust.Entegre_Trh = fat->Ust.OdemeTarihi = EncodeDate(2026, 3, 10);
    return fat;
  }

  // The line goes straight into the document's list, which owns the copy. Sira is the count so far
  // plus one, so lines must be added in the order they are to have. A waybill number ties an
  // invoice line to the waybill it came from.
  static void AddLine(TGnlFat& fat, const QString& stock, double quantity, double free_goods = 0,
                      const QString& waybill = {}) {
    TGnlKalem line;
    line.STra_KOD = stock;
    line.STra_GCMIK = quantity;
    line.STra_MALFISK = free_goods;
    line.STra_BF = line.Yed_Bf = 10;
    line.STra_KDV = 20;
    line.DEPO_KODU = 1;
    line.Stra_SubeKodu = fat.Ust.Sube;
    line.Sira = fat.Kalemler().KalemAdedi() + 1;
    line.STra_FTIRSIP = KindLetter(fat.Ust.FtIrSip);
    line.Irsaliyeno = waybill;
    fat.Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));
  }

  // The totals must be worked out before HesaplaraIsle stores the header with them. ASSERT_TRUE
  // leaves only this helper when posting fails: the test itself runs on, so the first failure
  // reported is the one to look at.
  void Post(TGnlFat& fat) {
    fat.KDSVal[kdstTutar] = fat.KDSVal[kdstFiyat] = 2;
    ToplamOlustur(fat, true, false);
    ToplamOlustur(fat, false, false);
    TFaturaDocNumber numbers(&errors);
    ASSERT_TRUE(HesaplaraIsle(fat, &numbers, true)) << errors.HatalariGetir(true).join('\n').toStdString();
  }

  // IRS000000000001 kept whole under INV000000000010, as turning it into the invoice left it.
  void KeptWaybillAndInvoice() {
    // The waybill is first posted as an ordinary one, and only then rewritten as kept. Doing it by
    // SQL gives the tests a known starting point that does not depend on the code that turns
    // waybills into invoices.
    auto waybill = NewDocument(afSIrs, "IRS000000000001");
    AddLine(*waybill, "DEN-001", 24);
    AddLine(*waybill, "DEN-002", 4, 1);  // stored as 5 with the free goods
    Post(*waybill);
    company.Execute(
        "UPDATE TBLFATUIRS SET FTIRSIP = 'A', S_YEDEK1 = 'INV000000000010' WHERE FATIRS_NO = "
        "'IRS000000000001'");
    // SQL reads the old values on the right-hand side, so quantities can be saved and zeroed in
    // one statement. DEN-002 goes from 5 with 1 free to 0 with 0, and F_YEDEK3 and F_YEDEK4 hold
    // the 5 and the 1. With zeroed lines the goods leave the stock through the invoice alone.
    company.Execute(
        "UPDATE TBLSTHAR SET STHAR_FTIRSIP = 'A', STHAR_HTUR = 'N', F_YEDEK3 = STHAR_GCMIK, "
        "F_YEDEK4 = STHAR_MALFISK, STHAR_GCMIK = 0, STHAR_MALFISK = 0, IRSALIYE_NO = 'INV000000000010' "
        "WHERE FISNO = 'IRS000000000001'");
    auto invoice = NewDocument(afSFat, "INV000000000010");
    AddLine(*invoice, "DEN-001", 24, 0, "IRS000000000001");
    AddLine(*invoice, "DEN-002", 4, 1, "IRS000000000001");
    Post(*invoice);
    // The types in the link are the kind letters of the headers: 3 for the sales waybill, 1 for
    // the sales invoice.
    BelgeBaglantisiEkle({.BelgeNo = "IRS000000000001", .CariKodu = kCustomer, .BelgeTipi = "3"},
                        {.BelgeNo = "INV000000000010", .CariKodu = kCustomer, .BelgeTipi = "1"});
  }

  // Turns on the log of deleted records for module 1 and program 1, the pair that the constructor
  // gives the session. Tests that expect an empty log call this as well, since an empty log would
  // otherwise prove nothing.
  void RestoringOn() {
    company.Insert("SILINENKAYITLARPARAM", {{"GERI_ALINABILSIN", "E"}});
    company.Insert("SILINENKAYITLAR_BELGETIPI", {{"MODUL_NO", 1}, {"PROGRAM_NO", 1}, {"AKTIF", "E"}});
  }

  // Reads header and lines anew, so that the tested operation works from what the tables hold,
  // including changes made by SQL since the posting. If nothing is found, the stored headers are
  // printed to show which key differs.
  std::unique_ptr<TGnlFat> Stored(TAltFat kind, const QString& number) {
    auto fat = std::make_unique<TGnlFat>(&errors, prm, kind);
    EXPECT_TRUE(BulVeGetir(*fat, kind, number, kCustomer))
        << company.Rows("SELECT FTIRSIP, FATIRS_NO, CARI_KODU, SUBE_KODU, YEDEK FROM TBLFATUIRS")
               .join(";")
               .toStdString();
    fat->KalemleriGetir(false);
    return fat;
  }

  // Cancels without asking: the fourth argument is false here and true in the test where the user
  // confirms. The default kind is that of a call from a program; a test passes fiDefault to act as
  // a clerk.
  bool Cancel(TGnlFat& fat, TFaturaIptal kind = fiFromkavApi) {
    TFaturaDocNumber numbers(&errors);
    return Iptal(fat, &numbers, true, false, true, kind);
  }

  QString Errors() { return errors.HatalariGetir(true).join('\n'); }

  // Live and saved quantities stand side by side, so a row shows whether the waybill is kept
  // (0|0|24|0) or back in force (24|0|0|0). Sorting by stock puts DEN-001 first.
  QStringList WaybillRows() const {
    return company.Rows(
        "SELECT STHAR_FTIRSIP, STHAR_GCMIK, STHAR_MALFISK, F_YEDEK3, F_YEDEK4, IRSALIYE_NO, STHAR_HTUR "
        "FROM TBLSTHAR WHERE FISNO = 'IRS000000000001' ORDER BY STOK_KODU");
  }

  PARAM prm;
  // Each document holds a pointer to this list, so it has to outlive them; documents local to a
  // test are gone before the fixture is.
  THataForm errors{true};
};

TEST_F(DocumentCancel, AnInvoiceFromTheApiGivesItsKeptWaybillBackAndLogsItself) {
  KeptWaybillAndInvoice();
  RestoringOn();
  // Taken while the invoice stands. The same figure after the cancel means that the waybill has
  // taken over the issue of 24: it is neither lost nor counted twice.
  const double balance = Balance(company, "DEN-001", 1);

  auto invoice = Stored(afSFat, "INV000000000010");
  ASSERT_TRUE(Cancel(*invoice)) << Errors().toStdString();

  EXPECT_THAT(company.Rows(
                  "SELECT FTIRSIP, ISNULL(S_YEDEK1, '') FROM TBLFATUIRS WHERE FATIRS_NO = 'IRS000000000001'"),
              ElementsAre("3|"));
  // The saved quantities are back in the live columns, the free piece included, the saved columns
  // are zero, and each line names its own waybill again instead of the invoice.
  EXPECT_THAT(WaybillRows(), ElementsAre("3|24|0|0|0|IRS000000000001|H", "3|5|1|0|0|IRS000000000001|H"));
  EXPECT_EQ(company.Count("TBLFATUIRS", "FATIRS_NO = 'INV000000000010'"), 0);
  EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = 'INV000000000010'"), 0);
  EXPECT_EQ(company.Count("TBLCAHAR", "ENT_REF_KEY LIKE '%INV000000000010%'"), 0);
  EXPECT_EQ(company.Count("TBLBELGEBAGLANTI"), 0);
  EXPECT_THAT(company.Rows("SELECT KEY1, INFOCOLUMN3, MODUL_NO FROM TBLSILINENKAYITLAR"),
              ElementsAre("INV000000000010|DENIZ|1"));
  // The record is stored as UTF-16, two bytes to a character, hence the halved size.
  const QByteArray record = company.Value("SELECT SILINEN_KAYIT FROM TBLSILINENKAYITLAR").toByteArray();
  EXPECT_THAT(QString::fromUtf16(reinterpret_cast<const char16_t*>(record.constData()), record.size() / 2)
                  .toStdString(),
              HasSubstr("\"FatIrs_No\":\"INV000000000010\""));
  EXPECT_EQ(Balance(company, "DEN-001", 1), balance);
}

// Cancelling an exchange-difference invoice frees the differences that it invoiced, to be invoiced again, and
// takes away its difference movements.
TEST_F(DocumentCancel, AnExchangeDifferenceInvoiceFreesItsDifferences) {
  auto invoice = NewDocument(afSFat, "KFF000000000001");
  AddLine(*invoice, "DEN-001", 1);
  Post(*invoice);
  company.Execute(
      "UPDATE TBLFATUIRS SET EXTERNALREFID = 'fgKurFarkiFat' WHERE FATIRS_NO = 'KFF000000000001'");
  // The row belongs to invoice INV000000000005 and names the difference invoice in
  // KURFARKIFATIRSNO. Cancelling must empty that column and keep the row, or the difference could
  // not be invoiced again.
  company.Insert("TBLKURFATURASI", {{"SUBE_KODU", 1},
                                    {"FTIRSIP", "1"},
                                    {"FATIRS_NO", "INV000000000005"},
                                    {"CARI_KODU", kCustomer},
                                    {"KURFARKI", 12.5},
                                    {"KURFARKIFATIRSNO", "KFF000000000001"}});
  // The two movements differ only in BELGE_NO. The second must survive, which shows that the
  // cancel goes by document number and not merely by account, date or amount.
  for (const char* document : {"KFF000000000001", "KFF000000000002"})
    company.Insert("TBLCAHAR", {{"SUBE_KODU", 1},
                                {"CARI_KOD", kCustomer},
                                {"TARIH", "2026-03-10"},
                                {"BORC", 12.5},
                                {"HAREKET_TURU", "A"},
                                {"BELGE_NO", document}});
  ASSERT_TRUE(Cancel(*Stored(afSFat, "KFF000000000001"))) << Errors().toStdString();
  EXPECT_THAT(company.Rows("SELECT FATIRS_NO, ISNULL(KURFARKIFATIRSNO, '') FROM TBLKURFATURASI"),
              ElementsAre("INV000000000005|"));
  EXPECT_THAT(company.Rows("SELECT BELGE_NO FROM TBLCAHAR WHERE HAREKET_TURU = 'A'"),
              ElementsAre("KFF000000000002"));
}

// A waybill with an e-waybill record comes back; only a clerk at a screen is told so, not a program.
TEST_F(DocumentCancel, APartlyKeptEWaybillComesBackAndOnlyAClerkIsTold) {
  prm.EIRSALIYE = true;
  // Both rounds use the same document numbers, so headers, numbered movements and e-document
  // records are cleared before each.
  for (const TFaturaIptal kind : {fiFromkavApi, fiDefault}) {
    company.Execute("DELETE FROM TBLFATUIRS");
    company.Execute("DELETE FROM TBLSTHAR WHERE FISNO <> ''");
    company.Execute("DELETE FROM TBLEFATURA");
    KeptWaybillAndInvoice();
    company.Execute("UPDATE TBLFATUIRS SET FTIRSIP = 'E' WHERE FATIRS_NO = 'IRS000000000001'");
    company.Execute("UPDATE TBLSTHAR SET STHAR_FTIRSIP = 'E' WHERE FISNO = 'IRS000000000001'");
    company.Insert("TBLEFATURA", {{"SUBE_KODU", 1},
                                  {"FATIRS_NO", "IRS000000000001"},
                                  {"CARI_KODU", kCustomer},
                                  {"FTIRSIP", "3"},
                                  {"YEDEK4", 3}});
    messages.Clear();
    // Answers every question with yes, so that the clerk's round is not held up by one. Only the
    // message is tested here, not the result of Cancel.
    messages.AnswerEveryQuestion(maYes);
    Cancel(*Stored(afSFat, "INV000000000010"), kind);
    const QString told = "e-irsaliye kaydı var";
    EXPECT_EQ(messages.Texts().join(' ').contains(told), kind == fiDefault)
        << messages.Texts().join('|').toStdString();
  }
}

TEST_F(DocumentCancel, AFailureAfterTheHeaderLeavesEverythingAsItWas) {
  KeptWaybillAndInvoice();
  RestoringOn();
  const QStringList rows = WaybillRows();
  const int movements = company.Count("TBLCAHAR");

  auto invoice = Stored(afSFat, "INV000000000010");
  // The text must match the statement that the cancel runs; if that SQL is reworded, nothing fails
  // and the cancel succeeds. The invoice is loaded beforehand, so the failure falls within the
  // cancel.
  company.FailSql("DELETE FROM TBLBELGEBAGLANTI WHERE HEDEF_BELGE_NO");
  EXPECT_FALSE(Cancel(*invoice));

  EXPECT_EQ(company.Count("TBLFATUIRS", "FATIRS_NO = 'INV000000000010'"), 1);
  EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = 'INV000000000010'"), 2);
  EXPECT_EQ(company.Count("TBLCAHAR"), movements);
  EXPECT_EQ(WaybillRows(), rows);
  // The log row must vanish along with the other changes, or the log would list an invoice that
  // still exists.
  EXPECT_EQ(company.Count("TBLSILINENKAYITLAR"), 0);
}

TEST_F(DocumentCancel, AWaybillThatCannotComeBackKeepsTheInvoiceAndSaysWhy) {
  KeptWaybillAndInvoice();
  auto invoice = Stored(afSFat, "INV000000000010");
  // Fails the step that gives the free goods back to the waybill lines. The invoice must then
  // stay, since the waybill, still kept under letter A, has no live quantities of its own.
  company.FailSql("Update Sthar Set Sthar_malfisk = F_yedek4");
  EXPECT_FALSE(Cancel(*invoice));
  EXPECT_THAT(Errors().toStdString(), HasSubstr("irsaliyeler geri alınırken hata oluştu"));
  EXPECT_EQ(company.Count("TBLFATUIRS", "FTIRSIP = '1' AND FATIRS_NO = 'INV000000000010'"), 1);
  EXPECT_EQ(company.Count("TBLFATUIRS", "FTIRSIP = 'A'"), 1);
}

TEST_F(DocumentCancel, TheUserConfirmsTheCancelAndDropsTheKeptWaybillWithIt) {
  KeptWaybillAndInvoice();
  TFaturaDocNumber numbers(&errors);
  // The single no answers the first question, and both documents remain. In the second run the
  // first yes confirms the cancel and the second one drops the waybill too.
  messages.No();
  EXPECT_FALSE(Iptal(*Stored(afSFat, "INV000000000010"), &numbers, true, true, true, fiDefault));
  EXPECT_EQ(company.Count("TBLFATUIRS"), 2);

  messages.Yes().Yes();
  EXPECT_TRUE(Iptal(*Stored(afSFat, "INV000000000010"), &numbers, true, true, true, fiDefault))
      << Errors().toStdString();
  EXPECT_THAT(messages, ShowedText("Emin misiniz?"));
  EXPECT_THAT(messages, ShowedText("Faturaya aktarılmış irsaliyeler de silinsin mi?"));
  EXPECT_EQ(company.Count("TBLFATUIRS"), 0);
  EXPECT_EQ(company.Count("TBLSTHAR", "FISNO LIKE 'I%'"), 0);
  // With invoice and waybill both gone, nothing has been issued and the full receipt of 100 is
  // back. Had the waybill come back instead, its 24 would still be out.
  EXPECT_EQ(Balance(company, "DEN-001", 1), 100);
}

TEST_F(DocumentCancel, AnOrderThatLaterDocumentsDependOnStays) {
  RestoringOn();
  auto delivered = NewDocument(afSSip, "SIP000000000001");
  AddLine(*delivered, "DEN-001", 10);
  Post(*delivered);
  // Each order meets just one obstacle: the first has 6 of 10 delivered but no shipment, the
  // second has a shipment but nothing delivered. So each refusal tests its own check.
  company.Execute("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 6 WHERE FISNO = 'SIP000000000001'");
  auto shipped = NewDocument(afSSip, "SIP000000000002");
  AddLine(*shipped, "DEN-001", 4);
  Post(*shipped);
  company.Insert("TBLSEVKTRA", {{"SUBE_KODU", 1},
                                {"TIP", 1},
                                {"BELGENO", "SVK1"},
                                {"SIPNO", "SIP000000000002"},
                                {"STOKKODU", "DEN-001"}});

  EXPECT_FALSE(Cancel(*Stored(afSSip, "SIP000000000001")));
  EXPECT_THAT(Errors().toStdString(), HasSubstr("teslim edilmiş kalemleri var"));
  EXPECT_FALSE(Cancel(*Stored(afSSip, "SIP000000000002")));
  EXPECT_THAT(Errors().toStdString(), HasSubstr("sevkiyata yüklenmiş"));
  EXPECT_EQ(company.Count("TBLSIPAMAS"), 2);
  EXPECT_EQ(company.Count("TBLSIPATRA"), 2);
}

TEST_F(DocumentCancel, AWaybillUnderQualityControlStaysAndLeavesNoLog) {
  RestoringOn();
  auto waybill = NewDocument(afAIrs, "ALI000000000001");
  AddLine(*waybill, "DEN-001", 3);
  Post(*waybill);
  // The quality control record points to the waybill by its number and, in STHAR_ACIKLAMA, by the
  // account.
  company.Insert("TBLKKMAS", {{"KKNO", "KK1"},
                              {"IRSALIYENO", "ALI000000000001"},
                              {"STHAR_ACIKLAMA", kCustomer},
                              {"V_YEDEK10", "I"}});

  EXPECT_FALSE(Cancel(*Stored(afAIrs, "ALI000000000001")));
  EXPECT_THAT(Errors().toStdString(), HasSubstr("kalite kontrol"));
  EXPECT_EQ(company.Count("TBLFATUIRS", "FATIRS_NO = 'ALI000000000001'"), 1);
  EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = 'ALI000000000001'"), 1);
  EXPECT_EQ(company.Count("TBLSILINENKAYITLAR"), 0);
}

// Cancelling a receipt takes its quantities out again: the balances of the session's branch decide, not
// those of another branch with a warehouse of the same number.
TEST_F(DocumentCancel, AReceiptWhoseStockHasGoneOutIsKeptWhereNegativeBalancesStopIt) {
  company.Set("TBLSFATUPRM", {{"EKSI_BAKIYE_GOSTERIM", "E"}, {"EKSIDE_CIKMA", "E"}})
      .Set("TBLSTOKPARAM", {{"GIR_IPT_EKSIBAKIYEKONTROL", "E"}});
  AddWarehouse(company, 1, kStopsOnNegative);
  auto waybill = NewDocument(afAIrs, "ALI000000000002");
  AddLine(*waybill, "DEN-001", 3);
  Post(*waybill);
  // Branch 1 now has 100 + 3 - 101 = 2, and taking the receipt's 3 out would leave -1. If the 50
  // of branch 2 were counted, the result would be 49 and the cancel would wrongly go through.
  AddIssue(company, "DEN-001", 1, 101);
  AddReceipt(company, "DEN-001", 1, 50, {{"SUBE_KODU", 2}});

  EXPECT_FALSE(Cancel(*Stored(afAIrs, "ALI000000000002")));
  EXPECT_THAT(Errors().toStdString(), HasSubstr("DEN-001"));
  EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = 'ALI000000000002'"), 1);

  // Where negative balances are only shown, the cancel goes on.
  company.Set("TBLSFATUPRM", {{"EKSIDE_CIKMA", "H"}});
  EXPECT_TRUE(Cancel(*Stored(afAIrs, "ALI000000000002"))) << Errors().toStdString();
  EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = 'ALI000000000002'"), 0);
}

// Adds nothing to the fixture; it lets the tests of renumbering and copying run under a name of
// their own with the same helpers.
class StoredDocumentChange : public DocumentCancel {};

TEST_F(StoredDocumentChange, AnInvoiceMovesToItsNewNumberWithItsKeptWaybillAndLinks) {
  KeptWaybillAndInvoice();
  auto invoice = Stored(afSFat, "INV000000000010");
  TFaturaDocNumber numbers(&errors);
  ASSERT_TRUE(
      KodNumaraDegistir(*invoice, &numbers, 0, "INV000000000011", kCustomer, {}, false, false, false, true))
      << Errors().toStdString();

  EXPECT_EQ(company.Count("TBLFATUIRS", "FTIRSIP = '1' AND FATIRS_NO = 'INV000000000010'"), 0);
  EXPECT_EQ(company.Count("TBLFATUIRS", "FTIRSIP = '1' AND FATIRS_NO = 'INV000000000011'"), 1);
  EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = 'INV000000000011'"), 2);
  // The kept waybill refers to its invoice by number in the header and in both lines. All of these
  // must follow, or a later cancel could not find the waybill to give back.
  EXPECT_EQ(company.Text("SELECT S_YEDEK1 FROM TBLFATUIRS WHERE FATIRS_NO = 'IRS000000000001'"),
            "INV000000000011");
  EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = 'IRS000000000001' AND IRSALIYE_NO = 'INV000000000011'"), 2);
  EXPECT_THAT(company.Rows("SELECT HEDEF_BELGE_NO FROM TBLBELGEBAGLANTI"), ElementsAre("INV000000000011"));
  // The key is built from number and account, so it has to be rewritten with the number. There is
  // one row because only the invoice posted to the account.
  EXPECT_THAT(company.Rows("SELECT ENT_REF_KEY FROM TBLCAHAR"), ElementsAre("011INV000000000011DENIZ"));
  // The object in memory keeps the old number; to go on working with the document, load it again
  // under the new one.
  EXPECT_EQ(invoice->Ust.FatIrs_No, "INV000000000010");
}

TEST_F(StoredDocumentChange, AFailedChangeLeavesTheDocumentUnderItsOldKey) {
  KeptWaybillAndInvoice();
  auto invoice = Stored(afSFat, "INV000000000010");
  company.FailSql("UPDATE TBLBELGEBAGLANTI SET HEDEF_BELGE_NO");
  TFaturaDocNumber numbers(&errors);
  // A failed change throws, unlike a failed cancel, which returns false. The link is the step that
  // fails, and header and waybill must both still carry the old number.
  EXPECT_ANY_THROW(
      KodNumaraDegistir(*invoice, &numbers, 0, "INV000000000011", kCustomer, {}, false, false, false, true));
  EXPECT_EQ(company.Count("TBLFATUIRS", "FATIRS_NO = 'INV000000000010'"), 1);
  EXPECT_EQ(company.Count("TBLFATUIRS", "FATIRS_NO = 'INV000000000011'"), 0);
  EXPECT_EQ(company.Text("SELECT S_YEDEK1 FROM TBLFATUIRS WHERE FATIRS_NO = 'IRS000000000001'"),
            "INV000000000010");
}

TEST_F(StoredDocumentChange, ASalesOrderTakesItsShipmentsWorkOrdersAndPlansAlong) {
  auto order = NewDocument(afSSip, "SIP000000000001");
  AddLine(*order, "DEN-001", 10);
  Post(*order);
  // An invoice delivered 4 of the line.
  auto invoice = NewDocument(afSFat, "INV000000000020");
  AddLine(*invoice, "DEN-001", 4);
  TGnlKalem& delivery = *invoice->Kalemler().KlmList().back();
  // Order number and line counter together tie the delivery to the order line. The query needs no
  // condition because the order has a single line. Both must be set before Post, which adds the 4
  // to the order's delivered figure.
  delivery.STra_SIPNUM = "SIP000000000001";
  delivery.STra_SIPKONT = company.Int("SELECT STRA_SIPKONT FROM TBLSIPATRA");
  Post(*invoice);
  ASSERT_EQ(company.Int("SELECT FIRMA_DOVTUT FROM TBLSIPATRA"), 4);
  company.Insert("TBLSEVKTRA", {{"SUBE_KODU", 1},
                                {"TIP", 1},
                                {"BELGENO", "SVK1"},
                                {"SIPNO", "SIP000000000001"},
                                {"STOKKODU", "DEN-001"}});
  company.Insert("TBLISEMRI", {{"ISEMRINO", "IE1"}, {"SIPARIS_NO", "SIP000000000001"}});
  company.Insert("TBLMRPPLAN",
                 {{"TARIH", "2026-03-10"}, {"MAMUL_KODU", "DEN-001"}, {"SIPNO", "SIP000000000001"}});
  company.Insert("TBLKUMGENEL", {{"FUNCTIONID", 1}, {"ANAHTAR", "SIP000000000001-1"}});
  // This key contains the order number but does not begin with it, and it must stay. The key
  // above, which begins with the number, is removed rather than renamed.
  company.Insert("TBLKUMGENEL", {{"FUNCTIONID", 1}, {"ANAHTAR", "XSIP000000000001-1"}});

  auto stored = Stored(afSSip, "SIP000000000001");
  TFaturaDocNumber numbers(&errors);
  ASSERT_TRUE(
      KodNumaraDegistir(*stored, &numbers, 0, "SIP000000000009", kCustomer, {}, false, false, false, true))
      << Errors().toStdString();
  EXPECT_EQ(company.Text("SELECT SIPNO FROM TBLSEVKTRA"), "SIP000000000009");
  EXPECT_EQ(company.Text("SELECT SIPARIS_NO FROM TBLISEMRI"), "SIP000000000009");
  EXPECT_EQ(company.Text("SELECT SIPNO FROM TBLMRPPLAN"), "SIP000000000009");
  EXPECT_THAT(company.Rows("SELECT ANAHTAR FROM TBLKUMGENEL"), ElementsAre("XSIP000000000001-1"));
  EXPECT_EQ(company.Count("TBLSIPATRA", "FISNO = 'SIP000000000009'"), 1);
  // Its delivered figures, cleared, are filled again from the movements that now name the new number.
  EXPECT_EQ(company.Text("SELECT STHAR_SIPNUM FROM TBLSTHAR WHERE FISNO = 'INV000000000020'"),
            "SIP000000000009");
  EXPECT_EQ(company.Int("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = 'SIP000000000009'"), 4);
}

TEST_F(StoredDocumentChange, AnOrderCopiesWhatIsStillOpenAndClosesTheOld) {
  auto order = NewDocument(afSSip, "SIP000000000001");
  AddLine(*order, "DEN-001", 10);
  AddLine(*order, "DEN-002", 5);
  Post(*order);
  // Leaves 10 - 6 = 4 open on DEN-001 and 5 - 5 = 0 on DEN-002. The copy therefore has one line of
  // 4 with nothing delivered, and DEN-002 is left out.
  company.Execute("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 6 WHERE STOK_KODU = 'DEN-001'");
  company.Execute("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 5 WHERE STOK_KODU = 'DEN-002'");

  auto stored = Stored(afSSip, "SIP000000000001");
  QString number = "SIP000000000002", account = kCustomer;
  TFaturaDocNumber numbers(&errors);
  ASSERT_TRUE(Faturakopyala(*stored, number, account, &numbers, true, false, true, false, true))
      << Errors().toStdString();
  EXPECT_EQ(number, "SIP000000000002");
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, STHAR_GCMIK, FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = "
                           "'SIP000000000002'"),
              ElementsAre("DEN-001|4|0"));
  // A single distinct value means that both old lines are closed, also DEN-001, whose open 4 now
  // stand in the new order.
  EXPECT_THAT(company.Rows("SELECT DISTINCT STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = 'SIP000000000001'"),
              ElementsAre("K"));
  EXPECT_EQ(company.Int("SELECT TIPI FROM TBLSIPAMAS WHERE FATIRS_NO = 'SIP000000000001'"), 1);
}

TEST_F(StoredDocumentChange, AnOrderWithNothingOpenIsNotCopied) {
  auto order = NewDocument(afSSip, "SIP000000000001");
  AddLine(*order, "DEN-001", 10);
  Post(*order);
  company.Execute("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 10");

  auto stored = Stored(afSSip, "SIP000000000001");
  QString number = "SIP000000000002", account = kCustomer;
  TFaturaDocNumber numbers(&errors);
  // All 10 are delivered, so no line is left to copy. The call throws and also puts a message in
  // the error list, and no empty order may remain.
  EXPECT_ANY_THROW(Faturakopyala(*stored, number, account, &numbers, true, false, false, false, true));
  EXPECT_EQ(company.Count("TBLSIPAMAS"), 1);
  EXPECT_THAT(Errors().toStdString(), HasSubstr("Belge kopyalanamadı"));
}

TEST_F(StoredDocumentChange, AWaybillCopyNumbersItsLinesAfterItself) {
  auto waybill = NewDocument(afSIrs, "IRS000000000001");
  AddLine(*waybill, "DEN-001", 2);
  AddLine(*waybill, "DEN-002", 3);
  Post(*waybill);

  auto stored = Stored(afSIrs, "IRS000000000001");
  QString number = "IRS000000000002", account = kCustomer;
  TFaturaDocNumber numbers(&errors);
  ASSERT_TRUE(Faturakopyala(*stored, number, account, &numbers, false, false, false, false, true))
      << Errors().toStdString();
  // The copied lines must name the copy and count from 1, not point back to the waybill they were
  // copied from.
  EXPECT_THAT(company.Rows("SELECT IRSALIYE_NO, STRA_IRSKONT FROM TBLSTHAR WHERE FISNO = 'IRS000000000002' "
                           "ORDER BY STRA_IRSKONT"),
              ElementsAre("IRS000000000002|1", "IRS000000000002|2"));
  // Original and copy each issue 2 of DEN-001: 100 - 2 - 2 = 96.
  EXPECT_EQ(Balance(company, "DEN-001", 1), 96);
}

}  // namespace
