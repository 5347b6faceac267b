/*
 * Runs the modal form that shares a bordro's total among current accounts, changing the caller's
 * list in place. Part i of the list stands in grid row i + DataRowStart(), and editing_ holds the
 * index of the part loaded into the entry fields, or -1 for a new one. A double click loads a
 * part; saving checks the fields, writes the part to the list and its row, then clears the entry
 * and refreshes the totals. Confirm lets the OK button proceed when the parts make the bordro's
 * total.
 */
#include "finance/papers/bordro_split_form.h"

#include <algorithm>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/grids/string_grid.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "finance/papers/currency_reading.h"
#include "finance/papers/paper_kinds.h"
#include "forms/links/form_link.h"
#include "forms/links/link_label.h"
#include "platform/base/date_time.h"

namespace {

constexpr int kChequeTexts = 9;
constexpr int kTotalsDiffer = 1241;
constexpr int kCurrencyDiffers = 821;
constexpr int kForeignCurrency = -814;
constexpr int kDeleteAllHint = -2221;
constexpr int kDeleteQuestion = -1398;
// A part without a related paper is due on the first day there is.
constexpr TDateTime kNoDueDate = 2;

// The order is shared with the column names in BuildScreen, the titles in DoShow and the cells in
// WriteRow, so a new column must go into all of them at the same place. Counting starts at 1:
// titles has an empty entry 0 to match, while cells is read at column - 1. For kAmount, which is
// 5, that gives titles[5] and cells[4].
enum GridColumn {
  kCode = 1,
  kName,
  kDescription,
  kKind,
  kAmount,
  kCurrency,
  kCurrencyAmount,
  kProject,
  kPaper,
  kDue,
  kNote,
  kRepresentative,
  kColumns = kRepresentative
};

QString Number(int value) { return QString::number(value); }

}  // namespace

bool ParcalamaGirisi(std::vector<TParcalama>& parts, bool local_only, int currency, double local_total,
                     double currency_total, int module, bool& print, const QString& table,
                     const QString& bordro, const QString& bordro_column) {
  TParcalamaFormChild form(parts, {.local_only = local_only,
                                   .currency = currency,
                                   .local_total = local_total,
                                   .currency_total = currency_total,
                                   .module = module,
                                   .table = table,
                                   .bordro = bordro,
                                   .bordro_column = bordro_column});
  // Parts saved or deleted on the form are already in the caller's list at this point, and a
  // cancel does not take them back. The return value alone tells whether the list was confirmed.
  const bool confirmed = form.ShowModal() == mrOk;
  // Read while the form still exists, since the check box goes with it; the answer is passed back
  // after a cancel too.
  print = form.PrintParts();
  return confirmed;
}

TParcalamaFormChild::TParcalamaFormChild(std::vector<TParcalama>& parts, const SplitBordro& bordro)
    : TKavForm({.modul = bordro.module, .program = Session().Kavrel_Program, .text_modul = bordro.module}),
      parts_(parts),
      bordro_(bordro) {}

// print_ is bound when the screen is built; without the check box the answer is no.
bool TParcalamaFormChild::PrintParts() const { return print_ && print_->Checked(); }

QString TParcalamaFormChild::Text(int number) const { return GetModulMessageText(number, bordro_.module); }

QString TParcalamaFormChild::Amount(double value) const { return FloatToStrDec(decimals_, trim_, value); }

// Names the local choice of the currency radio, which needs a caption even when the session has no
// currency name.
QString TParcalamaFormChild::LocalName() const {
  const QString name = Session().TamSayiParaBr;
  return name.isEmpty() ? QString("TL") : name;
}

void TParcalamaFormChild::BuildScreen() {
  setObjectName("ParcalamaFormChild");
  SetCaption(GetMessageText(-97617));
  TKDSVal decimals{};
  // When the form's decimals can't be read, decimals_ keeps the value it had. It rules both the
  // amounts shown and the rounding in Confirm, so what the user sees and what is compared have the
  // same precision.
  if (GetFormDecimalValues(this, decimals)) decimals_ = decimals[kdstTutar];
  trim_ = GetFormDecimalType(this) == notSifirGosterme;
  GridColumns columns;
  for (const char* name : {"CariKod", "CariIsim", "Aciklama", "Tip", "Tutar", "DovTip", "DovTut", "ProjeKodu",
                           "CekSenNo", "VadeTrh", "CariAcik", "PlasiyerKodu"})
    columns.push_back({.Name = name});
  SetContent(Column{
      StringGrid(std::move(columns)).Name("ParcalamaStrGrid").As(grid_).Stretch().OnDblClick([this] {
        // A row above the data gives a negative index, which LoadPart ignores.
        LoadPart(grid_->Row() - grid_->DataRowStart());
      }),
      EntryPanel(),
      BottomPanel(),
  });
}

Node TParcalamaFormChild::EntryPanel() {
  const int module = bordro_.module;
  const LookupRequest accounts{
      "CASABIT", {{"CARI_KOD", {module, 534}}, {"CARI_ISIM", {module, 507}}}, {module, 407}};
  const LookupRequest projects{
      "PROJE",
      {{"PROJE_KODU", {Session().Kavrel_Modul, 582}}, {"PROJE_ACIKLAMA", {kChequeTexts, 1253}}},
      {kChequeTexts, 893},
      "TUR = 'M'"};
  const LookupRequest representatives{"CARIPLASIYER",
                                      {{"PLASIYER_KODU", {Session().Kavrel_Modul, 736}},
                                       {"PLASIYER_ACIKLAMA", {Session().Kavrel_Modul, 710}}},
                                      {Session().Kavrel_Modul, 559}};
  // The currency, its amount and the due date are read-only because code fills them: the first two
  // when the currency radio is left, the date from the chosen paper. Radio index 0 is local money
  // and 1 is foreign, which the rest of the form relies on. ShadowEdit stands last and saves the
  // part as soon as it receives the focus, so walking past the final field works like the save
  // button.
  return Fields(
             {
                 {Label(-97610),
                  Edit("CariKodu")
                      .As(account_)
                      .MaxLength(15)
                      .Upper()
                      .Lookup(
                          accounts, [this](const LookupChoice& choice) { account_name_->SetText(choice[1]); },
                          "CariRehber")
                      .OnExit([this] { AccountLeft(); })
                      .Beside(Description("CariIsim").As(account_name_).Width(30))},
                 {Label(-97510), Edit("Aciklama").As(description_).MaxLength(35)},
                 {Label(-97616),
                  Radio("TipRG", {LocalName(), Text(kForeignCurrency)}).As(type_).Columns(2).OnExit([this] {
                    TipRGExit();
                  })},
                 {Label(-97608), Number("Tutar", kdstTutar).As(amount_)},
                 {Label(-97607), Edit("DovTip").As(currency_).ReadOnly().Width(4)},
                 {Label(-97606), Number("DovTut", kdstTutar).As(currency_amount_).ReadOnly()},
                 {Label(-97615).Name("prjKodLbl").Enabled(GV().Proje_Uygulamasi),
                  Edit("prjKod")
                      .As(project_)
                      .MaxLength(15)
                      .Lookup(projects, "prjKodRehber")
                      .OnExit([this] { ProjectLeft(); })
                      .Enabled(GV().Proje_Uygulamasi)},
                 {Label(-97605).Name("CekSenNoLbl").Link([this] {
                    // The paper number is read when the link is followed, not when the screen is
                    // built, so it is the one then in the field.
                    return TKavFormLink{.ModulNo = bordro_.module,
                                        .ProgramNo = kPaperEntryProgram,
                                        .Controls = {{.CtrlName = "SC_NO", .CtrlValue = paper_->Text()}}};
                  }),
                  Edit("CekSenNo")
                      .As(paper_)
                      .MaxLength(kPaperNumberLength)
                      .Upper()
                      .Button("CekSenNoRehber",
                              [this] {
                                // An empty table means the bordro's table or column was not
                                // accepted, and no lookup is opened.
                                const LookupRequest papers = ParcaCekSenetRehberi(bordro_);
                                if (!papers.table.isEmpty()) PaperChosen(OpenLookup(papers));
                              })
                      .OnExit([this] { PaperLeft(); })},
                 {Label(-97604), Edit("VadeTrh").As(due_).ReadOnly().Width(10)},
                 {Label(-97603), Edit("cariAcik").As(note_).MaxLength(35)},
                 {Label(-97602).Name("plasiyerKodLbl").Enabled(GV().Plasiyer_Var),
                  Edit("plasiyerKod")
                      .As(representative_)
                      .MaxLength(8)
                      .Lookup(representatives, "plasiyerKodRehber")
                      .OnExit([this] { RepresentativeLeft(); })
                      .Enabled(GV().Plasiyer_Var)},
                 {ShadowEdit("Golge_Text").OnEnter([this] { PostBtnClick(); })},
             })
      .Columns(2)
      .Name("BilgiPnL");
}

Node TParcalamaFormChild::BottomPanel() {
  std::vector<Node> status;
  // Even panels hold a caption and the odd ones after them its amount: 1 and 3 are the parts'
  // local and currency totals, kept current by ShowTotals; 5 and 7 are the bordro's own, written
  // once in DoShow.
  for (int panel = 0; panel < 8; ++panel)
    status.push_back(
        Label(panel % 2 ? QString() : " ").Name("StatusPanel" + Number(panel)).As(status_[panel]));
  status.push_back(Spacer());
  // The panel is kept in bottom_ so that MovingOn can tell a move to its buttons from a move to
  // the next field.
  return Column{
      Row{Button("YeniBtn", -97614).OnClick([this] { ClearEntry(); }),
          Button("SilBtn", -97613).OnClick([this] { DeletePart(); }),
          Button("KaydetBtn", -97524).OnClick([this] { PostBtnClick(); }),
          Button("TumunuSilBtn", -97612).Hint(GetMessageText(kDeleteAllHint)).OnClick([this] {
            DeleteAll();
          }),
          Spacer(), Check("ParBasCB", -97611).As(print_), OkButton("OkBtn").OnClick([this] { Confirm(); }),
          CancelButton("CancelBtn")},
      Row(std::move(status)).Name("StatusBar1"),
  }
      .Name("AltPnl")
      .With([this](QWidget& panel) { bottom_ = &panel; });
}

void TParcalamaFormChild::DoShow() {
  TKavForm::DoShow();
  const QStringList titles{"",
                           GetMessageText(-97610),
                           GetMessageText(-97609),
                           GetMessageText(-97510),
                           GetModulMessageText(1242, kChequeTexts),
                           GetMessageText(-97608),
                           GetMessageText(-97607),
                           GetMessageText(-97606),
                           GetModulMessageText(893, kChequeTexts),
                           GetMessageText(-97605),
                           GetMessageText(-97604),
                           GetMessageText(-97603),
                           GetMessageText(-97602)};
  for (int column = kCode; column <= kColumns; ++column) grid_->SetKavCells(column, 0, titles[column]);
  grid_->ApplyBestFit();
  // Must come before ClearEntry, which preselects foreign currency only when the radio is enabled.
  // With currency tracking off, or a bordro split in local money only, the choice stays on local.
  type_->setEnabled(GV().Doviz_Takibi && !bordro_.local_only);
  status_[0]->SetCaption(Text(1026));
  status_[2]->SetCaption(Text(1034));
  status_[4]->SetCaption(Text(1035));
  status_[5]->SetCaption(Amount(bordro_.local_total));
  status_[6]->SetCaption(Text(1027));
  status_[7]->SetCaption(Amount(bordro_.currency_total));
  // The caller may hand over parts from an earlier entry; they appear in the grid before the user
  // adds to them.
  WriteAllRows();
  ClearEntry();
  ShowTotals();
}

void TParcalamaFormChild::Activate() {
  // The current module is shared by the whole session and another form may have changed it, so it
  // is set back to the bordro's on each activation, before the base class does its work.
  Session().SetKavrel_Modul(bordro_.module);
  TKavForm::Activate();
}

// The entry.

void TParcalamaFormChild::ClearEntry() {
  for (TCustomEdit* edit : {account_, account_name_, description_, project_, paper_, note_})
    edit->SetText({});
  // A part of a foreign currency bordro is normally in that currency, so the radio starts there
  // when the user may choose it.
  type_->SetItemIndex(bordro_.currency != 0 && type_->isEnabled() ? 1 : 0);
  amount_->SetText("0");
  currency_->SetText("0");
  currency_amount_->SetText("0");
  due_->SetText(DateToStr(kNoDueDate));
  // Ends any edit: the next save appends a part instead of replacing the one loaded before.
  editing_ = -1;
  SetFocus(account_);
}

void TParcalamaFormChild::LoadPart(int index) {
  // The grid keeps one data row even when the list is empty, so a double click can ask for index 0
  // with no part behind it.
  if (index < 0 || index >= static_cast<int>(parts_.size()) || parts_[index].CariKod.isEmpty()) return;
  const TParcalama& part = parts_[index];
  QString name;
  // The part stores just the account code. The name is looked up for display, and a failed lookup
  // is not treated as an error here.
  CariIsimGetir(part.CariKod, name);
  account_->SetText(part.CariKod);
  account_name_->SetText(name);
  description_->SetText(part.Aciklama);
  type_->SetItemIndex(part.Tip == u'D' ? 1 : 0);
  amount_->SetAsFloat(part.Tutar);
  currency_->SetText(Number(part.DovTip));
  currency_amount_->SetAsFloat(part.DovTut);
  project_->SetText(part.Proje_Kodu);
  paper_->SetText(part.CekSenNo);
  due_->SetText(DateToStr(part.VadeTrh > 0 ? part.VadeTrh : kNoDueDate));
  note_->SetText(part.Cari_Acik);
  representative_->SetText(part.Plasiyer_Kodu);
  // Set last, once the fields hold the part; from here on a save replaces this part and DeletePart
  // can remove it.
  editing_ = index;
}

// A refused check moves the focus to its field and saves nothing.
bool TParcalamaFormChild::CheckEntry() {
  const auto refuse = [](QWidget* field) {
    SetFocus(field);
    return false;
  };
  // Checks run one after another and the first refusal ends them, so the user is led to one field
  // at a time. The codes are tested again here because a part can be saved without each field
  // having been left. An empty account is refused, whereas paper, project and representative may
  // be empty.
  const double amount = StrToFloatSafe(amount_->Text());
  const int currency = static_cast<int>(StrToFloatSafe(currency_->Text()));
  const double currency_amount = StrToFloatSafe(currency_amount_->Text());
  const QString account = account_->Text().trimmed();
  QString name;
  if (account.isEmpty() || !CariIsimGetir(account, name)) return refuse(account_);
  account_name_->SetText(name);
  const QString paper = paper_->Text().trimmed();
  if (!paper.isEmpty() && !BordroCekSenetVarMi(bordro_, paper)) return refuse(paper_);
  const QString project = project_->Text().trimmed();
  if (!project.isEmpty() && !ProjeVarMi(project)) return refuse(project_);
  const QString representative = representative_->Text().trimmed();
  if (!representative.isEmpty() && !PlasiyerVarMi(representative)) return refuse(representative_);
  if (amount <= 0) return refuse(amount_);
  // Zeroes the currency fields as well as accepting the part: PostBtnClick reads the fields again
  // afterwards, so a local part is stored with currency 0 and currency amount 0, whatever stood
  // there before.
  if (type_->ItemIndex() != 1) {
    currency_->SetText("0");
    currency_amount_->SetText("0");
    return true;
  }
  // The focus goes to the radio because leaving it is what fills the currency; the currency field
  // itself is read-only.
  if (currency == 0) return refuse(type_);
  if (currency_amount <= 0) return refuse(currency_amount_);
  // Currency amounts are added without regard to their currency, so a foreign bordro takes foreign
  // parts in its own currency alone. With bordro currency 1, a part in currency 2 is refused; with
  // bordro currency 0 this test is skipped.
  if (bordro_.currency != 0 && currency != bordro_.currency) {
    ShowMesaj(Text(kCurrencyDiffers), mkError);
    return refuse(account_);
  }
  return true;
}

void TParcalamaFormChild::PostBtnClick() {
  if (!CheckEntry()) return;
  if (parts_.empty()) editing_ = -1;
  // An index past the end of the list points at no part, so nothing is saved and the entry stays
  // as it is.
  if (editing_ >= static_cast<int>(parts_.size())) {
    SetFocus(account_);
    return;
  }
  TParcalama part;
  part.CariKod = account_->Text().trimmed();
  part.Aciklama = description_->Text();
  part.Tip = type_->ItemIndex() == 1 ? u'D' : u'T';
  part.DovTip = static_cast<int>(StrToFloatSafe(currency_->Text()));
  part.DovTut = StrToFloatSafe(currency_amount_->Text());
  part.Tutar = StrToFloatSafe(amount_->Text());
  part.Proje_Kodu = project_->Text().trimmed();
  part.CekSenNo = paper_->Text().trimmed();
  part.VadeTrh = TryStrToDate(due_->Text()).value_or(kNoDueDate);
  part.Cari_Acik = note_->Text();
  part.Plasiyer_Kodu = representative_->Text().trimmed();
  // With two parts in the list and editing_ at -1, the new part becomes index 2 and fills the
  // third data row; with editing_ at 1, the second part and its row are overwritten.
  if (editing_ < 0) {
    parts_.push_back(part);
    WriteRow(static_cast<int>(parts_.size()) - 1);
  } else {
    parts_[editing_] = part;
    WriteRow(editing_);
  }
  ClearEntry();
  ShowTotals();
}

void TParcalamaFormChild::TipRGExit() {
  if (type_->ItemIndex() != 1) {
    currency_amount_->SetText("0");
    currency_->SetText("0");
    return;
  }
  int currency = 0;
  // The bordro's currency takes precedence. Otherwise an edited part offers the currency it
  // already has, and a new part starts from 0. A negative number in the field counts as 0.
  if (bordro_.currency != 0)
    currency = bordro_.currency;
  else if (editing_ >= 0)
    currency = std::max(0, static_cast<int>(StrToFloatSafe(currency_->Text())));
  double currency_amount = StrToFloatSafe(currency_amount_->Text());
  double amount = StrToFloatSafe(amount_->Text());
  try {
    // Currency, currency amount and amount go in with their present values and are read back
    // afterwards, so all three locals must be set before the call.
    DovizBilgisiOku(currency, currency_amount, amount, true, 0, {});
  } catch (...) {
    // The fields show what came back.
  }
  // A currency without an amount is dropped. CheckEntry then refuses a foreign part with currency
  // 0 and leads the user back to the radio.
  if (currency_amount <= 0) currency = 0;
  amount_->SetAsFloat(amount);
  currency_->SetText(Number(currency));
  currency_amount_->SetAsFloat(currency_amount);
}

// Tells whether the focus is going forward to a later field. A move to the grid, to the bottom
// panel, to an earlier field or to nowhere is not, which lets the user leave a field with a wrong
// value to cancel, delete or pick another part.
bool TParcalamaFormChild::MovingOn(QWidget* from) const {
  QWidget* next = FocusDestination(from);
  if (!next) return false;
  if (next == grid_ || grid_->isAncestorOf(next) || (bottom_ && bottom_->isAncestorOf(next))) return false;
  const std::vector<QWidget*> stops = TabStops(*const_cast<TParcalamaFormChild*>(this));
  // Ancestors are compared both ways, since the focused widget may be inside a tab stop or around
  // it. A widget matching no stop gets the position after the last one. Going from stop 0 to stop
  // 1 is therefore forward, and from 1 to 0 is not.
  const auto at = [&](QWidget* widget) {
    const auto found = std::ranges::find_if(stops, [&](QWidget* stop) {
      return stop == widget || stop->isAncestorOf(widget) || widget->isAncestorOf(stop);
    });
    return found - stops.begin();
  };
  return at(next) > at(from);
}

void TParcalamaFormChild::AccountLeft() {
  QString name;
  const QString account = account_->Text().trimmed();
  const bool found = !account.isEmpty() && CariIsimGetir(account, name);
  // Written even when the account was not found, so that the name of an earlier account does not
  // stay beside a wrong code.
  account_name_->SetText(name);
  // An unknown or empty account holds the user back only when moving on to a later field.
  if (!found && MovingOn(account_)) Abort();
}

void TParcalamaFormChild::PaperLeft() {
  const QString paper = paper_->Text().trimmed();
  if (paper.isEmpty()) {
    // Without a related paper the due date of a formerly chosen one must not remain.
    due_->SetText(DateToStr(kNoDueDate));
    return;
  }
  if (!BordroCekSenetVarMi(bordro_, paper)) Abort();
}

void TParcalamaFormChild::ProjectLeft() {
  if (GV().Proje_Uygulamasi && !ProjeVarMi(project_->Text().trimmed())) Abort();
}

void TParcalamaFormChild::RepresentativeLeft() {
  if (GV().Plasiyer_Var && !PlasiyerVarMi(representative_->Text().trimmed())) Abort();
}

void TParcalamaFormChild::PaperChosen(const LookupChoice& choice) {
  // The lookup was closed without a choice: the paper and its date stay as they were.
  if (!choice) return;
  paper_->SetText(choice.Key());
  // Index 4 is VADETRH in the column list of ParcaCekSenetRehberi. A date that can't be read
  // becomes kNoDueDate.
  const auto due = TryStrToDate(choice[4]);
  due_->SetText(DateToStr(due.value_or(kNoDueDate)));
}

// The grid and the totals.

void TParcalamaFormChild::WriteRow(int index) {
  const TParcalama& part = parts_[index];
  QString name;
  CariIsimGetir(part.CariKod, name);
  const int row = index + grid_->DataRowStart();
  // Follows the GridColumn order from kCode on. A due date of 0 or less leaves its cell empty,
  // while kNoDueDate, being 2, is written as a date.
  const QString cells[] = {part.CariKod,        name,
                           part.Aciklama,       QString(part.Tip),
                           Amount(part.Tutar),  Number(part.DovTip),
                           Amount(part.DovTut), part.Proje_Kodu,
                           part.CekSenNo,       part.VadeTrh > 0 ? DateToStr(part.VadeTrh) : QString(),
                           part.Cari_Acik,      part.Plasiyer_Kodu};
  for (int column = kCode; column <= kColumns; ++column) grid_->SetKavCells(column, row, cells[column - 1]);
  // The columns were fitted to the titles when the form was shown: they widen for the part.
  grid_->ApplyBestFit();
}

void TParcalamaFormChild::WriteAllRows() {
  for (int index = 0; index < static_cast<int>(parts_.size()); ++index) WriteRow(index);
}

void TParcalamaFormChild::EmptyRow(int row) {
  // Lets callers name the row after the last part without first asking whether the grid has it.
  if (row >= grid_->RowCount()) return;
  for (int column = kCode; column <= kColumns; ++column) grid_->SetKavCells(column, row, {});
}

void TParcalamaFormChild::DeletePart() {
  if (editing_ < 0 || editing_ >= static_cast<int>(parts_.size())) return;
  // The loaded part is deleted only while the account field still shows its code; once another
  // code is typed, the entry no longer stands for that part.
  if (parts_[editing_].CariKod != account_->Text().trimmed()) return;
  if (!AskYesNo(GetMessageText(kDeleteQuestion))) return;
  parts_.erase(parts_.begin() + editing_);
  // The parts after the deleted one move up by one, so the rows are rewritten and the row left
  // over is emptied. Deleting index 1 of three parts rewrites rows 0 and 1, empties row 2 and
  // leaves two data rows. The emptying matters most for the last remaining part: the grid keeps
  // one data row, which would go on showing it.
  WriteAllRows();
  EmptyRow(static_cast<int>(parts_.size()) + grid_->DataRowStart());
  grid_->SetDataRowCount(std::max<int>(1, static_cast<int>(parts_.size())));
  ClearEntry();
  ShowTotals();
}

void TParcalamaFormChild::DeleteAll() {
  // Rows are emptied before the grid shrinks, because the one data row that remains must be blank
  // too.
  for (int row = grid_->DataRowStart(); row < grid_->RowCount(); ++row) EmptyRow(row);
  grid_->SetDataRowCount(1);
  parts_.clear();
  ClearEntry();
  ShowTotals();
}

void TParcalamaFormChild::ShowTotals() {
  // Added up afresh from the list rather than adjusted by differences, so it must be called after
  // each change to parts_.
  const PartTotals totals = ParcaToplamlari(parts_);
  status_[1]->SetCaption(Amount(totals.local));
  status_[3]->SetCaption(Amount(totals.currency));
}

void TParcalamaFormChild::Confirm() {
  // Returning quietly lets the OK button go on; Abort() below stops it. For a local bordro of
  // 1000.00 at 2 decimals, parts of 600.00 and 400.00 pass, while 600.00 and 399.99 bring the
  // message and put the focus back on the account. An empty list adds up to 0 and so fails for any
  // other total.
  if (ParcalarBordroyuTutar(ParcaToplamlari(parts_), bordro_, decimals_)) return;
  ShowMesaj(GetModulMessageText(kTotalsDiffer, kChequeTexts), mkError);
  SetFocus(account_);
  Abort();
}
