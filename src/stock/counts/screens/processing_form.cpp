/*
 * Edits the processings of a count, stores them, and has the engine process or cancel them. Two
 * tabs hold the inputs and a grid lists the stored records; current_ names the loaded one and is
 * empty for a new one. Load fills the inputs from a record and Built reads them back into one.
 * Save and Monitor work on what the inputs hold, while Delete, Process and Cancel take the stored
 * record through Current. After stored data changes, Refresh runs before Load or Reset, because
 * Current and the buttons go by the engine's list.
 */
#include "stock/counts/screens/processing_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/support/module_numbers.h"
#include "forms/links/link_label.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "stock/counts/entry/count_lookups.h"

namespace {

constexpr int kProgram = 361;
// Both the longest input and the width that operation numbers and count codes are zero-filled to,
// so a typed 12 becomes 000000000000012 before it is looked up.
constexpr int kCodeWidth = 15;

namespace msg {
constexpr int kOperation = 3228;
constexpr int kCountCode = 3142;
constexpr int kCountName = -93220;
constexpr int kRestrictions = -93221;
constexpr int kWarehouse = 556;
constexpr int kProject = 1154;
constexpr int kCell = 1877;
constexpr int kCellGroup = -93222;
constexpr int kStock = 506;
constexpr int kGroup = -93223;
constexpr int kProductGroup = -93224;
// First of five captions that run downwards: SelectionPage takes kCode1 - i, so the third code
// uses -93227 and the fifth -93229. The numbers down to -93229 belong to these captions.
constexpr int kCode1 = -93225;
constexpr int kSelectionPage = -93230;
constexpr int kProcessingPage = -93231;
constexpr int kMovementDate = 924;
constexpr int kCostLimit = -93213;
constexpr int kBalanceLimit = -93214;
constexpr int kCostType = -93215;
constexpr int kDescription = 592;
constexpr int kOffset = -93216;
constexpr int kNegatives = -93232;
constexpr int kMonitor = -93233;
constexpr int kProcess = -93234;
constexpr int kCancel = -93235;
constexpr int kProcessingText = -93236;
constexpr int kProcessedOn = 3218;
constexpr int kProcessedBy = -93238;
constexpr int kSaveFailed = 604;  // of module 43
constexpr int kDeleteAsk = -1398;
constexpr int kProcessFailed = 3232;
constexpr int kProcessed = 3233;
constexpr int kSurplusesPassed = 3311;
constexpr int kSurplusStocks = -97964;
constexpr int kNoRecord = 3234;
constexpr int kCancelFailed = 3237;
constexpr int kCancelAsk = 3240;
constexpr int kCancelled = 3241;
constexpr int kCountCodeMissing = 3210;
constexpr int kNoSuchCount = -97365;
constexpr int kNotFound = -97366;
constexpr int kNoSuchStock = -95401;
constexpr int kNoSuchProject = -96175;
constexpr int kNoSuchWarehouse = 3354;
constexpr int kNoSuchCell = -96173;
}  // namespace msg

// SAYIMDETAYLIEKR can hold several rows for one count code, hence the DISTINCT; the list query
// groups the same table for the same reason.
const LookupRequest kCountLookup{
    "SAYIMDETAYLIEKR", {{"DISTINCT SAYIM_KODU", 3142}, {"SAYIM_ACIKLAMA", -93220}}, 3142};
const LookupRequest kWarehouseLookup{"STOKDPEKR", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492};
const LookupRequest kProjectLookup{"PROJE", {{"PROJE_KODU", 1154}, {"PROJE_ACIKLAMA", 1155}}, 1156};
const LookupRequest kCellLookup{"DEPMAS", {{"HUCREKODU", 1877}, {"HUCREGRKOD", 3224}}, 3225};
const LookupRequest kCellGroupLookup{"DEPHUCREGRP", {{"HUCREGRKOD", 3224}, {"ACIKLAMA", 592}}, 3226};
const LookupRequest kStockLookup{"STSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", 507}}, 498};
const LookupRequest kGroupLookup{"STGRUP", {{"GRUP_KOD", 521}, {"GRUP_ISIM", 828}}, 1872};
const LookupRequest kProductGroupLookup{
    "CONFIGURUNGRUP", {{"GRUP_KODU", 521}, {"GRUP_ACIKLAMA", -2723}}, -4825};

// The number runs from 1 to 5 and picks both the table and the title: 3 gives STOKKOD3 with title
// 2285. Another number would read outside kTitles.
LookupRequest CodeLookup(int number) {
  static const int kTitles[] = {1870, 1871, 2285, 2287, 2289};
  return {"STOKKOD" + QString::number(number), {{"GRUP_KOD", 521}, {"GRUP_ISIM", 828}}, kTitles[number - 1]};
}

// A date not later than kCountNoDate counts as unset. Load shows today in its place, and a later
// Save then stores that day.
TDateTime DateOrToday(TDateTime date) { return date > kCountNoDate ? date : Today(); }

}  // namespace

// A negative program number means that the caller gave no origin, so the screen takes its own
// module and program.
TSayimIslemeFrm::TSayimIslemeFrm(const FormOrigin& origin)
    : TFormChild(origin.program < 0 ? FormOrigin{kStockModule, kProgram} : origin) {}

void TSayimIslemeFrm::BuildScreen() {
  // Runs before the content is made, because ProcessingPage hands settings_ to the account fields.
  PrepareCountSettings(settings_);
  // The descriptions are grouped to one row a count code before the join; joined directly, a count
  // with five rows would show its processing five times. The LEFT JOIN keeps a processing whose
  // count has no rows left.
  list_.SetSQL(
      "SELECT SI.ISLEM_NO, SI.SAYIM_KODU, S.SAYIM_ACIKLAMA, SI.ACIKLAMA, SI.ISLEME_TARIHI, "
      "SI.ISLEYEN_KULLANICI FROM SAYIMISLEM SI LEFT JOIN (SELECT SAYIM_KODU, MAX(SAYIM_ACIKLAMA) "
      "SAYIM_ACIKLAMA FROM SAYIMDETAYLIEKR GROUP BY SAYIM_KODU) S ON S.SAYIM_KODU = SI.SAYIM_KODU ORDER BY "
      "SI.ISLEM_NO");
  list_.AfterOpenOpr = aoFirst;
  SetContent(Column{
      ToolBar{
          ToolButton("tbSayimIzleme", msg::kMonitor).OnClick([this] { Monitor(); }),
          ToolButton("tbSayimIsle", msg::kProcess).As(process_).OnClick([this] { Process(); }),
          ToolButton("tbSayimIptal", msg::kCancel).As(cancel_).OnClick([this] { Cancel(); }),
      },
      Tabs{
          Page(msg::kSelectionPage, SelectionPage()).Name("tsSayimSecimi"),
          Page(msg::kProcessingPage, ProcessingPage()).Name("tsSayimIsleme"),
      }
          .Name("pcSayimIsleme")
          .As(pages_),
      Grid(list_, {{"ISLEM_NO", msg::kOperation},
                   {"SAYIM_KODU", msg::kCountCode},
                   {"SAYIM_ACIKLAMA", msg::kCountName},
                   {"ACIKLAMA", msg::kProcessingText},
                   {"ISLEME_TARIHI", msg::kProcessedOn},
                   {"ISLEYEN_KULLANICI", msg::kProcessedBy}})
          .Name("grdSayimIsleme")
          .OnFocusRowChanged([this] { RowChosen(); })
          .Stretch(),
  });
  // Has to follow SetContent: NoteTyping connects the line edits that exist at that moment, and
  // one added later would not set typed_.
  NoteTyping();
  UseRecordCommands();
  // Opening the list can focus a row and so load it through RowChosen. Reset comes last, so the
  // screen starts with a new record whatever the grid did.
  Refresh();
  Reset();
}

// The session's module and program are set at each activation and not just once, since another
// screen may have put its own numbers there in the meantime.
void TSayimIslemeFrm::Activate() {
  TFormChild::Activate();
  Session().SetKavrel_Modul(kStockModule);
  Session().SetKavrel_Program(kProgram);
}

Node TSayimIslemeFrm::SelectionPage() {
  // Without warehouses the warehouse, cell and cell group inputs are hidden but still made,
  // because Load, Reset and Built use them without testing for null.
  const bool warehouses = LocalDepoAktifMi();
  // Makes the exit handler of a plain code input. The edit is taken as a reference to the member,
  // so the handler reads the pointer when the user leaves the input and not while the page is
  // still being put together.
  const auto exists = [this](TCustomEdit*& edit, const char* table, const char* column, int refusal) {
    return [this, &edit, table, column, refusal] { CheckExists(edit, table, column, refusal); };
  };
  static const TKavLinkAction kCodeLinks[] = {ActStokKod1, ActStokKod2, ActStokKod3, ActStokKod4,
                                              ActStokKod5};
  std::vector<FieldEntry> codes;
  // The index gives the names, table, link and caption of each code input: i = 2 makes txtKod3
  // with button rhbKod3, checked against STOKKOD3. The handler copies i and number because both
  // are gone once the loop ends.
  for (int i = 0; i < 5; ++i) {
    const QString number = QString::number(i + 1);
    codes.push_back({Label(msg::kCode1 - i).Link(kCodeLinks[i], QStringList{"txtKod" + number}),
                     Edit("txtKod" + number)
                         .Width(8)
                         .As(codes_[i])
                         .Lookup(CodeLookup(i + 1), "rhbKod" + number)
                         .OnExit([this, i, number] {
                           CheckExists(codes_[i], "STOKKOD" + number, "GRUP_KOD", msg::kNotFound,
                                       msg::kCode1 - i);
                         })});
  }
  // The shadow edit at the end is no input: entering it after the last code turns to the
  // processing tab, page index 1, so the keyboard leads from one tab to the next.
  return Column{
      Fields({
          {Label(msg::kOperation), Edit("txtIslemNo")
                                       .MaxLength(kCodeWidth)
                                       .As(operation_)
                                       .Lookup(CountOperationLookup(), "rhbIslemNo")
                                       .OnExit([this] { OperationLeft(); })},
          {Label(msg::kCountCode).Link(ActStokSayimGirisi, "txtSayimKodu"),
           Edit("txtSayimKodu")
               .MaxLength(kCodeWidth)
               .As(count_code_)
               .Lookup(kCountLookup, "rhbSayimKodu")
               .OnExit([this] { CountCodeLeft(); })
               .Beside(Description("txtSayimKoduAciklama").As(count_name_).Width(40))},
      }),
      Group(
          msg::kRestrictions,
          Fields({
                     {Label(msg::kWarehouse).Link(ActDepoKodu, "txtDepoKodu"),
                      Edit("txtDepoKodu")
                          .Width(6)
                          .As(warehouse_)
                          .Visible(warehouses)
                          .Lookup(kWarehouseLookup, "rhbDepoKodu")
                          .OnExit([this] { WarehouseLeft(); })},
                     {Label(msg::kProject).Link(ActProje, "txtProjeKodu"),
                      Edit("txtProjeKodu")
                          .Width(15)
                          .As(project_)
                          .Visible(ProjeUygulamasiAktifMi())
                          .Lookup(kProjectLookup, "rhbProjeKodu")
                          .OnExit(exists(project_, "PROJE", "PROJE_KODU", msg::kNoSuchProject))},
                     {Label(msg::kCell).Link(ActDinDepoHucre, "txtHucreKodu"),
                      Edit("txtHucreKodu")
                          .Width(15)
                          .As(cell_)
                          .Visible(warehouses)
                          .Lookup([this] { return CellLookup(); }, "rhbHucreKodu")
                          .OnExit([this] { CellLeft(); })},
                     {Label(msg::kCellGroup).Link(ActDinDepoGrup, "txtHucreGrupKodu"),
                      Edit("txtHucreGrupKodu")
                          .Width(8)
                          .As(cell_group_)
                          .Visible(warehouses)
                          .Lookup(kCellGroupLookup, "rhbHucreGrupKodu")
                          .OnExit(exists(cell_group_, "DEPHUCREGRP", "HUCREGRKOD", msg::kCellGroup))},
                     {Label(msg::kStock).Link(ActStsabit, "txtStokKodu"),
                      Edit("txtStokKodu")
                          .Width(20)
                          .As(stock_)
                          .Lookup(kStockLookup, "rhbStokKodu")
                          .OnExit(exists(stock_, "STSABIT", "STOK_KODU", msg::kNoSuchStock))},
                     {Label(msg::kGroup).Link(ActStokGrupKod, "txtGrup_Kodu"),
                      Edit("txtGrup_Kodu")
                          .Width(8)
                          .As(group_)
                          .Lookup(kGroupLookup, "rhbGrupKodu")
                          .OnExit(exists(group_, "STGRUP", "GRUP_KOD", msg::kGroup))},
                     {Label(msg::kProductGroup).Link(ActUrunGrubu, "txtUrunGrubu"),
                      Edit("txtUrunGrubu")
                          .Width(15)
                          .As(product_group_)
                          .Lookup(kProductGroupLookup, "rhbUrunGrubu")
                          .OnExit(exists(product_group_, "CONFIGURUNGRUP", "GRUP_KODU", msg::kProductGroup))},
                 })
              .Columns(2))
          .Name("gbSayimKisitlari"),
      Fields(codes).Columns(5),
      ShadowEdit("golgeSecim").OnEnter([this] { pages_->SetActivePageIndex(1); }),
  };
}

Node TSayimIslemeFrm::ProcessingPage() {
  // The offset accounts start hidden and OffsetClicked shows them. The closing shadow edit calls
  // Save when it is entered, so moving on past the last input stores the record.
  return Column{
      Fields({
                 {Label(msg::kMovementDate), Date("dtpHarTar").As(movement_date_)},
                 {Label(msg::kCostLimit), Date("dtpSinirTar").As(cost_date_)},
                 {Label(msg::kBalanceLimit), Date("dtpStkSinTar").As(balance_date_)},
                 {Label(msg::kCostType), Combo("cbMalTur").Items(CountCostTypes()).As(cost_type_)},
                 {Label(msg::kDescription), Edit("txtAciklama").Width(40).As(description_)},
                 {Check("chkMasupYap", msg::kOffset).As(offset_).OnClick([this] { OffsetClicked(); })},
                 {Check("chkNegatifStoklarGirisIslensin", msg::kNegatives).As(surpluses_)},
             })
          .Columns(2),
      Group(msg::kOffset, CountAccountFields(settings_, accounts_))
          .Name("gbMahsup")
          .As(offset_group_)
          .Visible(false),
      ShadowEdit("golgeIsleme").OnEnter([this] { Save(); }),
  };
}

// A refusal either names the value alone (the stock, the project) or, for the other codes, the input's
// caption and the value.
void TSayimIslemeFrm::CheckExists(TCustomEdit* edit, const QString& table, const QString& column, int refusal,
                                  int caption) {
  // An empty restriction passes. The refusal doubles as the caption when none is given: an unknown
  // group arrives with kGroup and is reported as kNotFound with that caption and the value. The
  // five codes pass kNotFound itself and so need their own caption.
  const QString value = edit->Text().trimmed();
  if (value.isEmpty() || KoduTablodaAra(value, table, column)) return;
  // The flow counts on RaiseWarning not returning; if it did, the general message below would
  // follow the specific one.
  if (refusal == msg::kNoSuchStock || refusal == msg::kNoSuchProject) RaiseWarning(refusal, value);
  RaiseWarning(msg::kNotFound, GetMessageText(caption ? caption : refusal), value);
}

void TSayimIslemeFrm::OperationLeft() {
  QString number = operation_->Text().trimmed();
  // An empty input asks for the next number, so leaving the field blank leads to a new record.
  if (number.isEmpty()) number = SiradakiIslemNo({});
  number = PadLeft(number, kCodeWidth, u'0');
  operation_->SetText(number);
  const int index = engine_.FindSayimIslemeIndexByKeys(number);
  // No stored processing has this number: the inputs are cleared for a new record, and Reset puts
  // the next number in the field.
  if (index < 0) {
    Reset();
    return;
  }
  // Passing through the field with the number of the loaded record must not load it again, as that
  // would overwrite edits not yet saved.
  if (current_ && DBCompareStr(*current_, number) == 0) return;
  // Moves the grid to the record too. Load is still called directly, because a row that was
  // already focused would give no row change to load it.
  list_.Locate("ISLEM_NO", {number});
  Load(engine_.SayimIslemeList()[index]);
}

void TSayimIslemeFrm::CountCodeLeft() {
  // An empty input becomes fifteen zeros here, which is how the test below tells a missing code
  // from an unknown one: 000000000000000 gets kCountCodeMissing, 000000000000012 gets
  // kNoSuchCount.
  const QString code = PadLeft(count_code_->Text().trimmed(), kCodeWidth, u'0');
  count_code_->SetText(code);
  QString description;
  if (!SayimAciklamaBul(code, description)) {
    if (code.count(u'0') == kCodeWidth) RaiseWarning(msg::kCountCodeMissing);
    RaiseWarning(msg::kNoSuchCount, code);
  }
  count_name_->SetText(description);
}

void TSayimIslemeFrm::WarehouseLeft() {
  QString name;
  bool uses_cells = false;
  // Only whether the warehouse exists matters here; the name and the cell flag are thrown away and
  // SetCellInputs asks for the flag again. An empty warehouse passes.
  if (!warehouse_->IsEmpty() && !DepoBilgisiBul(warehouse_->Text(), name, uses_cells))
    RaiseWarning(msg::kNoSuchWarehouse);
  // Reached only for an empty or known warehouse. If it keeps no cells, a cell and cell group
  // entered for the previous one are cleared and locked.
  SetCellInputs(false);
}

void TSayimIslemeFrm::CellLeft() {
  const QString warehouse = warehouse_->Text().trimmed();
  const QString cell = cell_->Text().trimmed();
  if (cell.isEmpty() || HucreDepodaVarMi(warehouse, cell)) return;
  // With no warehouse given the message can name the cell alone; otherwise it names the warehouse
  // and the cell, since the cell may exist elsewhere.
  if (warehouse.isEmpty()) RaiseWarning(msg::kNotFound, GetMessageText(msg::kCell), cell);
  RaiseWarning(msg::kNoSuchCell, warehouse, cell);
}

// The cells of the warehouse, while it keeps cells.
LookupRequest TSayimIslemeFrm::CellLookup() const {
  // Worked out each time the lookup asks for it, so it follows the warehouse now in the input.
  // Text that gives no warehouse number leaves the list unfiltered.
  const std::optional<int> number = WarehouseNumber(warehouse_->Text().trimmed());
  return number ? kCellLookup.Where(FormatSQL("DEPO_KODU=#0", *number)) : kCellLookup;
}

void TSayimIslemeFrm::SetCellInputs(bool on_load) {
  QString name;
  bool uses_cells = false;
  if (!warehouse_->IsEmpty()) DepoBilgisiBul(warehouse_->Text(), name, uses_cells);
  // A stored record may hold a cell although its warehouse no longer reports any. Loading keeps
  // both inputs open then, so the stored values stay visible; leaving the warehouse input later
  // passes false and clears them.
  const bool cells = uses_cells || (on_load && !cell_->IsEmpty());
  for (TCustomEdit* edit : {cell_, cell_group_}) {
    edit->setEnabled(cells);
    if (!cells) edit->SetText({});
  }
}

// Runs on a click and also from Load and Reset, so that the account group and settings_ follow the
// box however it was changed. settings_ is open only while the box is ticked, which Save tests
// before posting.
void TSayimIslemeFrm::OffsetClicked() {
  offset_group_->setVisible(offset_->Checked());
  if (offset_->Checked()) {
    settings_.Open();
    SetFocus(accounts_.SFBD);
  } else {
    settings_.Close();
  }
}

// Looks the record up anew at each call. The pointer leads into the engine's list and must not be
// used after Refresh has reloaded it; Process and Cancel therefore copy the record first. Null
// means a new record or one no longer in the list.
const TSayimIsleme* TSayimIslemeFrm::Current() const {
  if (!current_) return nullptr;
  const int index = engine_.FindSayimIslemeIndexByKeys(*current_);
  return index < 0 ? nullptr : &engine_.SayimIslemeList()[index];
}

// The record may be an element of the engine's own list, so nothing in here may refresh that list
// while the reference is in use.
void TSayimIslemeFrm::Load(const TSayimIsleme& record) {
  current_ = record.IslemNo;
  operation_->SetText(record.IslemNo);
  count_code_->SetText(record.SayimKodu);
  count_name_->SetText(record.SayimAciklama);
  warehouse_->SetText(record.DepoKodu);
  project_->SetText(record.ProjeKodu);
  cell_->SetText(record.HucreKodu);
  cell_group_->SetText(record.HucreGrupKodu);
  stock_->SetText(record.StokKodu);
  group_->SetText(record.GrupKodu);
  product_group_->SetText(record.UrunGrubu);
  const QString codes[] = {record.Kod1, record.Kod2, record.Kod3, record.Kod4, record.Kod5};
  for (int i = 0; i < 5; ++i) codes_[i]->SetText(codes[i]);
  movement_date_->SetAsDate(DateOrToday(record.HareketTarihi));
  cost_date_->SetAsDate(DateOrToday(record.MaliyetSinirTar));
  balance_date_->SetAsDate(DateOrToday(record.StokSinirTarihi));
  // Cost types are stored from 1 and combo rows count from 0: type 3 selects row 2, and Built adds
  // the one back.
  cost_type_->SetItemIndex(record.MaliyetTip - 1);
  description_->SetText(record.Aciklama);
  offset_->SetChecked(record.MahsupYap);
  surpluses_->SetChecked(record.EksileriIsle);
  OffsetClicked();
  // The accounts are written after OffsetClicked has opened settings_, so opening it cannot put
  // other values over the record's own.
  if (record.MahsupYap) {
    const QString values[] = {record.FAZLABORCMKOD, record.FAZLABORCDKOD, record.FAZLAALACMKOD,
                              record.FAZLAALACDKOD, record.ESKIBORCMKOD,  record.ESKIBORCDKOD,
                              record.ESKIALACMKOD,  record.ESKIALACDKOD};
    // Must stay in the order of values, as the loop pairs them by position: index 4 puts
    // ESKIBORCMKOD into SEBM. Built reads the same pairs back by name.
    TCustomEdit* edits[] = {accounts_.SFBM, accounts_.SFBD, accounts_.SFAM, accounts_.SFAD,
                            accounts_.SEBM, accounts_.SEBD, accounts_.SEAM, accounts_.SEAD};
    for (int i = 0; i < 8; ++i) edits[i]->SetText(values[i]);
  }
  SetCellInputs(true);
  SetButtons();
  // Comes after the last SetText, so that values put in by the program do not count as the user's
  // changes. Reset ends the same way.
  ForgetTyping();
}

void TSayimIslemeFrm::Reset() {
  // Cleared before SetButtons runs, which then finds no current record and disables both
  // processing and cancelling.
  current_.reset();
  operation_->SetText(SiradakiIslemNo({}));
  for (TCustomEdit* edit : {count_code_, count_name_, warehouse_, project_, cell_, cell_group_, stock_,
                            group_, product_group_, description_})
    edit->SetText({});
  for (TCustomEdit* edit : codes_) edit->SetText({});
  for (TCustomEdit* date : {movement_date_, cost_date_, balance_date_}) date->SetAsDate(Today());
  cost_type_->SetItemIndex(VarsayilanMaliyetTipi());
  offset_->SetChecked(false);
  surpluses_->SetChecked(false);
  OffsetClicked();
  SetCellInputs(false);
  SetButtons();
  ForgetTyping();
}

// What a close would lose: a processing whose inputs were typed into, or given a value chosen in a lookup,
// and not saved. The operation number only chooses one.
bool TSayimIslemeFrm::HasTypedChanges() const {
  // Both marks are needed. Setting a text from code clears Qt's modified flag, so after
  // CountCodeLeft has zero-filled a typed code only typed_ still tells of the typing; a value that
  // a lookup put in sends no textEdited and shows only in the flag.
  return typed_ || std::ranges::any_of(Inputs(), [](const QLineEdit* edit) { return edit->isModified(); });
}

void TSayimIslemeFrm::ForgetTyping() {
  typed_ = false;
  for (QLineEdit* edit : Inputs()) edit->setModified(false);
}

QList<QLineEdit*> TSayimIslemeFrm::Inputs() const {
  // Searches all descendants, so edits on the hidden tab and in the hidden offset group are
  // included. The operation number is taken out because changing it chooses a record and alters
  // none.
  QList<QLineEdit*> inputs = findChildren<QLineEdit*>();
  inputs.removeAll(operation_);
  return inputs;
}

void TSayimIslemeFrm::NoteTyping() {
  // textEdited fires for the user's typing but not for texts set by code, so Load and Reset do not
  // raise typed_.
  for (QLineEdit* edit : Inputs()) Connect(edit, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

TSayimIsleme TSayimIslemeFrm::Built() const {
  TSayimIsleme record;
  // The key, the number and the processing stamps have no input of their own to be read from;
  // without this copy, saving a loaded record would lose them. A new record takes just its number
  // from the field.
  if (const TSayimIsleme* current = Current()) {
    record.Inckeyno = current->Inckeyno;
    record.IslemNo = current->IslemNo;
    record.IslemeTarihi = current->IslemeTarihi;
    record.IsleyenKullanici = current->IsleyenKullanici;
    record.EntegrasyonTarihi = current->EntegrasyonTarihi;
  } else {
    record.IslemNo = operation_->Text().trimmed();
  }
  record.SayimKodu = count_code_->Text().trimmed();
  record.SayimAciklama = count_name_->Text();
  record.DepoKodu = warehouse_->Text().trimmed();
  record.ProjeKodu = project_->Text().trimmed();
  record.HucreKodu = cell_->Text().trimmed();
  record.HucreGrupKodu = cell_group_->Text().trimmed();
  record.StokKodu = stock_->Text().trimmed();
  record.GrupKodu = group_->Text().trimmed();
  record.UrunGrubu = product_group_->Text().trimmed();
  QString* codes[] = {&record.Kod1, &record.Kod2, &record.Kod3, &record.Kod4, &record.Kod5};
  for (int i = 0; i < 5; ++i) *codes[i] = codes_[i]->Text().trimmed();
  record.HareketTarihi = movement_date_->AsDate();
  record.MaliyetSinirTar = cost_date_->AsDate();
  record.StokSinirTarihi = balance_date_->AsDate();
  record.MaliyetTip = cost_type_->ItemIndex() + 1;
  record.MahsupYap = offset_->Checked();
  record.EksileriIsle = surpluses_->Checked();
  record.Aciklama = description_->Text();
  // Without the offset the accounts stay empty in the record, even if the hidden inputs still hold
  // text.
  if (record.MahsupYap) {
    record.FAZLABORCMKOD = accounts_.SFBM->Text();
    record.FAZLABORCDKOD = accounts_.SFBD->Text();
    record.FAZLAALACMKOD = accounts_.SFAM->Text();
    record.FAZLAALACDKOD = accounts_.SFAD->Text();
    record.ESKIBORCMKOD = accounts_.SEBM->Text();
    record.ESKIBORCDKOD = accounts_.SEBD->Text();
    record.ESKIALACMKOD = accounts_.SEAM->Text();
    record.ESKIALACDKOD = accounts_.SEAD->Text();
  }
  return record;
}

void TSayimIslemeFrm::SetButtons() {
  // Reads the stored record and not the inputs, so a new record can be neither processed nor
  // cancelled until it is saved. Processing needs an empty user, cancelling a processing date
  // later than kCountNoDate.
  const TSayimIsleme* current = Current();
  cancel_->setEnabled(current && current->IslemeTarihi > kCountNoDate);
  process_->setEnabled(current && current->IsleyenKullanici.isEmpty());
}

void TSayimIslemeFrm::Refresh() {
  // The engine's list is reloaded before the grid, because reopening the grid can call RowChosen,
  // which looks the focused row up in that list.
  engine_.RefreshSayimIslemeList();
  list_.Close();
  list_.Open();
}

void TSayimIslemeFrm::RowChosen() {
  // The row event can also come while the list is closed or empty, as during Refresh, when there
  // is no number to read.
  if (!list_.Active() || list_.IsEmpty()) return;
  const int index = engine_.FindSayimIslemeIndexByKeys(list_["ISLEM_NO"].AsString());
  if (index >= 0) Load(engine_.SayimIslemeList()[index]);
}

void TSayimIslemeFrm::RecordCommand(TKavDS command) {
  // The four moves only shift the list; the inputs follow through RowChosen. Insert and cancel
  // both end in a blank new record, so cancelling an edit does not bring the stored values back.
  switch (command) {
    case ndsPost:
      return Save();
    case ndsDelete:
      return Delete();
    case ndsInsert:
    case ndsCancel:
      return Reset();
    case ndsFirst:
      return list_.First();
    case ndsLast:
      return list_.Last();
    case ndsNext:
      return list_.Next();
    case ndsPrior:
      return list_.Prior();
  }
}

void TSayimIslemeFrm::Save() {
  // An untouched settings_ is not posted. The test for an open dataset comes before the question
  // about edited fields.
  if (offset_->Checked() && settings_.Active() && settings_.AnyFieldEdited()) settings_.Post();
  TSayimIsleme record = Built();
  const TSayimIslemeKayitResult result = engine_.SayimIslemeKaydet(record);
  if (result.Ok()) {
    Refresh();
    Reset();
    SetFocus(operation_);
    return;
  }
  // A refusal leaves the inputs and current_ as they are, so the user can correct the entry and
  // save again.
  switch (result.MessageReasonType) {
    case sirmrtNone:
    case sirmrtError:
    case sirmrtUnsuccessfulDBOpr:
      ShowMesaj(GetModulMessageText(msg::kSaveFailed, 43, result.MessageString), mkError);
      {
        SetFocus(operation_);
        return;
      }
    case sirmrtSayimKodu: {
      SetFocus(operation_);
      return;
    }
    case sirmrtStokKodu: {
      SetFocus(stock_);
      return;
    }
    case sirmrtDepoKodu: {
      SetFocus(warehouse_);
      return;
    }
    case sirmrtHucreKodu: {
      SetFocus(cell_);
      return;
    }
    case sirmrtProjeKodu: {
      SetFocus(project_);
      return;
    }
    case sirmrtIslenmisKayit:
      ShowMesaj(result.MessageString, mkError);
      {
        SetFocus(operation_);
        return;
      }
    default:
      return;
  }
}

void TSayimIslemeFrm::Delete() {
  const TSayimIsleme* current = Current();
  if (!current || !AskYesNo(GetMessageText(msg::kDeleteAsk))) return;
  const TSayimIslemeKayitResult result = engine_.SayimIslemeSil(*current);
  if (result.Ok()) {
    // The reopened grid may load a neighbouring row; Reset after it leaves a blank record, and
    // current_ no longer names the deleted one.
    Refresh();
    Reset();
  } else if (result.MessageReasonType == sirmrtIslenmisKayit) {
    ShowMesaj(result.MessageString, mkError);
    SetFocus(operation_);
  }
}

void TSayimIslemeFrm::Process() {
  const TSayimIsleme* current = Current();
  if (!current) {
    ShowError(msg::kNoRecord);
    return;
  }
  // A copy, because Refresh below reloads the list that current points into. It is the stored
  // record: inputs changed but not saved take no part in the processing.
  TSayimIsleme record = *current;
  const TSayimIslemeKayitResult result = engine_.SayimiIsle(record);
  if (result.Ok()) {
    // The surpluses that the processing does not receive are named, not passed over in silence.
    if (result.PassedSurpluses > 0)
      ShowMesaj(GetMessageText(msg::kProcessed) + "\n" +
                    GetMessageText(msg::kSurplusesPassed).arg(result.PassedSurpluses) + "\n" +
                    GetMessageText(msg::kSurplusStocks, result.PassedSurplusStocks.join(", ")),
                mkError);
    else
      ShowError(msg::kProcessed);
    // The list must be fresh before Load, whose SetButtons decides from it whether the record can
    // now be cancelled.
    Refresh();
    Load(record);
    return;
  }
  switch (result.MessageReasonType) {
    case sirmrtNone:
    case sirmrtError:
    case sirmrtUnsuccessfulDBOpr: {
      ShowMesaj(GetMessageText(msg::kProcessFailed) + "\r\n" + result.MessageString, mkError);
      return;
    }
    case sirmrtIslenmisKayit: {
      ShowMesaj(result.MessageString, mkError);
      return;
    }
    case sirmrtIslemNo:
    case sirmrtEksikKayitYetkisi: {
      SetFocus(operation_);
      return;
    }
    case sirmrtHareketTarihi: {
      SetFocus(movement_date_);
      return;
    }
    case sirmrtMaliyetSinirTar: {
      SetFocus(cost_date_);
      return;
    }
    case sirmrtStokSinirTarihi: {
      SetFocus(balance_date_);
      return;
    }
    case sirmrtMaliyetTip: {
      SetFocus(cost_type_);
      return;
    }
    default:
      return;
  }
}

void TSayimIslemeFrm::Cancel() {
  const TSayimIsleme* current = Current();
  if (!current) {
    ShowError(msg::kNoRecord);
    return;
  }
  const TSayimIsleme record = *current;
  if (ShowMesaj(GetMessageText(msg::kCancelAsk, record.IslemNo), mkConfirmation) != maYes) return;
  // A second condition after the user's yes: a false answer ends the cancel before the engine is
  // called, and this method adds no message.
  if (!IptalOncesiBakiyeKontrol(record.IslemNo, record.SayimKodu, record.EntegrasyonTarihi)) return;
  const TSayimIslemeKayitResult result = engine_.SayimIptali(record.Inckeyno, record.EntegrasyonTarihi);
  if (!result.Ok()) {
    SetFocus(operation_);
    {
      ShowMesaj(GetMessageText(msg::kCancelFailed) + "\r\n" + result.MessageString, mkError);
      return;
    }
  }
  ShowError(msg::kCancelled);
  Refresh();
  // Fetched again by number, since the copy made above still carries the stamps from before the
  // cancel. Process instead loads the record it handed to the engine.
  const int index = engine_.FindSayimIslemeIndexByKeys(record.IslemNo);
  if (index >= 0) Load(engine_.SayimIslemeList()[index]);
}

void TSayimIslemeFrm::Monitor() {
  // Built from the inputs, so restrictions can be tried out without saving them. The last argument
  // asks for the balance only while the record is not processed.
  const TSayimIsleme record = Built();
  const SayimPreviewList lines = engine_.PrepareSayimIslemePreviewList(record);
  ShowCountMonitor(this, lines, !record.SayimIslendi());
}
