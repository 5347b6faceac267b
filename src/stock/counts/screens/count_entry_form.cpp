/*
 * Runs the entry screen for stock counts: the engine holds the lines of one count, rows_ is a copy
 * of them for the grid, and the inputs show one line at a time. Leaving a key input looks for a
 * line with the same key and loads it; tabbing past the quantity saves and empties the inputs for
 * the next line. current_ and current_cells_ together name the loaded line, with 0 for a new one,
 * and typed_ guards unsaved typing. After the engine's list changes, Refresh copies it to the grid
 * and Reset then clears the inputs.
 */
#include "stock/counts/screens/count_entry_form.h"

#include <QApplication>

#include "controls/edits/screen.h"
#include "controls/grids/grid.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "controls/shared/background_worker.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/business/stock_code_search.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/support/module_numbers.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "forms/import/excel_import.h"
#include "forms/links/form_link.h"
#include "forms/links/link_label.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "stock/counts/engine/gross_net.h"
#include "stock/counts/entry/count_import.h"
#include "stock/counts/entry/count_print.h"
#include "stock/counts/merge/merge_form.h"
#include "stock/counts/processing/processing_engine.h"
#include "stock/counts/serials/count_serial_form.h"
#include "stock/counts/templates/template_fetch_form.h"
#include "stock/variants/code_frame.h"

namespace {

constexpr int kProgram = 360;
// Count codes are filled up with zeros on the left to this width, so a typed 7 becomes fourteen
// zeros and a 7. The input's length limit uses the same number.
constexpr int kCodeWidth = 15;
constexpr int kPersonnelModule = 34;
constexpr int kCellModule = 33;

namespace msg {
constexpr int kCaption = -93239;
constexpr int kCountCode = 3142;
constexpr int kCountDescription = 3159;
constexpr int kDate = -93210;
constexpr int kCounter = 3107;
constexpr int kStock = 506;
constexpr int kStockName = 507;
constexpr int kVariant = 1982;
constexpr int kWarehouse = 556;
constexpr int kCell = 1877;
constexpr int kProject = 1154;
constexpr int kDescription = 592;
constexpr int kQuantity = 599;
constexpr int kBalance = -93246;
constexpr int kChosen = -93247;
constexpr int kUnit = -93248;
constexpr int kWrittenBy = -93249;
constexpr int kWrittenOn = -93250;
constexpr int kProcessedOn = -93251;
constexpr int kPin = -93259;
constexpr int kSelectAll = -93252;
constexpr int kSelectNone = -93253;
constexpr int kDeleteSelected = -93254;
constexpr int kFromTemplate = -93255;
constexpr int kPrint = -93256;
constexpr int kMerge = -93257;
constexpr int kProcess = -97987;
constexpr int kCancelProcessing = -93235;
constexpr int kZeroUncounted = -93258;
constexpr int kEmptyList = 3201;
constexpr int kNoneSelected = 3178;
constexpr int kDeleteAsk = 3180;
constexpr int kDeleteFailures = 3179;
constexpr int kUnprocessed = 3214;
constexpr int kCancelAsk = 3239;
constexpr int kCancelled = 3238;
constexpr int kCancelFailed = 3237;
constexpr int kSaveFailed = 604;    // of module 43
constexpr int kDeleteFailed = 605;  // of module 43
constexpr int kDeleteLine = -1398;
constexpr int kFetching = 3221;
constexpr int kFetched = 3222;
constexpr int kFetchFailed = 3223;
constexpr int kDateColumn = -96189;
constexpr int kNegativeQuantity = -92901;
constexpr int kNoSuchStock = -95401;
constexpr int kNoSuchWarehouse = 3354;
constexpr int kWarehouseNeeded = -96171;
constexpr int kFieldNeeded = -97991;
constexpr int kNoSuchCounter = -96172;
constexpr int kNoSuchCell = -96173;
constexpr int kCellNeeded = -96174;
constexpr int kNoSuchProject = -96175;
constexpr int kLeaveTypedLine = -97415;
constexpr int kReplaceTypedLine = -97416;
}  // namespace msg

const LookupRequest kCountLookup{
    "SAYIMDETAYLIEKR", {{"DISTINCT SAYIM_KODU", 3142}, {"SAYIM_ACIKLAMA", 3159}}, 3142};
// Of the personnel module: the workplace and the registration number are the key.
const LookupRequest kCounterLookup{"MRPISCI",
                                   {{"ISYERI", {kPersonnelModule, 420}},
                                    {"SICILNO", {kPersonnelModule, 440}},
                                    {"ISIM", {kPersonnelModule, 441}}},
                                   {kPersonnelModule, 2081},
                                   "KAYNAK_TIPI='P'"};
// Of the warehouse-cell module.
const LookupRequest kCellLookup{
    "DEPMAS", {{"HUCREKODU", {kCellModule, 2}}, {"HUCREGRKOD", {kCellModule, 36}}}, {kCellModule, 226}};
const LookupRequest kStockLookup{"STSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", 507}}, 498};
const LookupRequest kProjectLookup{
    "PROJE", {{"PROJE_KODU", 1154}, {"PROJE_ACIKLAMA", 1155}}, 1156, "(TUR = 'M')"};

// A function and not a constant like the requests above, because the condition comes from the
// session and has to be read when the lookup is used, not when the program loads.
LookupRequest WarehouseLookup() {
  return LookupRequest{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492}.Where(
      Session().WhereXValue());
}

double Typed(const TCustomEdit* edit) { return StrToFloatSafe(edit->Text()); }

}  // namespace

// An origin without a program number, below 0, is replaced by this screen's own module and
// program. The order of the columns is a contract with Refresh, which appends its values by
// position. INCKEYNO and Hucresel are not shown in the grid; they are there to lead from a row
// back to its line in the engine.
TSayimGirisiFrm::TSayimGirisiFrm(const FormOrigin& origin)
    : TFormChild(origin.program < 0 ? FormOrigin{kStockModule, kProgram} : origin),
      rows_({{"INCKEYNO", ftInteger},
             {"Secim", ftBoolean},
             {"StokKodu", ftString, 35},
             {"StokAdi", ftString, 100},
             {"YapKod", ftString, 15},
             {"DepoKodu", ftInteger},
             {"HucreKodu", ftString, 15},
             {"ProjeKodu", ftString, 15},
             {"OlcuBirimi", ftString, 10},
             {"MiktarEkr", ftString, 40},
             {"Aciklama", ftString, 100},
             {"Tarih", ftDate},
             {"SayimPersonelSicilNo", ftString, 15},
             {"KayitYapanKullanici", ftString, 12},
             {"KayitTarihi", ftDateTime},
             {"SonIslemeTarihi", ftDateTime},
             {"Hucresel", ftBoolean}},
            this) {}

// The content has to be set first, since that fills the pointers to the inputs and the grid which
// the later steps use. The list is then read and copied before Reset prepares the inputs.
void TSayimGirisiFrm::BuildScreen() {
  // The choice is the list's only column that takes a click.
  GridColumns columns = {{.DataField = "Secim", .Title = msg::kChosen, .EnableEditing = true},
                         {"StokKodu", msg::kStock},
                         {"StokAdi", msg::kStockName}};
  // Columns for variants, warehouses with cells, and projects appear only where the installation
  // uses them, in step with the visibility of the matching inputs.
  if (GV().EsnekYapVarMi) columns.push_back({"YapKod", msg::kVariant});
  if (GV().Local_Depo) {
    columns.push_back({"DepoKodu", msg::kWarehouse});
    columns.push_back({"HucreKodu", msg::kCell});
  }
  if (Session().Proje_Uygulamasi) columns.push_back({"ProjeKodu", msg::kProject});
  for (const GridColumn& column : GridColumns{{"OlcuBirimi", msg::kUnit},
                                              {"MiktarEkr", msg::kQuantity},
                                              {"Aciklama", msg::kDescription},
                                              {"Tarih", msg::kDateColumn},
                                              {"SayimPersonelSicilNo", msg::kCounter},
                                              {"KayitYapanKullanici", msg::kWrittenBy},
                                              {"KayitTarihi", msg::kWrittenOn},
                                              {"SonIslemeTarihi", msg::kProcessedOn}})
    columns.push_back(column);
  SetContent(Column{
      Tools(),
      Inputs(),
      // A line is loaded when the clerk moves to it in the list, not when the list is read anew after a save.
      DataSetGrid(rows_, columns)
          .Name("grdSayimGirisi")
          .As(grid_)
          .OnFocusRowChanged([this] {
            // A grid being refilled also moves its focused row. Without this test on the keyboard
            // focus, a refresh after a save would load some line into inputs meant for the next
            // one.
            if (grid_->hasFocus() || grid_->isAncestorOf(QApplication::focusWidget())) RowChosen();
          })
          .OnDblClick([this] { RowChosen(); })
          .OnCellEdited([this](int record, int) { ChoiceEdited(record); })
          .Stretch(),
      Label("").Name("lblStatus").As(status_),
  });
  // The variant input works from the stock input, so it can be tied to it only now that both
  // exist.
  variant_->SetStokKoduCtrl(stock_);
  for (const char* button : {"sbWizard", "sbYapKodDetay"})
    if (auto* widget = variant_->findChild<QWidget*>(button)) widget->hide();
  // Connects to the inputs themselves, so it must come after the content is set.
  NoteTyping();
  UseRecordCommands();
  SetEnableDragDropExcelImport(true);
  // The screen opens on the code that SiradakiSayimKodu returns, the same one that CountCodeLeft
  // falls back on when the code is emptied.
  code_->SetText(SiradakiSayimKodu({}));
  engine_.RefreshSayimGirisList(code_->Text(), true);
  Refresh();
  Reset();
}

void TSayimGirisiFrm::Activate() {
  TFormChild::Activate();
  // The session holds a current module and program, which another screen may have set in the
  // meantime, so they are written again at each activation.
  Session().SetKavrel_Modul(kStockModule);
  Session().SetKavrel_Program(kProgram);
  // Back from the processing screen, the status line tells whether lines are still unprocessed.
  Guarded([this] {
    if (engine_.RefreshProcessingDates()) Status();
  });
}

void TSayimGirisiFrm::DataImportWizardShow(const QString& file_name) {
  TFormChild::DataImportWizardShow(file_name);
  // A negative value means the setting has not been read yet. It is read once, on the first
  // opening of the wizard, and kept for the life of the form.
  if (optional_serial_fields_ < 0)
    optional_serial_fields_ = QueryInt(TXQuery::SQLWithNoLock("SELECT OPSIYONEL_SAHALAR FROM SERIPARAM"));
  ShowExcelImport(*this, SayimGirisiExcelRowClass(), file_name);
}

void TSayimGirisiFrm::LocateImportControl(const QString& field_name, TKavFieldProperties& field) {
  // Before the setting is read the member is still negative; the lower bound of 0 passes that on
  // as no optional fields.
  SayimGirisiExcelKolonGizle(field_name, field, std::max(optional_serial_fields_, 0));
}

void TSayimGirisiFrm::ResetImportRowStatus(TBaseExcel& row) {
  // The cast holds because the wizard is opened with SayimGirisiExcelRowClass(). A different row
  // class there would need a change here too.
  SayimGirisiExcelSatirKontrol(static_cast<TSayimGirisiExcelData&>(row));
}

void TSayimGirisiFrm::BeforeDataImportProgress(ImportRows& rows, const ImportProgress& progress,
                                               TDataImportPolicyFlags) {
  if (ImportDataFlag()) SayimGirisiExcelSeriKontrol(engine_, rows, progress);
}

void TSayimGirisiFrm::ImportData(ImportRows& rows, const ImportProgress& progress) {
  TFormChild::ImportData(rows, progress);
  // Runs however the import ends, also by an exception, so the import flag cannot stay set and the
  // list shows the lines that did get in.
  const ScopeExit finish([this] {
    SetImportDataFlag(false);
    Refresh();
    SetFocus(stock_);
    Reset();
  });
  Reset();
  // The flag is handed over as a function, so the import can ask during its run whether it is
  // still set, instead of working with the value from the start.
  SayimGirisiExcelAktar(engine_, rows, progress, [this] { return ImportDataFlag(); });
}

// The last button is open only if the date lock lets program 92 insert, the program that
// ZeroUncounted opens. The check is made quietly while the screen is built, so a later change of
// the lock does not show on an open form.
Node TSayimGirisiFrm::Tools() {
  return ToolBar{
      ToolButton("tbTumunuSec", msg::kSelectAll).OnClick([this] { SelectAll(true); }),
      ToolButton("tbTumunuKaldir", msg::kSelectNone).OnClick([this] { SelectAll(false); }),
      ToolButton("tbSecilenleriSil", msg::kDeleteSelected).OnClick([this] { DeleteSelected(); }),
      ToolButton("tbSablondanGetir", msg::kFromTemplate).As(fetch_).OnClick([this] { FetchFromTemplate(); }),
      ToolButton("tbSayimFormBasim", msg::kPrint).OnClick([this] { PrintList(); }),
      ToolButton("tbSayimBirlestirme", msg::kMerge).OnClick([this] { Merge(); }),
      ToolButton("tbSayimIsleme", msg::kProcess).OnClick([this] { OpenProcessing(); }),
      ToolButton("tbSayimIslemeIptali", msg::kCancelProcessing).OnClick([this] { CancelProcessings(); }),
      ToolButton("tbSayilmayanStokSifirla", msg::kZeroUncounted)
          .Enabled(CheckDateLock(kStockModule, 92, LockOperation::kInsert, {.show = false}))
          .OnClick([this] { ZeroUncounted(); }),
  };
}

// The exit handlers drive the screen: a check comes first, then the name beside the input, then
// the search for an existing line. The shadow input at the end takes the focus when Tab leaves the
// quantity, and that arrival is what saves the line.
Node TSayimGirisiFrm::Inputs() {
  const auto pin = [this](const char* name, TKavCheckBox*& box) {
    return Check(name, msg::kPin).As(box).OnClick([this] { ApplyPins(); });
  };
  const bool warehouses = GV().Local_Depo;
  return Column{
      Fields({
                 {Label(msg::kCountCode), Edit("txtSayimKodu")
                                              .MaxLength(kCodeWidth)
                                              .As(code_)
                                              .Lookup(kCountLookup, "rhbSayimKodu")
                                              .OnExit([this] { CountCodeLeft(); })},
                 // A count begun here takes its description here too; every line saved carries it.
                 {Label(msg::kCountDescription), Edit("txtSayimKoduAciklama").As(code_name_).Width(40)},
                 {Label(msg::kDate), Row{Date("dtpSayimTarih").As(date_).OnExit([this] { DateLeft(); }),
                                         pin("pinTarih", pin_date_)}},
                 {Label(msg::kCounter).Link([this] { return CounterLink(); }),
                  Row{Edit("txtSayimPer")
                          .Width(15)
                          .As(counter_)
                          .Lookup(
                              kCounterLookup,
                              [this](const LookupChoice& choice) {
                                // The choice follows the column order of kCounterLookup: 0 is the
                                // workplace, which is not used here, 1 the registration number and
                                // 2 the name.
                                counter_->SetText(choice[1]);
                                counter_name_->SetText(choice[2]);
                              },
                              "rhbSayimPer")
                          .OnExit([this] { CounterLeft(); })
                          .Beside(Description("txtSayimPerAdi").As(counter_name_).Width(30)),
                      pin("pinPersonel", pin_counter_)}},
                 {Label(msg::kStock).Link(ActStsabit, "txtStokKodu"),
                  Row{Edit("txtStokKodu")
                          .MaxLength(35)
                          .As(stock_)
                          .Lookup(kStockLookup, "rhbStokKodu")
                          .OnExit([this] { StockLeft(); })
                          .Beside(Description("txtStokAdi").As(stock_name_).Width(30)),
                      pin("pinStok", pin_stock_)}},
                 {VariantLabel(), Row{Use(new TEsnekYap)
                                          .Name("txtYapKod")
                                          .As(variant_)
                                          .Visible(GV().EsnekYapVarMi)
                                          .OnExit([this] {
                                            // The variant is part of the key and of the balance,
                                            // so both are looked up again when it is left.
                                            LookUpKey();
                                            ShowBalance();
                                          }),
                                      pin("pinYapKod", pin_variant_).Visible(GV().EsnekYapVarMi)}},
                 {Label(msg::kWarehouse).Link(ActDepoKodu, "txtDepoKodu"),
                  Row{Edit("txtDepoKodu")
                          .Width(6)
                          .As(warehouse_)
                          .Visible(warehouses)
                          .Lookup(WarehouseLookup, "rhbDepoKodu")
                          .OnExit([this] { WarehouseLeft(); })
                          .Beside(Description("txtDepoAdi").As(warehouse_name_).Width(20)),
                      pin("pinDepo", pin_warehouse_).Visible(warehouses)}},
                 {Label(msg::kCell).Link(ActDinDepoHucre, "txtHucreKodu"),
                  Row{Edit("txtHucreKodu")
                          .Width(15)
                          .As(cell_)
                          .Visible(warehouses)
                          .Lookup([this] { return CellLookup(); }, "rhbHucreKodu")
                          .OnExit([this] { CellLeft(); }),
                      pin("pinHucre", pin_cell_).Visible(warehouses)}},
                 {Label(msg::kProject).Link(ActProje, "txtProjeKodu"),
                  Edit("txtProjeKodu")
                      .Width(15)
                      .As(project_)
                      .Visible(Session().Proje_Uygulamasi)
                      .Lookup(kProjectLookup, "rhbProjeKodu")
                      .OnExit([this] { ProjectLeft(); })
                      .Beside(Row{Description("txtProjeAciklama").As(project_name_).Width(20),
                                  pin("pinProje", pin_project_)})},
                 {Label(msg::kDescription),
                  Edit("txtAciklama").Width(40).As(description_).Visible(SayimAciklamaGosterilsinMi())},
                 {Label(msg::kQuantity),
                  Row{Combo("cbMiktar").Width(8).As(unit_), Number("txtMiktar", kdstMiktar)
                                                                .As(quantity_)
                                                                .OnEnter([this] { QuantityEntered(); })
                                                                .OnExit([this] { QuantityLeft(); })}},
                 {Label(msg::kBalance), Number("txtMevcutBakiye", kdstMiktar)
                                            .ReadOnly()
                                            .As(balance_)
                                            .Visible(SayimBakiyeGosterilsinMi())},
             })
          .Columns(2),
      ShadowEdit("golgeText").OnEnter([this] { LinePassed(); }),
  };
}

// Builds the link to program 358 for the counter in the input. The three controls are passed in
// any case, but with empty values when the input is empty or no active person has that number, so
// the other screen opens without a record instead of with a wrong one.
TKavFormLink TSayimGirisiFrm::CounterLink() const {
  TKavFormLink link;
  link.ModulNo = kStockModule;
  link.ProgramNo = 358;
  const TXQuery row(TXQuery::SQLWithNoLock("SELECT ISYERI,SICILNO,ISIM FROM MRPISCI WHERE SICILNO = $0 AND "
                                           "KAYNAK_TIPI='P' AND DURUM = 'A'"),
                    counter_->Text().trimmed());
  const bool found = !counter_->IsEmpty() && row.Found();
  for (const char* column : {"SICILNO", "ISYERI", "ISIM"})
    link.Controls.append({.CtrlName = column, .CtrlValue = found ? row[column].AsString() : QString()});
  return link;
}

// isVisibleTo asks whether the pin would show once the form does. Plain isVisible would be false
// while the screen is still being built, when Reset already asks. A pin hidden by the settings
// counts as not pinned, even if checked.
bool TSayimGirisiFrm::Pinned(TKavCheckBox* pin) const {
  return pin && pin->isVisibleTo(this) && pin->Checked();
}

// Without a text the line shows the caption. A note is added while the engine still has
// unprocessed lines, and the time at the end lets the clerk tell a new message from an old one
// with the same words. In the time format nn stands for the minutes.
void TSayimGirisiFrm::Status(const QString& text) {
  QString shown = text.isEmpty() ? GetMessageText(msg::kCaption) : text;
  if (engine_.IslenmeyenSayimVarMi()) shown += "   |   " + GetMessageText(msg::kUnprocessed);
  status_->setText(QString("%1 %2").arg(shown, " [" + FormatDateTime("hh:nn:ss", Now()) + "]"));
}

void TSayimGirisiFrm::Refresh() {
  // Emptying and filling rows_ moves the grid's row, which can reach RowChosen and load a line.
  // The loaded line's key is therefore kept aside and put back at the end.
  const int keep = current_;
  const bool keep_cells = current_cells_;
  rows_.EmptyDataSet();
  // The values must stand in the order of the columns given in the constructor. A processing date
  // of 2 or less, such as the 0 of a line not yet processed, becomes an empty cell instead of a
  // day around 1900.
  for (const TSayimGirisEkr& line : engine_.SayimGirisList())
    rows_.AppendRecord({line.Inckeyno, line.Secim, line.StokKodu, line.StokAdi, line.YapKod, line.DepoKodu,
                        line.HucreKodu, line.ProjeKodu, line.OlcuBirimi(engine_.SayimStokInfoEngine()),
                        line.MiktarEkr(engine_.KDSVAL(), engine_.KDSOndalikTipi()), line.Aciklama, line.Tarih,
                        line.SayimPersonelSicilNo, line.KayitYapanKullanici, line.KayitTarihi,
                        line.SonIslemeTarihi > 2 ? QVariant(line.SonIslemeTarihi) : QVariant(),
                        line.SayimGirisiTipi() == sgtHucresel});
  current_ = keep;
  current_cells_ = keep_cells;
}

// The lines of warehouses and those of cells are numbered apart.
const TSayimGirisEkr* TSayimGirisiFrm::Find(int key, bool cells) const {
  for (const TSayimGirisEkr& line : engine_.SayimGirisList())
    if (line.Inckeyno == key && (line.SayimGirisiTipi() == sgtHucresel) == cells) return &line;
  return nullptr;
}

// Returns a pointer into the engine's list, or null for a new line or one that has left the list.
// It must not be used after a call that changes the list, so callers take what they need first.
const TSayimGirisEkr* TSayimGirisiFrm::Current() const {
  return current_ > 0 ? Find(current_, current_cells_) : nullptr;
}

// The tick in the grid sits in a copy, so it is passed on to the engine's line. Otherwise the next
// Refresh would lose it, and DeleteSelected, which reads the engine's list, would not see it.
void TSayimGirisiFrm::ChoiceEdited(int record) {
  rows_.GotoRow(record);
  if (const TSayimGirisEkr* line =
          Find(rows_.FieldByName("INCKEYNO").AsInteger(), rows_.FieldByName("Hucresel").AsBoolean()))
    engine_.Choose(*line, rows_.FieldByName("Secim").AsBoolean());
}

void TSayimGirisiFrm::RowChosen() {
  if (!rows_.Active() || rows_.IsEmpty()) return;
  const int key = rows_.FieldByName("INCKEYNO").AsInteger();
  const bool cells = rows_.FieldByName("Hucresel").AsBoolean();
  // The line already in the inputs is not loaded again, so a click back on its row leaves typed
  // changes alone.
  if (key == current_ && cells == current_cells_) return;
  const TSayimGirisEkr* found = Find(key, cells);
  if (!found) return;
  // Another line of the list takes the inputs: a line typed and not saved goes only when the clerk says so.
  if (typed_ && !AskYesNo(msg::kReplaceTypedLine)) return;
  Load(*found);
}

void TSayimGirisiFrm::CountCodeLeft() {
  QString code = code_->Text().trimmed();
  if (code.isEmpty()) code = SiradakiSayimKodu({});
  // The code is filled up before the comparison. If count 7 is open and the clerk types a bare 7,
  // the padded forms match and nothing is reloaded or asked.
  code = PadLeft(code, kCodeWidth, u'0');
  code_->SetText(code);
  if (code != engine_.SayimKodu()) {
    // Another count starts with empty inputs: a line typed and not saved goes only when the clerk says so.
    if (typed_ && !AskYesNo(msg::kLeaveTypedLine, code)) {
      // After a refusal the input goes back to the code of the list still shown, so that the two
      // agree.
      code_->SetText(engine_.SayimKodu());
      return Status();
    }
    QString description;
    // A code without a known description is a new count; the description is emptied so that it
    // does not take over the one of the count before.
    code_name_->SetText(SayimAciklamaBul(code, description) ? description : QString());
    engine_.RefreshSayimGirisList(code, false);
    Refresh();
    // The clerk is already on the way to another input, so the focus is left where it is going.
    Reset(false);
  }
  Status();
}

void TSayimGirisiFrm::CounterLeft() {
  QString name;
  // An empty counter is accepted. The exit handlers rely on RaiseWarning not returning: the name,
  // the key and the balance are touched only after the check has passed.
  if (!counter_->IsEmpty() && !PersonelIsimBul(counter_->Text().trimmed(), name))
    RaiseWarning(msg::kNoSuchCounter, counter_->Text().trimmed());
  counter_name_->SetText(name);
  LookUpKey();
}

// The text is first tried as a stock code. If that fails, StokKoduCoz may resolve it to a stock,
// with a variant where it finds one, and the input is rewritten with the resolved code. An empty
// code passes and clears the name and units.
void TSayimGirisiFrm::StockLeft() {
  QString code = stock_->Text().trimmed();
  QString name;
  if (!code.isEmpty() && !StokAdiBul(code, name)) {
    const std::optional<ResolvedStock> resolved = StokKoduCoz(code);
    if (!resolved || resolved->stock_code.isEmpty()) RaiseWarning(msg::kNoSuchStock, code);
    code = resolved->stock_code;
    stock_->SetText(code);
    StokAdiBul(code, name);
    if (!resolved->configuration.isEmpty()) variant_->SetYapKod(resolved->configuration);
  }
  stock_name_->SetText(name);
  // Has to come before LookUpKey. That call may load a saved line and select its unit, and filling
  // the list afterwards would put the choice back to the first unit.
  FillUnits(code);
  LookUpKey();
  ShowBalance();
}

// The position in this list is what Save writes as Cevrim and Load selects again. An unknown stock
// leaves the list empty with nothing selected, which Save turns into 0.
void TSayimGirisiFrm::FillUnits(const QString& stock) {
  QStringList units;
  if (const TSayimStokInfo* info = engine_.SayimStokInfoEngine().FindIt(stock))
    for (const QString& unit : {info->OlcuBr1, info->OlcuBr2, info->OlcuBr3})
      if (!unit.isEmpty()) units.append(unit);
  unit_->clear();
  unit_->addItems(units);
  unit_->SetItemIndex(units.isEmpty() ? -1 : 0);
}

void TSayimGirisiFrm::WarehouseLeft() {
  QString name;
  bool uses_cells = false;
  if (!warehouse_->IsEmpty() && !DepoBilgisiBul(warehouse_->Text(), name, uses_cells)) {
    // The "0" of a new line asks for a warehouse only on the way on to the quantity, and only once a stock
    // is given: a line with nothing in it is passed by.
    const bool none = WarehouseNumber(warehouse_->Text()).value_or(0) == 0;
    // Leaves the warehouse's name, the cell and the pins untouched, since nothing was decided
    // about the warehouse.
    if (none && (GoingBack(warehouse_) || stock_->IsEmpty())) return;
    if (none) RaiseWarning(msg::kWarehouseNeeded);
    RaiseWarning(msg::kNoSuchWarehouse);
  }
  warehouse_name_->SetText(name);
  // A warehouse without cells closes the cell input. Its text and pin must go too, or a cell the
  // clerk can no longer reach would stay in the key and in the saved line.
  if (!uses_cells) {
    pin_cell_->SetChecked(false);
    cell_->SetText({});
  }
  // ApplyPins reads this member to open or close the cell input, so it is set first.
  uses_cells_ = uses_cells;
  ApplyPins();
  LookUpKey();
  ShowBalance();
}

// Moving into the list counts as going back, because the clerk is choosing another line and not
// going on with this one. If no destination is known the answer is no, and the check of the
// warehouse goes ahead.
bool TSayimGirisiFrm::GoingBack(const QWidget* from) const {
  const QWidget* to = FocusDestination(this);
  if (!to) return false;
  if (const auto* grid = findChild<QWidget*>("grdSayimGirisi");
      grid && (grid == to || grid->isAncestorOf(to)))
    return true;
  return FocusGoesBack(const_cast<TSayimGirisiFrm&>(*this), *from);
}

void TSayimGirisiFrm::CellLeft() {
  // A closed cell input is not checked: its warehouse keeps no cells, or its value is pinned. In
  // an open one an empty cell fails as well, and gets its own message.
  if (cell_->isEnabled() && !HucreKoduVarMi(warehouse_->Text().trimmed(), cell_->Text().trimmed())) {
    if (cell_->IsEmpty()) RaiseWarning(msg::kCellNeeded);
    RaiseWarning(msg::kNoSuchCell, warehouse_->Text().trimmed(), cell_->Text().trimmed());
  }
  LookUpKey();
}

void TSayimGirisiFrm::ProjectLeft() {
  QString name;
  if (!project_->IsEmpty() && !ProjeAciklamaBul(project_->Text().trimmed(), name, true))
    RaiseWarning(msg::kNoSuchProject, project_->Text().trimmed());
  project_name_->SetText(name);
  LookUpKey();
}

// A line is counted on a day: an emptied date keeps the focus and says so, and never reaches a line as day 0.
void TSayimGirisiFrm::DateLeft() {
  if (date_->IsEmpty()) RaiseWarning(msg::kFieldNeeded);
  LookUpKey();
}

// Finds out whether the line described by the key inputs exists already, and loads it. When
// nothing matches, current_ stays as it is: changing the project of a loaded line edits that line
// and does not begin a new one.
void TSayimGirisiFrm::LookUpKey() {
  const QString key = TSayimGirisEngine::GetSayimGirisiKey(
      DateOf(date_->AsDate()), counter_->Text().trimmed(), stock_->Text().trimmed(), variant_->YapKod(),
      WarehouseNumber(warehouse_->Text()).value_or(0), cell_->Text().trimmed(), project_->Text().trimmed());
  // An unchanged key ends the search here. Without this, tabbing through the inputs again would
  // load the saved line over what was typed since.
  if (key == last_key_) return;
  last_key_ = key;
  const int index = engine_.FindSayimGirisiIndexByKeys(key);
  if (index >= 0) Load(engine_.SayimGirisList()[index]);
}

// The balance is asked for only when it is shown and both stock and warehouse are given; otherwise
// the input shows 0 and the query is spared.
void TSayimGirisiFrm::ShowBalance() {
  const bool shown = balance_->isVisible() && !stock_->IsEmpty() && !warehouse_->IsEmpty();
  balance_->SetText(FloatToStrDec(
      engine_.KDSVAL()[kdstMiktar], false,
      shown ? SayimStokBakiyesi(stock_->Text().trimmed(), variant_->YapKod(), warehouse_->Text()) : 0));
}

void TSayimGirisiFrm::QuantityEntered() {
  // In cumulative counting the typed amount is added to the saved one. With 10 saved, the input
  // starts at 0, a typed 3 is saved as 13; leaving the 10 in it would give 20.
  if (KumuleSayimMi() && current_ > 0) quantity_->SetText("0");
}

void TSayimGirisiFrm::QuantityLeft() {
  // -1 marks a line that a template made and nobody counted.
  if (Typed(quantity_) < 0) RaiseWarning(msg::kNegativeQuantity);
  const TSayimStokInfo* info = engine_.SayimStokInfoEngine().FindIt(stock_->Text().trimmed());
  if (!SayimdaSeriSorulurMu() || !info || !info->SeriTakibi) return;
  double quantity = Typed(quantity_);
  // The quantity is written back after the serial dialog, so a number changed there reaches the
  // input. In cumulative counting the new serials are collected apart from the saved ones, which
  // Save merges in later.
  SaySeriGirisFormuAcKisa(stock_->Text().trimmed(), variant_->YapKod(), quantity, u'G', date_->AsDate(),
                          current_, WarehouseNumber(warehouse_->Text()).value_or(0),
                          KumuleSayimMi() ? cumulative_serials_ : serials_);
  quantity_->SetText(QString::number(quantity));
}

// Prepares the inputs for a new line. Pinned values stay, everything else returns to its starting
// value, and no question is asked, so callers settle typed changes beforehand.
void TSayimGirisiFrm::Reset(bool move_focus) {
  grid_->ClearSelection();
  current_ = 0;
  // With the old key still here, a next line with the same key would be taken for unchanged and
  // not be looked up.
  last_key_.clear();
  if (!Pinned(pin_date_)) date_->SetAsDate(Today());
  if (!Pinned(pin_counter_)) {
    counter_->SetText({});
    counter_name_->SetText({});
  }
  if (!Pinned(pin_stock_)) {
    stock_->SetText({});
    stock_name_->SetText({});
  }
  if (!Pinned(pin_variant_)) variant_->Clear();
  FillUnits(stock_->Text().trimmed());
  if (!Pinned(pin_warehouse_)) {
    warehouse_->SetText("0");
    warehouse_name_->SetText({});
  }
  if (!Pinned(pin_cell_)) cell_->SetText({});
  if (!Pinned(pin_project_)) {
    project_->SetText({});
    project_name_->SetText({});
  }
  description_->SetText({});
  quantity_->SetText("0");
  serials_.clear();
  cumulative_serials_.clear();
  QString name;
  // A pinned warehouse is still in the input and may keep cells, so the answer is read again for
  // whatever stands there now, before ApplyPins uses it.
  uses_cells_ = false;
  DepoBilgisiBul(warehouse_->Text(), name, uses_cells_);
  ApplyPins();
  ShowBalance();
  Status();
  ForgetTyping();
  // The focus goes to the first input, in the order of the key, that can take it and is not
  // pinned. With date and counter pinned, for example, that is the stock.
  for (auto [edit, pin] : {std::pair<QWidget*, TKavCheckBox*>{date_, pin_date_},
                           {counter_, pin_counter_},
                           {stock_, pin_stock_},
                           {&variant_->CodeEdit(), pin_variant_},
                           {warehouse_, pin_warehouse_},
                           {cell_, pin_cell_},
                           {project_, pin_project_}})
    if (CanFocus(edit) && !Pinned(pin)) {
      if (move_focus) SetFocus(edit);
      return;
    }
  if (move_focus) SetFocus(unit_);
  // Reached only when no key input is left to visit. No exit handler will then run the search, so
  // it is done here, and a line that already exists for the pinned values is loaded.
  LookUpKey();
}

// A pinned input keeps its value for the next line, and Tab passes it by; the cell is open only in a
// warehouse that keeps cells.
void TSayimGirisiFrm::ApplyPins() {
  date_->setEnabled(!Pinned(pin_date_));
  counter_->setEnabled(!Pinned(pin_counter_));
  stock_->setEnabled(!Pinned(pin_stock_));
  variant_->CodeEdit().setEnabled(!Pinned(pin_variant_));
  warehouse_->setEnabled(!Pinned(pin_warehouse_));
  cell_->setEnabled(uses_cells_ && !Pinned(pin_cell_));
  project_->setEnabled(!Pinned(pin_project_));
}

// With a warehouse given, say 5, the condition DEPO_KODU=5 is added and only its cells are
// offered. With none, or a text that is no number, the list is not narrowed.
LookupRequest TSayimGirisiFrm::CellLookup() const {
  const LookupRequest request = kCellLookup.Where(Session().WhereXValue());
  const int warehouse = WarehouseNumber(warehouse_->Text()).value_or(0);
  return warehouse == 0 ? request : request.Where(FormatSQL("DEPO_KODU=#0", warehouse));
}

// Puts a saved line into the inputs, over whatever is there. Asking about typed changes is left to
// the caller, as RowChosen does.
void TSayimGirisiFrm::Load(const TSayimGirisEkr& line) {
  current_ = line.Inckeyno;
  current_cells_ = line.SayimGirisiTipi() == sgtHucresel;
  date_->SetAsDate(line.Tarih);
  counter_->SetText(line.SayimPersonelSicilNo);
  counter_name_->SetText(line.PersonelIsim);
  stock_->SetText(line.StokKodu);
  stock_name_->SetText(line.StokAdi);
  variant_->SetYapKod(line.YapKod);
  warehouse_->SetText(QString::number(line.DepoKodu));
  warehouse_name_->SetText(line.DepoAciklama);
  // The cell input opens as the line's warehouse keeps cells, as it does when the warehouse is left.
  QString warehouse_name;
  uses_cells_ = false;
  DepoBilgisiBul(warehouse_->Text(), warehouse_name, uses_cells_);
  ApplyPins();
  cell_->SetText(line.HucreKodu);
  project_->SetText(line.ProjeKodu);
  project_name_->SetText(line.ProjeAciklama);
  FillUnits(line.StokKodu);
  // The index needs the list of this line's stock, so the units are filled just before.
  unit_->SetItemIndex(line.Cevrim);
  // A line not yet counted shows an empty quantity, while a counted 0 shows as 0. The stored
  // amount decides this, and the shown one is in the line's own unit.
  quantity_->SetText(line.MiktarOnDB <= -1 ? QString() : QString::number(line.Miktar));
  description_->SetText(line.Aciklama);
  serials_ = line.SeriList;
  cumulative_serials_.clear();
  // Remembers the loaded line's own key, so leaving an input without a change does not load it a
  // second time.
  last_key_ = TSayimGirisEngine::KeyOf(line);
  ShowBalance();
  ForgetTyping();
}

// What a close would lose: a line typed into, or given a value chosen in a lookup, and not yet saved.
bool TSayimGirisiFrm::HasTypedChanges() const {
  return typed_ || std::ranges::any_of(LineInputs(),
                                       [](const TCustomEdit* edit) { return edit && edit->isModified(); });
}

// The inputs now show a saved line, or a new one with nothing typed into it; pinned values count as given.
void TSayimGirisiFrm::ForgetTyping() {
  typed_ = false;
  for (TCustomEdit* edit : LineInputs())
    if (edit) edit->setModified(false);
}

// These are the inputs watched for typing. The date, the variant and the unit are not among them,
// so a change to one of those alone does not bring up the question about an unsaved line.
std::array<TCustomEdit*, 7> TSayimGirisiFrm::LineInputs() const {
  return {counter_, stock_, warehouse_, cell_, project_, quantity_, description_};
}

void TSayimGirisiFrm::NoteTyping() {
  // Qt sends textEdited for the user's edits and not for setText, so filling the inputs from Load
  // or Reset does not mark the line as typed.
  for (TCustomEdit* edit : LineInputs())
    Connect(edit, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

// Builds a line from the inputs and hands it to the engine. Quantities are kept twice: Miktar in
// the chosen unit, and MiktarOnDB as converted for storing. What is needed from the loaded line is
// read before the engine is called, because its list may change there.
void TSayimGirisiFrm::Save() {
  const TSayimGirisEkr* current = Current();
  const bool editing = current != nullptr;
  TSayimGirisEkr line;
  line.Inckeyno = editing ? current->Inckeyno : 0;
  // A loaded line keeps the count it belongs to, whatever stands in the code input; key 0 marks a
  // new line.
  line.SayimKodu = editing ? current->SayimKodu : code_->Text().trimmed();
  line.SayimKoduAciklama = code_name_->Text();
  line.Tarih = DateOf(date_->AsDate());
  line.SayimPersonelSicilNo = counter_->Text().trimmed();
  line.StokKodu = stock_->Text().trimmed();
  line.StokAdi = stock_name_->Text();
  line.YapKod = variant_->YapKod();
  line.DepoKodu = WarehouseNumber(warehouse_->Text()).value_or(0);
  line.HucreKodu = cell_->Text().trimmed();
  line.ProjeKodu = project_->Text().trimmed();
  line.Cevrim = std::max(unit_->ItemIndex(), 0);
  line.Miktar = Typed(quantity_);
  if (line.Miktar < 0) {
    SetFocus(quantity_);
    return ShowError(msg::kNegativeQuantity);
  }
  // How many stored units one typed unit makes. If 5 boxes are converted to 60 pieces, the ratio
  // is 12. For a quantity of 0 it stays 1, which avoids a division by zero.
  double ratio = 1;
  if (const TSayimStokInfo* info = engine_.SayimStokInfoEngine().FindIt(line.StokKodu)) {
    line.MiktarOnDB = SayimMiktarCevir(info, line.Cevrim, line.Miktar);
    if (line.Miktar > 0) ratio = line.MiktarOnDB / line.Miktar;
    line.SeriTakibi = info->SeriTakibi;
  } else {
    line.MiktarOnDB = line.Miktar;
  }
  if (KumuleSayimMi() && editing) {
    // Adds the new amount in stored units: 60 saved and 2 more boxes of 12 give 84. A line marked
    // -1 as uncounted adds 0, so the mark does not take one off the first count.
    line.MiktarOnDB += std::max(current->MiktarOnDB, 0.0);
    // The saved serials are in the unit of the saved line, so they are scaled by that line's own
    // ratio, 60 / 5 = 12, before they can be merged with the new ones.
    SerialList earlier = current->SeriList;
    if (current->Cevrim > 0 && current->Miktar > 0)
      SeriListesiCarp(earlier, current->MiktarOnDB / current->Miktar);
    // In the same unit the amounts simply add up, 5 + 2 = 7 boxes. After a change of unit the
    // total is worked back from the stored amount: 84 pieces at a ratio of 1 show as 84.
    line.Miktar = line.Cevrim == current->Cevrim ? line.Miktar + std::max(current->Miktar, 0.0)
                                                 : (ratio > 0 ? line.MiktarOnDB / ratio : line.MiktarOnDB);
    line.SeriList = cumulative_serials_;
    if (ratio > 0) SeriListesiCarp(line.SeriList, ratio);
    SeriListesiBirlestir(line.SeriList, earlier);
  } else {
    line.SeriList = KumuleSayimMi() ? cumulative_serials_ : serials_;
    if (ratio > 0) SeriListesiCarp(line.SeriList, ratio);
  }
  line.Aciklama = description_->Text();
  // Asked only for lines with a cell, and after the cumulative sum, so gross and net are worked
  // out for the line's total. Closing the dialog without an answer leaves the line unsaved and the
  // inputs as they are.
  if (!line.HucreKodu.isEmpty() && GetCachedQuery(PRM_DINDEPO).Yes("BRUTNET_TAKIBI")) {
    QChar kind;
    double difference = 0;
    if (!BrutNetCagir(kind, difference, line.MiktarOnDB)) {
      SetFocus(quantity_);
      return;
    }
    const GrossNet amounts = GrossNetOf(kind, difference, line.MiktarOnDB);
    line.BrutMiktar = amounts.gross;
    line.MiktarOnDB = amounts.net;
  }
  const TSayimGirisKayitResult result = engine_.SayimGirisiKaydet(line);
  if (result.Ok()) {
    Refresh();
    return Reset();
  }
  // After a failure the inputs keep their values, and the focus goes to the one the engine names
  // as the reason. General failures, including those of the database, lead to the count code;
  // reasons not listed leave the focus alone.
  switch (result.MessageReasonType) {
    case sgrmrtNone:
    case sgrmrtError:
    case sgrmrtUnsuccessfulDBOpr:
    case sgrmrtSayimKodu:
      SetFocus(code_);
      break;
    case sgrmrtStokKodu:
      SetFocus(stock_);
      break;
    case sgrmrtYapKod:
      SetFocus(&variant_->CodeEdit());
      break;
    case sgrmrtDepoKodu:
      SetFocus(warehouse_);
      break;
    case sgrmrtHucreKodu:
      SetFocus(cell_);
      break;
    case sgrmrtProjeKodu:
      SetFocus(project_);
      break;
    case sgrmrtSeriMiktari:
      SetFocus(quantity_);
      break;
    default:
      break;
  }
  Status(GetModulMessageText(msg::kSaveFailed, 43, result.MessageString));
}

// Tab past the quantity saves the line. Past a new line with nothing in it there is nothing to save, and Tab
// comes round to the count code, the first input.
void TSayimGirisiFrm::LinePassed() {
  if (current_ == 0 && !typed_ && stock_->IsEmpty())
    SetFocus(code_);
  else
    Save();
}

void TSayimGirisiFrm::DeleteCurrent() {
  const TSayimGirisEkr* current = Current();
  if (!current || !AskYesNo(GetMessageText(msg::kDeleteLine))) return;
  // Copied, because the engine drops the line from its list while deleting, and a reference into
  // that list would not hold.
  const TSayimGirisEkr line = *current;
  const TSayimGirisKayitResult result = engine_.SayimGirisiSil(line);
  if (!result.Ok()) {
    Status(GetModulMessageText(msg::kDeleteFailed, 43, result.MessageString));
    return;
  }
  Refresh();
  Reset();
}

// Moving to another record goes through RowChosen, so the question about a typed line is asked
// there as well. Cancel loads the saved line again or, on a new line, empties the inputs.
void TSayimGirisiFrm::RecordCommand(TKavDS command) {
  switch (command) {
    case ndsPost:
      return Save();
    case ndsDelete:
      return DeleteCurrent();
    case ndsInsert:
      return Reset();
    case ndsCancel:
      if (const TSayimGirisEkr* current = Current()) return Load(*current);
      return Reset();
    case ndsFirst:
      rows_.First();
      return RowChosen();
    case ndsLast:
      rows_.Last();
      return RowChosen();
    case ndsNext:
      rows_.Next();
      return RowChosen();
    case ndsPrior:
      rows_.Prior();
      return RowChosen();
  }
}

// Tells the clerk itself, so callers just return on true.
bool TSayimGirisiFrm::ListIsEmpty() {
  if (!engine_.SayimGirisList().empty()) return false;
  ShowError(msg::kEmptyList);
  return true;
}

void TSayimGirisiFrm::SelectAll(bool selected) {
  // Choose marks the engine's lines; the grid shows a copy and needs the Refresh that follows.
  for (const TSayimGirisEkr& line : engine_.SayimGirisList()) engine_.Choose(line, selected);
  Refresh();
}

void TSayimGirisiFrm::DeleteSelected() {
  // The chosen lines are copied out first, since deleting changes the list that is being walked.
  std::vector<TSayimGirisEkr> chosen;
  for (const TSayimGirisEkr& line : engine_.SayimGirisList())
    if (line.Secim) chosen.push_back(line);
  if (chosen.empty()) {
    ShowError(msg::kNoneSelected);
    return;
  }
  if (!AskYesNo(msg::kDeleteAsk, static_cast<int>(chosen.size()))) return;
  // A failed deletion does not stop the others. If 2 of 5 fail, three are gone and the message
  // reports 2; the list is copied anew either way.
  int failures = 0;
  for (const TSayimGirisEkr& line : chosen)
    if (!engine_.SayimGirisiSil(line).Ok()) ++failures;
  if (failures > 0) ShowError(msg::kDeleteFailures, failures);
  Refresh();
  Reset();
}

void TSayimGirisiFrm::PrintList() {
  if (ListIsEmpty()) return;
  SayimListesiYazdir(code_->Text().trimmed());
}

void TSayimGirisiFrm::FetchFromTemplate() {
  TSayimSablondanGetirParam parameters;
  parameters.SayimKodu = code_->Text().trimmed();
  parameters.SayimKoduAciklamasi = code_name_->Text();
  parameters.SadeceKendiKaydiUzerindeIslemYapsin = SadeceKendiKaydiMi();
  {
    TSayimSablondanGetirFrm dialog(this, parameters);
    if (dialog.ShowModal() != mrOk) return;
  }
  // The worker goes on after this method has returned, so the form keeps its own copy of the
  // parameters until completion.
  fetch_parameters_ = std::make_unique<TSayimSablondanGetirParam>(parameters);
  if (!worker_) worker_ = std::make_unique<TKavBackgroundWorker>("SayimSablondanGetir");
  Status(GetMessageText(msg::kFetching));
  // Closed until the work is complete, because a second start would replace the parameters while
  // the first run still reads them.
  fetch_->setEnabled(false);
  // Shared by both functions below: the work writes the result, the completion reads it, and it
  // lives as long as either of them does.
  auto result = std::make_shared<TSayimGirisKayitResult>();
  worker_->OnWork = [this, result] { *result = TSayimSablondanGetirEngine(*fetch_parameters_).Calistir(); };
  worker_->OnWorkComplete = [this, result](bool) {
    Status(GetMessageText(result->Ok() ? msg::kFetched : msg::kFetchFailed));
    fetch_->setEnabled(true);
    fetch_parameters_.reset();
    // Reads the count that stands in the code input at this moment, which may no longer be the one
    // the fetch was started for.
    engine_.RefreshSayimGirisList(code_->Text().trimmed(), true);
    Refresh();
    Reset();
  };
  worker_->Execute();
}

void TSayimGirisiFrm::Merge() {
  if (ListIsEmpty()) return;
  TSayimBirlestirmeFrm dialog(this, code_->Text().trimmed());
  if (dialog.ShowModal() != mrOk) return;
  SetFocus(code_);
  // The merged count becomes the open one. Its code is set and its lines are read right here,
  // without waiting for the clerk to leave the code input.
  code_->SetText(dialog.GetYeniSayimKodu());
  engine_.RefreshSayimGirisList(code_->Text().trimmed(), true);
  Refresh();
  Reset();
}

// Opens program 361 with this count's code filled in. When the clerk comes back, Activate asks the
// engine for new processing dates and brings the status line up to date.
void TSayimGirisiFrm::OpenProcessing() {
  if (ListIsEmpty()) return;
  TKavFormLink link;
  link.ModulNo = kStockModule;
  link.ProgramNo = 361;
  link.Controls = {{.CtrlName = "txtIslemNo", .CtrlValue = "'"},
                   {.CtrlName = "txtSayimKodu", .CtrlValue = code_->Text()}};
  link.LinkExecute();
}

void TSayimGirisiFrm::CancelProcessings() {
  if (ListIsEmpty()) return;
  const QString code = code_->Text().trimmed();
  if (ShowMesaj(GetMessageText(msg::kCancelAsk, code), mkConfirmation) != maYes) return;
  QString failure;
  if (SayimIslemeleriniIptalEt(code, failure))
    ShowMesaj(GetMessageText(msg::kCancelled, code), mkInformation);
  else
    ShowMesaj(GetMessageText(msg::kCancelFailed) + "\r\n" + failure, mkError);
  // Read again also after a failure, so the list shows the processing dates as they now stand.
  engine_.RefreshSayimGirisList(code, true);
  Refresh();
  Reset();
}

// Nothing is changed here: program 92 opens with the count code filled in and does the rest.
void TSayimGirisiFrm::ZeroUncounted() {
  if (ListIsEmpty()) return;
  TKavFormLink link;
  link.ModulNo = kStockModule;
  link.ProgramNo = 92;
  link.Controls = {{.CtrlName = "txtSayimKodu", .CtrlValue = code_->Text()}};
  link.LinkExecute();
}
