/*
 * Builds a screen where the serial rows of one stock card are entered into SERITRA by hand or
 * imported from an Excel workbook. Leaving the stock field loads the card into card_ and its rows
 * into serials_, and the later handlers rely on both. Leaving another field looks up or checks its
 * value early, while PrepareToPost makes the final checks and fills the remaining columns before a
 * row is written. An import sends its rows through the same controls and the same Post, with the
 * import flag turning refusals into row errors. The mask in fields_ decides which optional fields
 * are shown.
 */
#include "stock/serials/serial_records_form.h"

#include "controls/edits/file_dialogs.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/business/stock_code_search.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "forms/import/excel_import.h"
#include "forms/records/form_filling.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "platform/ui/popup_menu.h"
#include "stock/serials/serial_list.h"

namespace {

namespace msg {
constexpr int kStockNotFound = 693;       // of module 1
constexpr int kWarehouseNotFound = 1703;  // of module 1
// From here to kTwoBarcodes the texts are read from module 4, which Refuse assumes when it is
// given no module.
constexpr int kBalanceBelowZero = 2890;
constexpr int kOfAnotherStock = 2891;
constexpr int kNotInOrOut = 2931;
constexpr int kNeedsBarcode = 1134;
constexpr int kTwoExpiryDates = 2937;
constexpr int kTwoBarcodes = 3266;
constexpr int kSerialRecords = 52;
constexpr int kStockCode = 506;
constexpr int kPosition = 963;
constexpr int kBranchCode = 1033;
constexpr int kExcelFilter = 16615;
constexpr int kRecordKind = 16616;
constexpr int kImportExcel = 16617;
constexpr int kOptionalFields = 16704;
constexpr int kStockNeeded = -97361;
constexpr int kSerialNeeded = -97382;
constexpr int kNegativeQuantity = -92901;
}  // namespace msg

const LookupRequest kStockLookup{"STSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", 507}}, 498};
const LookupRequest kWarehouseLookup{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492};

// One workbook row. DataImportWizardShow ties each member to a control of the screen, so a new
// member also needs an entry there.
struct TSeriExcelData : TFormExcelData {
  QString FSkod;
  QString FSeriNo;
  QString FSeriNo2;
  QString FGCKod;
  double FMiktar = 0;
  QString FBelgeNo;
  TDateTime FTarih = 0;
  QString FDepoKodu;
  QString FAciklama1;
  QString FAciklama2;
  QString FAciklama3;
  QString FAciklama4;
  double FMiktar2 = 0;
  QString FSeriNo3;
  QString FSeriNo4;
  TDateTime FSKT = 0;
  QString FBarkod;
};

}  // namespace

void TSeriGirFrm::BuildScreen() {
  SetCaption(GetMessageText(msg::kSerialRecords));
  // Read before the controls and the grid are made, because both take the visibility of their
  // optional parts from this mask.
  fields_ = QueryInt(SQLWithNoLock("Select OPSIYONEL_SAHALAR From SeriParam"));
  SetUpDataSet();
  SetContent(Column{
      Header(), RowFields(), OptionalFields(), ShadowEdit("golge_text").OnEnter([this] {
        // Tabbing past the last field lands here and posts the row. PrepareToPost can still stop
        // it; after a successful post the focus goes back to the serial number.
        if (serials_.Active()) serials_.Post();
      }),
      Grid(serials_,
           {{"SERI_NO", 1003},
            {"ACIK1", 1859},
            {"GCKOD", 694},
            {"MIKTAR", 599, kdstMiktar},
            {"BELGENO", 1161},
            {"TARIH", 588},
            {"DEPOKOD", 556},
            {"KAYIT_TIPI", msg::kRecordKind},
            {"STOK_KODU", msg::kStockCode},
            {"SUBE_KODU", msg::kBranchCode},
            {"SIRA_NO", msg::kPosition},
            {"ACIK2", -1350},
            {"ACIK3", -1351},
            {.DataField = "ACIKLAMA_4", .Title = -5114, .ColVisible = (fields_ & 16) != 0},
            {.DataField = "ACIKLAMA_5", .Title = 2903, .ColVisible = (fields_ & 32) != 0},
            {.DataField = "MIKTAR2", .Title = -6021, .KDSType = kdstMiktar, .ColVisible = (fields_ & 1) != 0},
            {.DataField = "SERI_NO_3", .Title = 2901, .ColVisible = (fields_ & 4) != 0},
            {.DataField = "SERI_NO_4", .Title = 2902, .ColVisible = (fields_ & 8) != 0},
            {.DataField = "SON_KULLANMA_TARIHI", .Title = 2900, .ColVisible = (fields_ & 2) != 0},
            {.DataField = "BARKOD", .Title = 529, .ColVisible = (fields_ & 64) != 0}})
          .Name("SeriGrid")
          .As(grid_)});
  auto& menu = *new TPopupMenu(this, "SeriPopup");
  menu.Add("ExceldenAktarim", GetMessageText(msg::kImportExcel), [this] { ChooseWorkbook(); });
  menu.AttachTo(*this);
  SetEnableDragDropExcelImport(true);
  UseRecords(serials_);
  // Comes last, since it works on the barcode and expiry controls that SetContent has just
  // created.
  EnableByDirection();
}

Node TSeriGirFrm::Header() {
  return Fields(
      {{Label(506), Edit("Skod")
                        .As(stock_)
                        .MaxLength(35)
                        .Lookup(
                            kStockLookup, [this](const LookupChoice&) { StockLeft(); }, "StokRehberBtn")
                        .OnExit([this] {
                          // A move into the grid must not load the stock again, as that would
                          // reopen the rows the user is about to pick from.
                          if (!FocusGoesToGrid()) StockLeft();
                        })
                        .Beside(Edit("StokAdi").As(stock_name_).ReadOnly().Width(40))}});
}

Node TSeriGirFrm::RowFields() {
  // The warehouse can be edited only when this session setting is on; the field is shown either
  // way.
  const bool local = GV().Local_Depo;
  return Fields(
             serials_,
             {
                 {Label(1003), Edit("SERI_NO").Name("SeriNo").As(serial_).OnExit([this] { SerialLeft(); })},
                 {Label(599), Number("MIKTAR", kdstMiktar).Name("Miktar").As(quantity_)},
                 {Label(1161), Edit("BELGENO").Name("BelgeNo")},
                 {Radio("GCKOD", {{598, "G"}, {1002, "C"}}).Name("GcKod").OnExit([this] {
                   DirectionLeft();
                 })},
                 {Label(1859), Edit("ACIK1").Name("dbSeri2")},
                 {Label(588), Date("TARIH").Name("Tarih")},
                 {Label(556), Integer("DEPOKOD")
                                  .Name("Dep")
                                  .As(warehouse_)
                                  .Enabled(local)
                                  .Lookup(kWarehouseLookup, "DepRehberBtn")
                                  .OnExit([this] { WarehouseLeft(); })},
                 {Label(-1350), Edit("ACIK2").Name("Aciklama1")},
                 {Label(-1351), Edit("ACIK3").Name("Aciklama2")},
             })
      .Columns(2);
}

Node TSeriGirFrm::OptionalFields() {
  // Each optional field has one bit. With fields_ = 66, which is 64 + 2, only the barcode and the
  // expiry date are shown. The hidden controls still exist, so their pointers stay valid and the
  // handlers test visibility instead of null. The grid columns in BuildScreen test the same bits
  // and must be kept in step.
  const auto shown = [this](int bit) { return (fields_ & bit) != 0; };
  return Group(
             msg::kOptionalFields,
             Fields(serials_,
                    {
                        {Label(-5114), Edit("ACIKLAMA_4").Name("Aciklama3").Visible(shown(16))},
                        {Label(2903), Edit("ACIKLAMA_5").Name("Aciklama4").Visible(shown(32))},
                        {Label(-6021), Number("MIKTAR2", kdstMiktar).Name("Miktar2").Visible(shown(1))},
                        {Label(2901), Edit("SERI_NO_3").Name("SeriNo3").Visible(shown(4))},
                        {Label(2902), Edit("SERI_NO_4").Name("SeriNo4").Visible(shown(8))},
                        {Label(2900),
                         Date("SON_KULLANMA_TARIHI").Name("SKT").As(expiry_).Visible(shown(2)).OnExit([this] {
                           ExpiryLeft();
                         })},
                        {Label(529), Edit("BARKOD").Name("Barkod").As(barcode_).Visible(shown(64)).OnExit(
                                         [this] { BarcodeLeft(); })},
                    })
                 .Columns(2))
      .Name("gbOpsiyonel")
      .Visible(fields_ != 0);
}

void TSeriGirFrm::SetUpDataSet() {
  serials_.SetTable("SERITRA", {"KAYIT_TIPI", "STOK_KODU", "SUBE_KODU", "SERI_NO", "GCKOD", "SIRA_NO"});
  // A new row starts as a receipt of quantity 0 dated today. The direction is set before
  // EnableByDirection, which reads it.
  serials_.AfterInsert = [this] {
    serials_["GCKOD"] = "G";
    serials_["MIKTAR"] = 0;
    serials_["TARIH"].SetAsDateTime(Today());
    EnableByDirection();
  };
  serials_.BeforePost = [this] { PrepareToPost(); };
  // Puts the clerk back on the serial number, ready for the next row.
  serials_.AfterPost = [this] { SetFocus(serial_); };
  serials_.Source().OnDataChange = [this](const TField* field) {
    // Only a notification without a field refreshes the enabled state here. A change of the
    // direction itself is handled when its radio group is left.
    if (!field) EnableByDirection();
  };
}

// A closed dataset counts as a receipt, and so does any direction other than "C", an empty one
// included. The test for an active dataset comes first so that no field is read from a closed one.
bool TSeriGirFrm::IsReceipt() const { return !serials_.Active() || serials_["GCKOD"].AsString() != "C"; }

// While importing, the row takes the refusal as its error; a clerk is told why the focus stays.
void TSeriGirFrm::Refuse(int message, int module) {
  const QString why = GetModulMessageText(message, module);
  if (ImportDataFlag()) {
    import_error_ = why;
    // ImportData catches this abort and copies import_error_ to the row, so the text must be
    // stored before.
    Abort();
  }
  // Has to throw as well, because Refuse is declared noreturn and its callers have no code for a
  // return.
  RaiseWarning(why);
}

void TSeriGirFrm::StockLeft() {
  const QString code = stock_->Text().trimmed();
  // The row typed for the stock shown is not thrown away: the same stock keeps it, another one asks.
  if (card_.Found() && KeepsTypedRecord(*stock_, card_["STOK_KODU"].AsString())) return;
  LoadStock(code);
}

// Loads the card first and its serial rows second. An unknown code is refused in between, which
// leaves card_ without a row; the other handlers test card_.Found() for that reason.
void TSeriGirFrm::LoadStock(const QString& code) {
  if (code.isEmpty()) {
    if (ImportDataFlag()) Abort();
    RaiseWarning(msg::kStockNeeded);
  }
  card_.RecSQL(SQLWithNoLock("Select * From StSabit Where Stok_kodu = $0"), {code});
  if (!card_.Found()) Refuse(msg::kStockNotFound, 1);
  // With one unit per serial the quantity is not typed; PrepareToPost writes 1 instead.
  const bool one_each = card_["SERI_MIK"].AsString() == "E";
  quantity_->setEnabled(!one_each);
  stock_name_->SetText(card_["STOK_ADI"].AsString());
  // Shows only rows of kind 'D', the kind that PrepareToPost gives to rows entered here, within
  // the session's own condition.
  serials_.RecSQL(
      "Select * From SeriTra Where Stok_Kodu = $0 And Kayit_Tipi = 'D' And " + Session().WhereXValue(),
      {code});
}

// Tells whether the focus is moving to the grid or to a widget inside it. The null tests cover a
// focus that goes nowhere and a grid that is not built yet.
bool TSeriGirFrm::FocusGoesToGrid() const {
  const QWidget* next = FocusDestination(this);
  return next && grid_ && (next == grid_ || grid_->isAncestorOf(next));
}

// Completes the row from what is already recorded for the serial. The steps depend on their order:
// a barcode typed as the serial is first exchanged for its serial number, and the expiry date and
// barcode are then looked up with that number.
void TSeriGirFrm::SerialLeft() {
  QString serial = serial_->Text().trimmed();
  if (serial.isEmpty() || !card_.Found()) return;
  if (barcode_->isVisible())
    if (const QString found = SeriNoBulBarkod(card_["STOK_KODU"].AsString(), serial); !found.isEmpty()) {
      // The local copy changes together with the field, because the lookups below use the copy.
      serial = found;
      serials_["SERI_NO"] = serial;
    }
  const QString stock = card_["STOK_KODU"].AsString();
  // When nothing is recorded the result is not above kNoExpiry, and a date already in the row
  // stays.
  if (expiry_->isVisible())
    if (const TDateTime expiry = SeriSKTBul(serial, stock); expiry > kNoExpiry)
      serials_["SON_KULLANMA_TARIHI"].SetAsDateTime(expiry);
  if (barcode_->isVisible())
    if (const QString barcode = SeriBarkodBul(serial, stock); !barcode.isEmpty())
      serials_["BARKOD"] = barcode;
}

// For an issue on a card that checks balances, proposes the whole remaining balance as the
// quantity. With 10 received and 4 issued, MIKTAR becomes 10 - 4 = 6, replacing what was typed.
// With 10 received and 12 issued the balance is -2 and the issue is refused.
void TSeriGirFrm::DirectionLeft() {
  if (!IsReceipt() && card_.Found() && card_["SERI_BAK"].AsString() == "E") {
    const QString serial = serial_->Text().trimmed();
    const auto sum = [&](const char* direction) {
      return QueryFloat(SQLWithNoLock("Select Sum(Miktar) From Seritra Where Seri_No = $0 And Gckod = $1"),
                        serial, QString(direction));
    };
    const double balance = sum("G") - sum("C");
    if (balance < 0) {
      // The field is cleared and focused before Refuse, since nothing after that call runs.
      serials_["SERI_NO"].Clear();
      SetFocus(serial_);
      Refuse(msg::kBalanceBelowZero);
    }
    serials_["MIKTAR"] = balance;
  }
  // The result can be ignored here because IsUnique reports the conflict itself; PrepareToPost is
  // the caller that stops on it.
  IsUnique();
  EnableByDirection();
}

// Checks that no other stock has received the same serial. Issues pass, and so does everything
// when the switch URUN_BAZINDA is off. On a conflict it clears the serial and returns false
// instead of throwing, so each caller decides whether to go on.
bool TSeriGirFrm::IsUnique() {
  if (!IsReceipt() || !GetCachedQuery(PRM_SERI).Yes("URUN_BAZINDA")) return true;
  if (!QueryExists(
          SQLWithNoLock("Select * From Seritra Where Seri_No = $0 And Gckod = 'G' And Stok_Kodu <> $1"),
          serials_["SERI_NO"].AsString(), stock_->Text().trimmed()))
    return true;
  serials_["SERI_NO"].Clear();
  SetFocus(serial_);
  if (ImportDataFlag())
    import_error_ = GetModulMessageText(msg::kOfAnotherStock, 4);
  else
    ShowError(GetModulMessageText(msg::kOfAnotherStock, 4));
  return false;
}

// Barcode and expiry date can be typed only on a receipt; for an issue SerialLeft fills them from
// earlier records.
void TSeriGirFrm::EnableByDirection() {
  // The dataset handlers are installed before the controls exist, so the pointers may still be
  // null here.
  for (TCustomEdit* edit : {barcode_, expiry_})
    if (edit) edit->setEnabled(IsReceipt());
}

// Keeps one expiry date per serial. A date is compared only if one is already recorded, so the
// first receipt of a serial may set any date.
void TSeriGirFrm::ExpiryLeft() {
  if (!IsReceipt() || expiry_->Text().trimmed().isEmpty() || !card_.Found()) return;
  const TDateTime recorded = SeriSKTBul(serial_->Text().trimmed(), card_["STOK_KODU"].AsString());
  // Compared as date text, so a difference in the time of day alone does not count as a conflict.
  if (recorded > kNoExpiry && DateToStr(recorded) != DateToStr(expiry_->AsDate())) {
    ShowError(serial_->Text().trimmed() + " " + GetModulMessageText(msg::kTwoExpiryDates, 4));
    Abort();
  }
}

// Keeps one barcode per serial: the first one is accepted, and a later receipt must repeat it. An
// empty barcode passes unless the card demands one through SERIBARKOD.
void TSeriGirFrm::BarcodeLeft() {
  if (!IsReceipt() || !card_.Found()) return;
  const QString barcode = barcode_->Text().trimmed();
  if (barcode.isEmpty()) {
    if (card_["SERIBARKOD"].AsString() == "E") Refuse(msg::kNeedsBarcode);
    return;
  }
  const QString recorded = SeriBarkodBul(serial_->Text().trimmed(), card_["STOK_KODU"].AsString());
  if (!recorded.isEmpty() && recorded != barcode) {
    ShowError(serial_->Text().trimmed() + " " + GetModulMessageText(msg::kTwoBarcodes, 4));
    Abort();
  }
}

void TSeriGirFrm::WarehouseLeft() {
  // An empty warehouse is accepted and not looked up.
  if (warehouse_->Text().trimmed().isEmpty()) return;
  if (!QueryExists(SQLWithNoLock("Select Depo_Kodu From Stokdp where Depo_Kodu = #0"),
                   warehouse_->AsInteger()))
    Refuse(msg::kWarehouseNotFound, 1);
}

// Runs before each post of serials_, and any exception raised here keeps the row from being
// written. The focus is set before each refusal, because Refuse does not return. Checks made when
// a field is left are not enough, since a row can be posted without passing through every field.
void TSeriGirFrm::PrepareToPost() {
  if (!card_.Found()) {
    SetFocus(stock_);
    if (stock_->Text().trimmed().isEmpty()) Refuse(msg::kStockNeeded);
    // Reached only with a code that was typed but not found, as the line above has already thrown
    // for an empty one.
    Refuse(msg::kStockNotFound, 1);
  }
  // The check has said why.
  if (!IsUnique()) Abort();
  if (serials_["SERI_NO"].AsString().trimmed().isEmpty()) {
    SetFocus(serial_);
    Refuse(msg::kSerialNeeded);
  }
  if (card_["SERIBARKOD"].AsString() == "E" && serials_["BARKOD"].AsString().trimmed().isEmpty()) {
    // The card may demand a barcode while the company hides the field. The row is refused all the
    // same, but a hidden control must not get the focus.
    if (barcode_->isVisible()) SetFocus(barcode_);
    Refuse(msg::kNeedsBarcode);
  }
  // The direction carries the sign; a quantity below zero would take the serial's balance the other way.
  if (card_["SERI_MIK"].AsString() != "E" && serials_["MIKTAR"].AsFloat() < 0) {
    SetFocus(quantity_);
    Refuse(msg::kNegativeQuantity);
  }
  // These columns are filled only after all checks have passed, so a refused row does not carry
  // them half set.
  serials_["STOK_KODU"] = stock_->Text().trimmed();
  serials_["KAYIT_TIPI"] = "D";
  serials_["DEPOKOD"] = warehouse_->AsInteger();
  // Overrides whatever quantity the row holds, which is why the check for a negative quantity
  // leaves these cards out.
  if (card_["SERI_MIK"].AsString() == "E") serials_["MIKTAR"] = 1;
  serials_["SUBE_KODU"] = GV().Kavrel_Sube();
}

void TSeriGirFrm::ChooseWorkbook() {
  const QString folder =
      IsDesktopWebStyle() ? QString() : GetSpecialFolderPath(QStandardPaths::DocumentsLocation);
  TOpenDialog dialog({.filter = GetMessageText(msg::kExcelFilter), .path = folder});
  if (dialog.Execute()) DataImportWizardShow(dialog.FileName());
}

// Describes the workbook's columns, hangs the validation and the import on the request, and then
// opens the import screen. Validation only marks rows; writing happens later in ImportData.
void TSeriGirFrm::DataImportWizardShow(const QString& file_name) {
  using Row = TSeriExcelData;
  // Ties a column to a control by name and hides the column when that control is hidden, so the
  // import offers the same optional fields as the screen. The stock, the serial and the direction
  // are the columns that may not be left out.
  const auto at = [this](const char* control, bool optional = true) {
    TKavFieldProperties field{.Optional = optional, .RefControlName = control};
    // isVisibleTo(this) ignores whether the form itself is on show, so only fields hidden within
    // the form are dropped.
    if (const auto* edit = ::FindComponent<QWidget>(*this, control)) field.Hidden = !edit->isVisibleTo(this);
    return field;
  };
  ImportRowClass rows =
      MakeRowClass<Row>("TSeriExcelData", {
                                              {"FSkod", &Row::FSkod, at("Skod", false)},
                                              {"FSeriNo", &Row::FSeriNo, at("SeriNo", false)},
                                              {"FSeriNo2", &Row::FSeriNo2, at("dbSeri2")},
                                              {"FGCKod", &Row::FGCKod, at("GcKod", false)},
                                              {"FMiktar", &Row::FMiktar, at("Miktar")},
                                              {"FBelgeNo", &Row::FBelgeNo, at("BelgeNo")},
                                              {"FTarih", &Row::FTarih, at("Tarih"), ImportKind::kDateTime},
                                              {"FDepoKodu", &Row::FDepoKodu, at("Dep")},
                                              {"FAciklama1", &Row::FAciklama1, at("Aciklama1")},
                                              {"FAciklama2", &Row::FAciklama2, at("Aciklama2")},
                                              {"FAciklama3", &Row::FAciklama3, at("Aciklama3")},
                                              {"FAciklama4", &Row::FAciklama4, at("Aciklama4")},
                                              {"FMiktar2", &Row::FMiktar2, at("Miktar2")},
                                              {"FSeriNo3", &Row::FSeriNo3, at("SeriNo3")},
                                              {"FSeriNo4", &Row::FSeriNo4, at("SeriNo4")},
                                              {"FSKT", &Row::FSKT, at("SKT"), ImportKind::kDateTime},
                                              {"FBarkod", &Row::FBarkod, at("Barkod")},
                                          });
  rows.Properties("FGCKod").Title = "G/C";
  ExcelImport request{.row_class = std::move(rows), .file_name = file_name, .owner = this};
  request.OnExcelValidationRequired = [this](TBaseExcel& base) {
    auto& row = static_cast<Row&>(base);
    // Clears the result of an earlier validation, so that a corrected row is judged afresh.
    ResetImportRowStatus(row);
    const QString direction = row.FGCKod.trimmed().toUpper();
    if (direction != "G" && direction != "C")
      return row.SetStatusWithMessage(dsFail, GetModulMessageText(msg::kNotInOrOut, 4));
    // Asks the card of this row and not card_, because each workbook row may name a different
    // stock.
    const bool needs_barcode =
        QueryString(SQLWithNoLock("Select SERIBARKOD From StSabit Where Stok_kodu = $0"), row.FSkod) == "E";
    // Demanded only while the barcode field is shown; otherwise the workbook has no column in
    // which to supply it.
    if (needs_barcode && row.FBarkod.trimmed().isEmpty() && barcode_->isVisibleTo(this))
      return row.SetStatusWithMessage(dsFail, GetModulMessageText(msg::kNeedsBarcode, 4));
    // A barcode is compared with the recorded one only when the row brings one. A serial without a
    // recorded barcode accepts any.
    if (!row.FBarkod.trimmed().isEmpty())
      if (const QString recorded = SeriBarkodBul(row.FSeriNo, row.FSkod);
          !recorded.isEmpty() && recorded != row.FBarkod.trimmed())
        row.SetStatusWithMessage(dsFail, GetModulMessageText(msg::kTwoBarcodes, 4));
  };
  request.OnImportPrgress = [this](ImportRows& imported, const ImportProgress& progress) {
    ImportData(imported, progress);
  };
  ShowExcelImport(std::move(request));
}

// Posts the rows one by one through the controls of the form. A row that is refused is marked and
// the loop goes on, whereas an EDataImportException ends the whole import.
void TSeriGirFrm::ImportData(ImportRows& rows, const ImportProgress& progress) {
  SetImportDataFlag(true);
  // The flag is tested again for each row, so clearing it from elsewhere, for instance during a
  // progress call, stops the import before the next row.
  for (int index = 0; index < int(rows.size()) && ImportDataFlag(); ++index) {
    auto& row = static_cast<TSeriExcelData&>(*rows[index]);
    if (!row.CanImport()) continue;
    // Without this, a row could end up with the message of the row before it.
    import_error_.clear();
    row.SetStatus(dsImporting);
    progress(index);
    try {
      SetControlValues(row.JsonData(), false);
      // Triggers PrepareToPost, so imported rows meet the same final checks as typed ones.
      serials_.Post();
      row.SetStatusWithMessage(dsImportSuccess);
      // IsUnique can record an error without throwing, so reaching this point does not yet prove
      // success; a recorded error replaces the success status.
      if (!import_error_.isEmpty()) row.SetStatusWithMessage(dsImportFail, import_error_);
      progress(index);
    } catch (const EDataImportException& failure) {
      row.SetStatusWithMessage(dsImportFail, import_error_.isEmpty() ? failure.Message() : import_error_);
      progress(index);
      break;
    } catch (const EAbort&) {
      // Drops the refused new row, so that its values do not carry over into the next one.
      if (serials_.State() == dsInsert) serials_.Cancel();
      row.SetStatusWithMessage(dsImportFail, import_error_);
      progress(index);
    }
  }
  // Cleared before the reload below, so that a refusal there is shown to the user and not kept as
  // a row error.
  SetImportDataFlag(false);
  // Reads the list again from the database. card_ holds the stock looked up last, which may differ
  // from the one shown before the import.
  if (card_.Found()) LoadStock(card_["STOK_KODU"].AsString());
}
