/*
 * Picks one stored document by kind, purchase or sales side, account and number, and prints the
 * labels of its lines. The two radio groups give the document letter that narrows the lookup and
 * the number check, and in printing they give the document kind to load. Leaving the account or
 * the number checks that field against the database at once. Printing itself tests only for empty
 * fields and lets the loading of the document refuse a wrong combination.
 */
#include "document_labels/document_labels_form.h"

#include "controls/dialogs/error_list.h"
#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/labels/label_jobs.h"
#include "stock/labels/label_library.h"
#include "trade/documents/document_loading.h"
#include "trade/documents/stored_document_operations.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

namespace msg {
constexpr int kCaption = -95414;
constexpr int kWaybill = 1280;
constexpr int kInvoice = 1281;
constexpr int kTransfer = 1282;
constexpr int kPurchase = 510;
constexpr int kSales = 509;
constexpr int kAccount = 641;
constexpr int kAccountName = 1284;
constexpr int kNumber = 1285;
constexpr int kCopies = -95413;
constexpr int kNoDesign = 2176;
constexpr int kAccountNeeded = -97367;
constexpr int kNoSuchAccount = -4252;
constexpr int kNumberNeeded = -97390;
constexpr int kNoSuchDocument = -97391;
}  // namespace msg

// The values are the positions of the choices in RG_IrsFatDep and also the columns of kKinds in
// Print, so these three orders must change together.
enum Group { kWaybillGroup, kInvoiceGroup, kTransferGroup };

const LookupRequest kAccounts{"casabit", {{"cari_kod", "#641"}, {"cari_isim", "#1284"}}, "#497"};

// Document numbers are kept with leading zeros.
QString Padded(const QString& number) { return number.trimmed().rightJustified(8, u'0'); }

}  // namespace

// The controls reach the members through As, and the handlers read them from there. Both groups
// start at position 1, so the screen opens on a sales invoice.
void TBarirsfat_form::BuildScreen() {
  SetCaption(GetMessageText(msg::kCaption));
  SetContent(Column{
      Fields({
          {Radio("RG_IrsFatDep", {msg::kWaybill, msg::kInvoice, msg::kTransfer})
               .Columns(3)
               .Index(1)
               .As(RG_IrsFatDep)},
          {Radio("RG_AlSat", {msg::kPurchase, msg::kSales}).Columns(2).Index(1).As(RG_AlSat)},
          {Label(msg::kAccount),
           Edit("CariKod").Width(15).As(CariKod).Lookup(kAccounts).OnExit([this] { AccountLeft(); })},
          {Label(msg::kNumber),
           Edit("FatNo")
               .Width(15)
               .As(FatNo)
               .OnExit([this] { NumberLeft(); })
               .Beside(ToolButton("FatNoRehber", "", kbtnRehber).OnClick([this] { ChooseDocument(); }))},
          DesignCodeEdit(Dizayn_Kodu),
          {Label(msg::kCopies), Integer("Adet").Width(6).Value(1).As(Adet)},
      }),
      Buttons{OkButton("btnTamam").OnClick([this] { Print(); }), CancelButton("btnIptal").As(cancel_)},
  });
}

// Waybills 3 sales and 4 purchase, invoices 1 and 2, transfers 8.
QChar TBarirsfat_form::DocumentLetter() const {
  // Position 1 is sales because BuildScreen gives the captions as purchase, then sales.
  const bool sales = RG_AlSat->ItemIndex() == 1;
  switch (RG_IrsFatDep->ItemIndex()) {
    case kWaybillGroup:
      return sales ? u'3' : u'4';
    // A transfer has one letter for both sides, so the purchase or sales choice plays no part
    // here.
    case kTransferGroup:
      return u'8';
    default:
      return sales ? u'1' : u'2';
  }
}

// Table, restriction and columns depend on the kind of document, and the chosen row is read back
// by column position.
void TBarirsfat_form::ChooseDocument() {
  const bool transfer = RG_IrsFatDep->ItemIndex() == kTransferGroup;
  LookupRequest documents{
      transfer ? "FatuIrs" : "FATURAOTR",
      {{"FATIRS_NO", msg::kNumber}, {"ACIKLAMA", LookupCaption(1, 731)}, {"TARIH", LookupCaption(1, 503)}},
      LookupCaption(1, 1047),
      FormatSQL(" FTIRSIP = $0 And ", QString(DocumentLetter())) + Session().WhereXValue()};
  // Transfers drop the rows marked X, as NumberLeft does. The other kinds show the account name
  // instead, which moves the account code one column to the right.
  if (transfer)
    documents.restriction += FormatSQL(" And Yedek <> $0", QString("X"));
  else
    documents.columns.push_back({"Cari_Isim", msg::kAccountName});
  // The account code is added last: after number, note and date it has position 3 for a transfer,
  // and position 4 where the name stands before it. The index used on the choice below depends on
  // this.
  documents.columns.push_back({"CARI_KODU", LookupCaption(1, 943)});
  const LookupChoice choice = OpenLookup(documents);
  if (!choice) return;
  // The part of the key before the first ";" is the number, so a key of "123;X" would put 00000123
  // into the field.
  FatNo->SetText(Padded(choice.Key().section(';', 0, 0)));
  // An account that was already typed is kept; only an empty field is filled from the chosen row.
  if (CariKod->Text().trimmed().isEmpty()) CariKod->SetText(choice[transfer ? 3 : 4]);
}

// An account is needed, and one that does not exist is refused; either keeps the focus and says why.
void TBarirsfat_form::AccountLeft() {
  if (GoingBack(CariKod)) return;
  const QString code = CariKod->Text().trimmed();
  if (code.isEmpty()) RaiseWarning(msg::kAccountNeeded);
  if (!QueryExists("Select * from Casabit Where CARI_KOD = $0", code))
    RaiseWarning(msg::kNoSuchAccount, code);
}

// Going back to the kind of document, or from the number to the account, is let be, so that another kind can
// be chosen; so is Cancel. Tamam checks again what is missing.
bool TBarirsfat_form::GoingBack(const QWidget* from) const {
  const QWidget* to = FocusDestination(this);
  // With no known destination the move does not count as going back, so the caller's check runs.
  if (!to) return false;
  return to == cancel_ || FocusGoesBack(const_cast<TBarirsfat_form&>(*this), *from);
}

// Checks the account first, since the document is looked up by account and number together. A
// missing account gets the focus even though it is the number that was left.
void TBarirsfat_form::NumberLeft() {
  if (GoingBack(FatNo)) return;
  if (CariKod->Text().trimmed().isEmpty()) {
    SetFocus(CariKod);
    RaiseWarning(msg::kAccountNeeded);
  }
  if (FatNo->Text().trimmed().isEmpty()) RaiseWarning(msg::kNumberNeeded);
  // The padding must come before the query, which compares the text exactly: 123 is looked for as
  // 00000123, and the user sees that form too.
  FatNo->SetText(Padded(FatNo->Text()));
  // The statement grows in pieces, and each FormatSQL call counts its placeholders from $0 again.
  // Each piece before the last ends in "and", so the session's condition must close the statement.
  QString sql = FormatSQL("Select * From Fatuirs Where (FtIrSip = $0) and ", QString(DocumentLetter()));
  if (RG_IrsFatDep->ItemIndex() == kTransferGroup) sql += FormatSQL("Yedek <> $0 and", QString("X"));
  sql += FormatSQL(" (FATIRS_NO = $0) and  (CARI_KODU = $1) and ", FatNo->Text(), CariKod->Text().trimmed()) +
         Session().WhereXValue();
  if (!TXQuery(SQLWithNoLock(sql)).Found())
    RaiseWarning(msg::kNoSuchDocument, CariKod->Text().trimmed(), FatNo->Text());
}

void TBarirsfat_form::Print() {
  const QString design = Dizayn_Kodu->Text().trimmed();
  const QString account = CariKod->Text().trimmed();
  const QString number = FatNo->Text().trimmed();
  // The first empty one of them takes the focus and says why.
  const std::pair<TCustomEdit*, QString> needed[] = {
      {Dizayn_Kodu, GetModulMessageText(msg::kNoDesign, kStockModule)},
      {CariKod, GetMessageText(msg::kAccountNeeded)},
      {FatNo, GetMessageText(msg::kNumberNeeded)}};
  for (const auto& [edit, why] : needed)
    if (edit->Text().trimmed().isEmpty()) {
      SetFocus(edit);
      RaiseWarning(why);
    }
  // At least one copy is printed: 0 or -3 becomes 1, and 1 is also the fallback given to
  // IntegerOf.
  const int copies = std::max(1, IntegerOf(*Adet, 1));
  const bool sales = RG_AlSat->ItemIndex() == 1;
  // The rows are purchase, then sales, and the columns follow Group. A sales invoice is row 1,
  // column 1, afSFat; a transfer is afDepo in both rows.
  static constexpr TAltFat kKinds[2][3] = {{afAIrs, afAFat, afDepo}, {afSIrs, afSFat, afDepo}};
  const TAltFat kind = kKinds[sales ? 1 : 0][std::clamp(RG_IrsFatDep->ItemIndex(), 0, 2)];
  THataForm errors;
  // The document gets the address of errors, which is declared first and so is destroyed after it.
  TGnlFat document(&errors, ParametersFor(kind), kind, false, nullptr, -1);
  // The lines are read only when the header was found; failure of either gives the same warning.
  if (!BulVeGetir(document, kind, number, account) || !document.KalemleriGetir(false))
    RaiseWarning(msg::kNoSuchDocument, account, number);
  LastBarcodeDesignYaz(design);
  document.Kalemler().KalemBackUp();
  // Declared outside the loop, so that one run spans all the copies.
  const LabelRun run;
  for (int copy = 0; copy < copies; ++copy) {
    // The directory row and the parameters are made anew for each copy, so nothing that printing
    // changes in them carries over to the next.
    const DesignDirectoryRow directory = ReadDesignDirectory(design);
    TBarkodYazParam param;
    param.Bul = true;
    param.DizaynKodu = design;
    param.printerIndex = -1;
    param.GRSDZN = directory.marked;
    param.Fillter.insert("FTIRSIP", QString(KindLetter(document.Ust.FtIrSip)));
    param.Fillter.insert("FATIRS_NO", document.Ust.FatIrs_No);
    param.Fillter.insert("CARI_KODU", document.Ust.Cari.Kod);
    param.BarkodBasimType = dtirsfatBarkodyaz;
    // A design without a directory row is printed with a null parameter pointer, and the values
    // filled in above are then not passed on.
    StokSatirBarkodYazdir(document, -1, design, directory.found ? &param : nullptr, false);
  }
}
