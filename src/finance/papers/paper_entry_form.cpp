#include "finance/papers/paper_entry_form.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <cmath>

#include <QRegularExpressionValidator>
#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/program_names.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/business/payments.h"
#include "core/modules/module_object.h"
#include "core/modules/server_queries.h"
#include "core/rights/date_locks.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "finance/accounts/account_support.h"
#include "finance/accounts/sales_agreement.h"
#include "finance/banks/iban/iban_edit.h"
#include "finance/papers/bordro_cancel.h"
#include "finance/papers/bordro_changes.h"
#include "finance/papers/bordro_complete_form.h"
#include "finance/papers/bordro_posting.h"
#include "finance/papers/bordro_summary.h"
#include "finance/papers/code_change_form.h"
#include "finance/papers/currency_reading.h"
#include "finance/papers/paper_entry.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/paper_numbers.h"
#include "finance/papers/paper_prompts.h"
#include "forms/main_menu_module.h"
#include "platform/base/format.h"
#include "platform/ui/components.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"

namespace {

constexpr int kChequesTexts = 9;
constexpr int kOwnChequesTexts = 10;
constexpr int kRequired = 850;
constexpr int kStoredPaper = -97466;
constexpr int kUnknown = 851;
constexpr int kEnteredElsewhere = 855;
constexpr int kValuesCarried = 856;
constexpr int kPlaceV = 1463;
constexpr int kAwaitsApproval = 1238;
constexpr int kAdviceTexts = 11;
constexpr int kBlacklisted = 854;
constexpr int kBordroBeyondSeries = 1077;
constexpr int kDueBeforeEntry = 1082;
constexpr int kDeleteLastPaper = 1271;
constexpr int kCancelBordro = 1272;
constexpr int kAreYouSure = 853;
constexpr int kBordroNotCompleted = 889;
constexpr int kCompleteBordro = 861;
constexpr int kCollectionCaption = 107;
constexpr int kCollectionNotesCaption = -95000;
constexpr int kBordroCompleted = 878;
constexpr int kBordroLeftOpen = 888;
constexpr int kReturnedPapers = 1001;
constexpr int kDescriptionChanged = 1458;
constexpr int kNotesStandardText = 1;
constexpr int kChequesStandardText = 5;
constexpr int kLockedAccount = -1369;
constexpr int kAmountAboveZero = -97989;
constexpr int kNoSuchProject = -96175;
constexpr int kReferenceNeeded = -94312;
constexpr int kOutsideTheSeries = -97422;
constexpr int kNoSuchReference = -94311;
constexpr int kSerialUsedOnCheque = -93400;
constexpr int kSerialUsedOnNote = -93401;

const LookupRequest kAccounts{"CASABIT", {{"CARI_KOD", {5, 306}}, {"CARI_ISIM", {5, 307}}}, {5, 305}};
const LookupRequest kRepresentatives{
    "CARIPLASIYER", {{"PLASIYER_KODU", -4257}, {"PLASIYER_ACIKLAMA", -201}}, -4257};
const LookupRequest kBankBranches{"TCMBSUBESABITOTR",
                                  {{"BANKAKODU", -5091},
                                   {"BANKAADI", {37, 131}},
                                   {"SUBEKODU", -783},
                                   {"SUBEADI", {37, 161}},
                                   {"DURUMACIK", -2597},
                                   {"SEHIRADI", -99101}},
                                  -97581};
const LookupRequest kReferences{"MUHAREF", {{"GRUP_KOD", {37, 292}}, {"GRUP_ISIM", {37, 85}}}, {37, 292}};
const LookupRequest kProjects{
    "PROJE", {{"PROJE_KODU", -1851}, {"PROJE_ACIKLAMA", -201}}, -1851, "(TUR = 'M')"};

bool EarlierThan1900(TDateTime date) { return date < EncodeDate(1900, 1, 1); }

// Identity and tax numbers take digits only, unless the company lets them hold anything.
void DigitsOnly(TCustomEdit& edit) {
  if (GetPrgParamBool("CARI", "VERGITCKIMLIKNOKONTROLETME")) return;
  edit.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), &edit));
}

bool AgreementsOnPapers(int kind) {
  return GetPrgParamBool("CEKSENET", "BAGLANTI_CEKNO") &&
         GetCachedQuery(kind == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("SC_CARIDETAY");
}

}  // namespace

TMusGiris::TMusGiris(const FormOrigin& origin, const QString& bordro)
    : TFormChild(origin),
      kind_(origin.modul == kCustomerNotes ? kCustomerNotes : kCustomerCheques),
      table_(PaperTable(kind_)),
      open_with_(bordro) {}

TMusGiris::TMusGiris(const FormOrigin& origin, const Collection& collection) : TMusGiris(origin, QString()) {
  collection_ = collection;
  // The collection's own window, sizeable, in the middle of the screen over the collection form.
  SetDialogStyle({.screen_centre = true});
}

QString TahsilCekSenetGirisi(int module, const QString& giver, const QString& project,
                             const QString& representative, TBasGFrmDM* owner) {
  // The main-menu module binds the form's records to their keys (F5 saves the paper).
  std::unique_ptr<TBasGFrmDM> own_module;
  if (!owner) owner = TKavrelMainFormDispatcher::GetBasGFrm();
  if (!owner) owner = (own_module = std::make_unique<TBasGFrmDM>(module, false)).get();
  TMusGiris form({.modul = module, .program = kPaperEntryProgram, .owner = owner, .text_modul = module},
                 TMusGiris::Collection{giver, project, representative});
  form.ShowModal();
  return form.CollectedPaper();
}

QString TMusGiris::Text(int number) const { return GetModulMessageText(number, kind_); }

void TMusGiris::BuildScreen() {
  // The program's title in the menu takes the place of the screen's own.
  if (!collection_)
    SetCaption(GetProgramAdi(kind_, kPaperEntryProgram));
  else
    SetCaption(kind_ == kCustomerCheques ? Text(kCollectionCaption)
                                         : GetMessageText(kCollectionNotesCaption));
  try {
    const PaperNumbers numbers = CekSenNoBilgiOku(kind_);
    num_ = numbers.paper;
    alb_ = numbers.entry_bordro;
  } catch (const std::exception&) {
    // The form opens; a paper cannot be saved without a series.
  }
  SetUpDataSet();
  const bool cheques = kind_ == kCustomerCheques;
  GridColumns columns{
      {"SC_NO", Text(531)},      {"SC_ALB_NO", Text(606)},        {"SC_GIRTRH", Text(564)},
      {"SC_VERENK", Text(565)},  {"VADETRH", Text(568)},          {"SC_ODETRH", Text(569)},
      {"SC_YERI", Text(516)},    {"TUTAR", Text(544), kdstTutar}, {"AS_C", Text(566)},
      {"SC_ABORCLU", Text(536)}, {"YEDEK6", Text(556)},           {"YERI", Text(cheques ? 539 : 540)}};
  if (cheques) {
    columns.push_back({"C_NUMARA", Text(213)});
    columns.push_back({"CEKSERI", Text(214)});
  }
  if (GV().Doviz_Takibi && !GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("SADECE_TL")) {
    columns.push_back({"DOVTIP", Text(219)});
    columns.push_back({"DOVTUT", Text(220), kdstDovTutar});
  }
  SetContent(
      Bound(papers_, Column{
                         PaperFields(),
                         // Side by side, so that the bordro's papers stay in sight on a laptop's screen.
                         Row{BankFields(), Descriptions(), Spacer()},
                         ShadowEdit("golge").OnEnter([this] { SaveFromLastField(); }),
                         Grid(papers_, columns).Name("CekSenet").Stretch(),
                         Totals(),
                     }));
  UseRecords(papers_);
  BuildMenu();
}

void TMusGiris::BuildMenu() {
  auto& menu = *new TPopupMenu(this, "PopupMenu1");
  const auto run = [this](void (TMusGiris::*operation)()) {
    return [this, operation] {
      const auto restore = qScopeGuard([this] {
        Session().SetKavrel_Modul(kind_);
        Session().SetKavrel_Program(kPaperEntryProgram);
      });
      (this->*operation)();
    };
  };
  QAction* bulk = menu.Add("opluekGirii1", Text(1096), run(&TMusGiris::BulkEntry));
  QAction* giver =
      menu.Add("VerenKoduDeiiklii1", kind_ == kCustomerCheques ? Text(1243) : GetMessageText(-97580),
               run(&TMusGiris::ChangeGiver));
  QAction* project =
      menu.Add("TopluProjeKoduDegisikligi", GetMessageText(-97579), run(&TMusGiris::ChangeProject));
  QAction* entry_date = menu.Add("mnGirTarihDegis", GetMessageText(-97578), run(&TMusGiris::ChangeEntryDate));
  menu.OnPopup = [=, this] {
    const bool inserting = papers_.State() == dsInsert;
    const bool locked = papers_["SC_SONDUR"].AsString() == "O" || papers_["SC_YERI"].AsString() != "P";
    const bool papers = StrToIntDef(count_->Text(), 0) > 0;
    bulk->setEnabled(papers && !inserting && !locked);
    giver->setEnabled(papers && !inserting && !giver_->Text().trimmed().isEmpty() && !locked &&
                      !integration_locked_);
    project->setEnabled(papers && GV().Proje_Uygulamasi && !locked && !integration_locked_);
    entry_date->setEnabled(!locked && !inserting);
  };
  FindComponent<TKavrelGrid2>(*this, "CekSenet")->SetPopupMenu(menu);
}

void TMusGiris::BulkEntry() {
  ::BulkEntry entry;
  if (!TopluCSGir(kind_, kPaperEntryProgram, entry)) return;
  const QString bordro = papers_["SC_ALB_NO"].AsString();
  const QString paper = papers_["SC_NO"].AsString();
  try {
    TopluKayitOlustur(kind_, paper, entry);
  } catch (const std::exception&) {
    ShowAgain(bordro, paper);
    throw;
  }
  ShowAgain(bordro, paper);
}

// The screen finds a stored paper through its bordro. A stored paper's number that the clerk types in place
// of a new one's is refused with the bordro that holds it, rather than be replaced in silence when the paper
// is saved; a proposed number that another clerk took meanwhile is not typed, and is replaced as before.
void TMusGiris::NumberLeft() {
  if (papers_.State() != dsInsert || !number_->isModified() || number_->Text().trimmed().isEmpty()) return;
  const QString paper = GetCekSenetSeri(number_->Text().trimmed(), kind_);
  const QString bordro = QueryString(TXQuery::SQLWithNoLock("SELECT SC_ALB_NO FROM " + table_) +
                                         " WHERE SC_NO = $0 AND " + Session().WhereXValue(),
                                     paper);
  if (!bordro.isEmpty()) RaiseWarning(kStoredPaper, paper, bordro);
}

void TMusGiris::ShowAgain(const QString& bordro, const QString& paper) {
  OpenBordro(bordro);
  if (papers_.State() == dsInsert) return;
  papers_.FindKey({paper});
  OldPaper();
}

// The grid stays usable under the lock: its menu still offers the bulk entry and the entry-date change.
void TMusGiris::SetIntegrationLocked(bool locked) {
  integration_locked_ = locked;
  if (QWidget* control = FindComponent<QWidget>(*this, "pnlBanka")) control->setEnabled(!locked);
  SetEditable(!locked && amount_->isEnabled());
  finish_->setEnabled(!locked);
}

void TMusGiris::GetIntegrationKey(QString& key) {
  key.clear();
  if (papers_.State() == dsInsert || papers_["GIRIS_BORDRO"].AsString() != "E") return;
  key = BordroEntegRefKey(kind_, true, papers_["SC_ALB_NO"].AsString(), papers_["SC_VERENK"].AsString());
}

// The bordro is completed again on its new giver, without asking.
void TMusGiris::ChangeGiver() {
  if (GV().Mh_Hes_Ent && !CheckFormIntegrationEntry(this, true)) return;
  const QString bordro = papers_["SC_ALB_NO"].AsString();
  const QString paper = papers_["SC_NO"].AsString();
  const QString old_code = giver_->Text().trimmed();
  TfrmKodDegis dialog(kind_, kPaperEntryProgram, old_code, u'C', papers_["DOVTIP"].AsInteger());
  if (dialog.ShowModal() != mrOk) return;
  BordroVerenKoduDegistir(kind_, bordro, old_code, dialog.NewCode(), papers_["AS_C"].AsString());
  completed_ = false;
  ShowAgain(bordro, paper);
  FinishBordro(false);
}

void TMusGiris::ChangeEntryDate() {
  TDateTime date = 0;
  if (!GirisTarihDegistir(kind_, date, false, papers_["SC_GIRTRH"].AsDateTime())) return;
  if (!AskYesNo(GetMessageText(-98972) + GetMessageText(-1427))) return;
  const QString bordro = papers_["SC_ALB_NO"].AsString();
  const QString paper = papers_["SC_NO"].AsString();
  BordroGirisTarihiDegistir(kind_, bordro, date);
  completed_ = false;
  ShowAgain(bordro, paper);
}

void TMusGiris::ChangeProject() {
  QString code;
  if (!ProjeKoduOku(code)) return;
  if (!AskYesNo(GetModulMessageText(1147, kOwnChequesTexts) + GetMessageText(-1427))) return;
  const QString bordro = papers_["SC_ALB_NO"].AsString();
  const QString paper = papers_["SC_NO"].AsString();
  BordroProjeKoduDegistir(kind_, bordro, code);
  completed_ = false;
  ShowAgain(bordro, paper);
}

Node TMusGiris::PaperFields() {
  const ParameterRow parameters = GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK);
  const bool currency_shown = GV().Doviz_Takibi && !parameters.Yes("SADECE_TL");
  std::vector<Choice> places{
      {Text(548), 'C'}, {Text(550), 'T'}, {Text(552), 'E'}, {Text(554), 'P'}, {Text(556), 'I'}};
  if (IsVersionAtLeast(9, 0, 29)) places.push_back({GetModulMessageText(kPlaceV, kChequesTexts), 'V'});
  return Fields(
             {
                 {Label(Text(531)),
                  Edit("SC_NO").Name("sc_no").Upper().As(number_).Width(15).OnExit([this] { NumberLeft(); })},
                 {Label(Text(606)), Edit("SC_ALB_NO")
                                        .Name("sc_alb_no")
                                        .Upper()
                                        .Lookup([this] { return BordroLookup(); },
                                                [this](const LookupChoice&) { BordroLeft(true); })
                                        .As(bordro_)
                                        .Width(19)
                                        .OnEnter([this] { BordroEntered(); })
                                        .OnExit([this] { BordroLeft(true); })},
                 {Label(Text(564)),
                  Date("SC_GIRTRH").Name("sc_giristrh").As(entry_date_).OnExit([this] { EntryDateLeft(); })},
                 {Label(Text(565)), Edit("SC_VERENK")
                                        .Name("sc_verenk")
                                        .As(giver_)
                                        .Width(15)
                                        .Lookup(kAccounts, [this](const LookupChoice&) { GiverLeft(true); })
                                        .OnExit([this] { GiverLeft(true); })
                                        .Beside(Description("sc_verenk_ad").As(giver_name_).Width(40))},
                 {Label(Text(566)), Radio("AS_C", {{-97577, 'A'}, {-97576, 'C'}})
                                        .Name("as_c")
                                        .As(as_c_)
                                        .Columns(2)
                                        .OnClick([this] { AsCClicked(); })},
                 {Label(-97575), Description("ciro_eden").As(endorser_).Width(40)},
                 {Label(Text(536)),
                  Edit("SC_ABORCLU")
                      .Name("sc_aborclu")
                      .As(debtor_)
                      .Width(40)
                      .Lookup(kAccounts,
                              [this](const LookupChoice& choice) { papers_["SC_ABORCLU"] = choice[1]; })
                      .OnExit([this] { DebtorLeft(); })},
                 {Label(-97574), Edit("ASILBORCLUVERGI_NUMARASI")
                                     .Name("ABorcluVERGI_DNo")
                                     .Width(15)
                                     .With([](TCustomEdit& edit) { DigitsOnly(edit); })
                                     .OnExit([this] { DebtorLeft(); })},
                 {Label(-97573), Edit("ASILBORCLUTCKIMLIKNO")
                                     .Name("ABorcluTCKIMLIK1")
                                     .Width(11)
                                     .With([](TCustomEdit& edit) { DigitsOnly(edit); })
                                     .OnExit([this] { DebtorLeft(); })},
                 {Label(Text(568)), Date("VADETRH")
                                        .Name("vadetrh")
                                        .As(due_)
                                        .OnEnter([this] { DueDateEntered(); })
                                        .OnExit([this] { DueDateLeft(); })},
                 {Label(Text(569)), Date("SC_ODETRH").Name("sc_odetrh").As(payment_date_)},
                 {Label(Text(516)),
                  Radio("SC_YERI", places).Name("sc_yeri").As(place_).Columns(places.size() > 5 ? 3 : 5)},
                 {Label(Text(544)), Number("TUTAR", kdstTutar)
                                        .Name("tutar")
                                        .As(amount_)
                                        .OnEnter([this] { ReadCurrency(); })
                                        .OnExit([this] { AmountLeft(); })},
                 {Label(Text(219)), Integer("DOVTIP").Name("dovtip").ReadOnly().Visible(currency_shown)},
                 {Label(Text(220)),
                  Number("DOVTUT", kdstDovTutar).Name("Dovtut").ReadOnly().Visible(currency_shown)},
                 {Label(-97572),
                  Number("KURFARKI", kdstTutar).Name("kurfarki").ReadOnly().Visible(currency_shown)},
                 {Label(-4257), Edit("PLASIYER_KODU")
                                    .Width(8)
                                    .Lookup(kRepresentatives)
                                    .Enabled(GV().Plasiyer_Var)
                                    .OnEnter([this] { RepresentativeEntered(); })
                                    .OnExit([this] { RepresentativeLeft(); })
                                    .Beside(Description("scr_plasiyer_kodu").As(representative_).Width(20))},
                 {Label(-1851), Edit("PROJE_KODU")
                                    .Name("proje_kodu")
                                    .Width(15)
                                    .Lookup(kProjects)
                                    .Enabled(Session().Proje_Uygulamasi)
                                    .OnExit([this] { ProjectLeft(); })},
                 {Label(-97571),
                  Edit("RAP_KOD").Name("rap_kod").Width(8).Enabled(!parameters.Yes("SC_CARIDETAY"))},
                 {Label(-97570), Edit("RAPOR_KODU").Name("rapor_kodu").Width(8)},
                 {Label(-97569), Edit("REFKOD")
                                     .Name("ref_kodu")
                                     .As(reference_)
                                     .Width(15)
                                     .Lookup(kReferences)
                                     .Enabled(false)
                                     .OnExit([this] { ReferenceCodeLeft(); })},
                 {Label(-97568), Row{Description("edtSonIslem").As(last_operation_).Width(30),
                                     Description("edtsonIslemTrh").As(last_operation_date_).Width(10)}},
             })
      .Columns(2);
}

Node TMusGiris::BankFields() {
  const bool cheques = kind_ == kCustomerCheques;
  return Fields({
                    {Label(Text(cheques ? 539 : 540)),
                     Edit("YERI").Name("Yeri").Width(30).Lookup(
                         kBankBranches, [this](const LookupChoice& choice) { BankChosen(choice, true); },
                         "BankaRehber")},
                    {Label(-97567),
                     Edit("CEK_SUBE")
                         .Name("cekSube")
                         .Width(30)
                         .Lookup([this] { return BranchLookup(); },
                                 [this](const LookupChoice& choice) { BankChosen(choice, false); },
                                 "SubeRehber")},
                    {Label(-97566), Edit("CEK_IL").Name("cekIl").Width(20)},
                    {Label(-97565), Edit("CEK_ILCE").Name("cekIlce").Width(20)},
                    {Label(Text(213)), Edit("C_NUMARA").Name("c_numara").Width(20).Visible(cheques)},
                    {Label(Text(214)), Edit("CEKSERI").Name("cekseri").Width(20).Visible(cheques).OnExit(
                                           [this] { SerialLeft(); })},
                    {Label("IBAN"), IBANEdit("IBANNO").Name("nedtIBAN").Width(34).Visible(cheques)},
                })
      .Columns(2)
      .Name("pnlBanka");
}

// Shown only where the kind's parameters ask for them.
Node TMusGiris::Descriptions() {
  const bool shown = GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("YEDEK4");
  return Fields({
                    {Label(-97564), Edit("ACIKLAMA1").Name("aciklama1").Width(30)},
                    {Label(-97563), Edit("ACIKLAMA2").Name("aciklama2").Width(30)},
                    {Label(-97562), Edit("ACIKLAMA3").Name("aciklama3").Width(30)},
                })
      .Name("pnlAciklama")
      .Visible(shown);
}

Node TMusGiris::Totals() {
  return Row{
      Fields(
          {
              {Label(GetModulMessageText(603, kChequesTexts)), Integer("Panel1").ReadOnly().As(count_)},
              {Label(GetModulMessageText(604, kChequesTexts)),
               Number("Panel3", kdstTutar).ReadOnly().As(total_)},
              {Label(GetModulMessageText(1205, kChequesTexts)),
               Integer("Panel5").ReadOnly().As(average_days_)},
              {Label(GetModulMessageText(1206, kChequesTexts)), Edit("Panel7").ReadOnly().As(average_due_)},
              {Label(GetModulMessageText(1120, kChequesTexts)),
               Number("Panel9", kdstTutar).ReadOnly().As(balance_)},
              {Label(GetModulMessageText(1439, kChequesTexts)), Integer("Panel2_1").ReadOnly().As(currency_)},
              {Label(GetModulMessageText(1440, kChequesTexts)),
               Number("Panel2_3", kdstDovTutar).ReadOnly().As(currency_total_)},
          })
          .Columns(4)
          .Unbound(),
      Spacer(),
      Button("BordroTamamla", -97561).OnClick([this] { FinishBordro(true); }).As(finish_),
  };
}

void TMusGiris::SetUpDataSet() {
  papers_.setObjectName("giriz_input");
  papers_.SetTable(table_, {"SC_NO"});
  papers_.OprTableName = "TBL" + table_;
  papers_.BeforeInsert = [this] { PaperToBeInserted(); };
  papers_.AfterInsert = [this] { NewPaper(); };
  papers_.BeforeCancel = [this] { cancelled_bordro_ = papers_["SC_ALB_NO"].AsString(); };
  papers_.AfterCancel = [this] { ShowLastPaper(cancelled_bordro_); };
  papers_.BeforePost = [this] { CheckPaper(); };
  papers_.AroundPost = [this](const auto& write) { StorePaper(write); };
  papers_.AfterPost = [this] { PaperSaved(); };
  papers_.BeforeDelete = [this] { CheckDelete(); };
  papers_.AroundDelete = [this](const auto& write) { DeletePaper(write); };
  papers_.AfterDelete = [this] { PaperDeleted(); };
  papers_.Source().OnDataChange = [this](const TField* field) {
    if (!field) ++rows_shown_;
    if (!field && papers_.State() == dsBrowse) OldPaper();
  };
}

void TMusGiris::OpenBordro(const QString& bordro) {
  papers_.Close();
  papers_.SetSQL("SELECT * FROM " + table_ + " WHERE " + Session().WhereXValue() + " AND SC_ALB_NO = " +
                 SQLQuotedStr(bordro) + " AND GIRILDIGIYER = 2 ORDER BY SC_ALB_NO, SC_NO");
  papers_.Open();
  if (papers_.IsEmpty()) InsertPaper();
}

// A new paper begun on a saved one takes that paper's values, and the clerk is told so; after a save it takes
// those of the paper just saved, and on a bordro opened or extended those of its last paper. A new paper that
// the form begins itself on a bordro completed or cancelled takes only what the form gives it.
void TMusGiris::PaperToBeInserted() {
  carry_warning_ = false;
  const bool remembered = std::exchange(values_remembered_, false);
  if (own_insert_ || papers_.State() != dsBrowse) return;
  if (!remembered) {
    if (papers_.IsEmpty()) return;
    RememberValues(papers_);
  }
  carry_warning_ = !collection_.has_value();
}

void TMusGiris::InsertPaper() {
  const QScopedValueRollback own(own_insert_, true);
  papers_.Insert();
}

// A new paper given up shows the bordro's last one, else the last of the bordros before it.
void TMusGiris::ShowLastPaper(const QString& bordro) {
  const QString where = " WHERE GIRILDIGIYER = 2 AND " + Session().WhereXValue();
  QString last = QueryString("SELECT MAX(SC_NO) FROM " + table_ + where + " AND SC_ALB_NO = $0", bordro);
  if (last.isEmpty()) {
    const QString before =
        QueryString("SELECT MAX(SC_ALB_NO) FROM " + table_ + where + " AND SC_ALB_NO < $0", bordro);
    if (before.isEmpty()) return;
    OpenBordro(before);
    last = QueryString("SELECT MAX(SC_NO) FROM " + table_ + where + " AND SC_ALB_NO = $0", before);
  }
  papers_.FindKey({last});
  OldPaper();
}

void TMusGiris::DoShow() {
  TFormChild::DoShow();
  if (!open_with_.isEmpty() && BordroHasPapers(kind_, open_with_)) {
    first_of_bordro_ = false;
    old_bordro_ = open_with_;
    ExtendBordro(open_with_);
  } else {
    OpenBordro(open_with_.isEmpty() ? alb_ : open_with_);
  }
  if (!open_with_.isEmpty()) CallLater([this] { SetFocus(entry_date_); });
}

void TMusGiris::Activate() {
  Session().SetKavrel_Modul(kind_);
  Session().SetKavrel_Program(kPaperEntryProgram);
  TFormChild::Activate();
}

// A paper takes the next number, and the values of the paper before it on the same bordro.
void TMusGiris::NewPaper() {
  papers_["SUBE_KODU"] = GV().Kavrel_Sube();
  try {
    const PaperNumbers numbers = CekSenNoBilgiOku(kind_);
    num_ = numbers.paper;
    alb_ = numbers.entry_bordro;
  } catch (const std::exception&) {
    // Saving the paper tells the user.
  }
  papers_["SC_NO"] = num_;
  haracikokundu = false;
  agreement_giver_.clear();
  entry_date_->setEnabled(true);
  giver_->setEnabled(true);
  if (!carried_.bordro.isEmpty()) {
    if (std::exchange(carry_warning_, false)) ShowInfo(Text(kValuesCarried));
    papers_["SC_ALB_NO"] = carried_.bordro;
    proposed_bordro_ = carried_.bordro;
    papers_["SC_VERENK"] = carried_.giver;
    giver_->setEnabled(false);
    papers_["RAPOR_KODU"] = carried_.report_code;
    papers_["RAP_KOD"] = carried_.account_report_code;
    papers_["YERI"] = carried_.bank;
    papers_["CEK_SUBE"] = carried_.branch;
    papers_["CEK_IL"] = carried_.city;
    papers_["CEK_ILCE"] = carried_.district;
    papers_["C_NUMARA"] = carried_.account_number;
    papers_["IBANNO"] = carried_.iban;
    papers_["CEKSERI"] = carried_.serial;
    papers_["PROJE_KODU"] = carried_.project;
    papers_["SC_GIRTRH"].SetAsDateTime(carried_.entry_date);
    entry_date_->setEnabled(false);
    if (AgreementsOnPapers(kind_) && BaglantiNo == 0 && !carried_.giver.isEmpty()) {
      QString giver = carried_.giver, name;
      ChooseAgreement(giver, name);
    }
    ShowGiver(papers_["SC_VERENK"].AsString());
  } else {
    if (!old_bordro_.isEmpty() && alb_ != old_bordro_) alb_ = old_bordro_;
    papers_["SC_ALB_NO"] = alb_;
    proposed_bordro_ = alb_;
    papers_["SC_GIRTRH"].SetAsDateTime(DefaultEntryDate());
    ShowGiver({});
  }
  if (collection_) {
    papers_["SC_VERENK"] = collection_->giver;
    papers_["PLASIYER_KODU"] = collection_->representative;
    papers_["PROJE_KODU"] = collection_->project;
    giver_->setEnabled(false);
    ShowGiver(collection_->giver);
  }
  papers_["AS_C"] = QString("A");
  papers_["SC_ABORCLU"] = giver_name_->Text();
  papers_["SC_YERI"] = QString("P");
  papers_["GIRILDIGIYER"] = kEnteredHere;
  papers_["SC_SONDUR"] = QString("B");
  papers_["DOVTIP"] = 0;
  SetEditable(true);
  place_->setEnabled(false);
  last_operation_->Clear();
  last_operation_date_->Clear();
  ApplyAsC();
  ApplyReferenceCode(papers_["SC_VERENK"].AsString());
  ShowTotals();
  if (carried_.bordro.isEmpty() && old_bordro_.isEmpty() && !collection_)
    CallLater([this] { SetFocus(bordro_); });
}

// A saved paper can be changed while it lies in the portfolio and no collection took it.
void TMusGiris::OldPaper() {
  entry_date_->setEnabled(false);
  giver_->setEnabled(false);
  place_->setEnabled(false);
  ShowTotals();
  const QString number = papers_["SC_NO"].AsString();
  const bool editable = papers_["SC_SONDUR"].AsString() != "O" && papers_["SC_YERI"].AsString() == "P" &&
                        !LinkedToCollection(kind_, number);
  SetEditable(editable);
  if (editable) amount_->setEnabled(papers_["YEDEK3"].AsFloat() <= 0);
  ShowGiver(papers_["SC_VERENK"].AsString());
  ApplyAsC();
  ApplyReferenceCode(editable ? papers_["SC_VERENK"].AsString() : QString());
  if (!number.isEmpty()) {
    const TSonIslem last = CekSenetSonIslem(number, LogKind(kind_));
    last_operation_->SetText(last.SonIslemAcik);
    last_operation_date_->SetText(last.SonIslemTip == 0 ? QString() : last.SonIslemTrh);
  }
}

void TMusGiris::SetEditable(bool editable) {
  for (const char* name : {"rapor_kodu", "tutar", "vadetrh", "sc_odetrh", "as_c", "Yeri", "cekSube", "cekIl",
                           "cekIlce", "c_numara", "cekseri", "nedtIBAN"})
    if (QWidget* control = FindComponent<QWidget>(*this, name)) control->setEnabled(editable);
  if (QWidget* code = FindComponent<QWidget>(*this, "rap_kod"))
    code->setEnabled(editable &&
                     !GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("SC_CARIDETAY"));
  if (QWidget* project = FindComponent<QWidget>(*this, "proje_kodu"))
    project->setEnabled(editable && Session().Proje_Uygulamasi);
  if (QWidget* representative = FindComponent<QWidget>(*this, "PLASIYER_KODU"))
    representative->setEnabled(editable && GV().Plasiyer_Var);
  debtor_->setEnabled(editable && papers_["AS_C"].AsString() == "C");
}

void TMusGiris::ShowTotals() {
  const BordroSummary summary = ReadBordroSummary(kind_, papers_["SC_ALB_NO"].AsString());
  count_->SetText(QString::number(summary.count));
  total_->SetText(FloatToStrDec(2, false, summary.amount));
  average_days_->SetText(QString::number(summary.average_days));
  average_due_->SetText(DateToStr(summary.average_due));
  currency_->SetText(QString::number(summary.currency));
  currency_total_->SetText(FloatToStrDec(2, false, summary.currency_amount));
}

void TMusGiris::ShowGiver(const QString& account) {
  QString name;
  if (account.isEmpty() || !CariIsimGetir(account, name)) {
    giver_name_->Clear();
    balance_->Clear();
    return;
  }
  giver_name_->SetText(name);
  TXQuery totals("SELECT CM_BORCT, CM_ALACT FROM CASABIT WHERE CARI_KOD = $0", account);
  balance_->SetText(FloatToStrDec(2, false, totals["CM_BORCT"].AsFloat() - totals["CM_ALACT"].AsFloat()));
}

void TMusGiris::ApplyAsC() {
  const bool endorsed = papers_["AS_C"].AsString() == "C";
  endorser_->SetText(endorsed ? giver_name_->Text() : "  ---");
  const bool editable = amount_->isEnabled();
  debtor_->setEnabled(endorsed && editable);
  for (const char* name : {"ABorcluVERGI_DNo", "ABorcluTCKIMLIK1"})
    if (QWidget* control = FindComponent<QWidget>(*this, name)) control->setEnabled(endorsed && editable);
}

void TMusGiris::AsCClicked() {
  if (papers_["AS_C"].AsString().isEmpty()) RaiseWarning(Text(kRequired));
  papers_["SC_ABORCLU"] = papers_["AS_C"].AsString() == "C" ? QString() : giver_name_->Text();
  ApplyAsC();
}

void TMusGiris::GiverLeft(bool by_user) {
  QString account = giver_->Text().trimmed();
  balance_->Clear();
  // Leaving the giver again, as after the agreement list closes, keeps the agreement that was chosen.
  const bool offer = by_user && account != agreement_giver_;
  if (offer) BaglantiNo = 0;
  if (account.isEmpty()) RaiseWarning(Text(kRequired));
  QString name;
  CheckGiver(account, name);
  if (IsVersionAtLeast(9, 0, 40) && GetCachedQuery(PRM_CARI).Yes("DOVCARI_BELGEDE") &&
      papers_["DOVTIP"].AsInteger() > 0 &&
      QueryString("SELECT DOVIZLIMI FROM CASABIT WHERE CARI_KOD = $0", account) != "E")
    RaiseWarning(GetMessageText(-98929));
  TXQuery main_account;
  if (CariAltKoddanCariBul(main_account, account)) RaiseWarning(GetModulMessageText(2020, 1));
  if (offer) ChooseAgreement(account, name);
  ShowGiver(account);
  // The account's reference project comes along, where projects are in use.
  if (Session().Proje_Uygulamasi && papers_.State() != dsBrowse)
    if (const std::optional<RefProje> ref = GetRefProje({}, {}, account))
      papers_["PROJE_KODU"] = ref->proje_kodu;
  if (papers_.State() != dsBrowse && papers_["AS_C"].AsString() != "C") papers_["SC_ABORCLU"] = name;
  if (!by_user) return;
  if (kind_ == kCustomerCheques && GetCachedQuery(PRM_MCEK).Yes("KARS_CEK") &&
      QueryExists("SELECT 1 FROM MCEK WHERE SC_VERENK = $0 AND SC_SONDUR = 'P'", account))
    ShowError(GetModulMessageText(1078, kCustomerCheques));
  if (Blacklisted("ISIM", name)) ShowError(Text(kBlacklisted));
  ApplyReferenceCode(account);
}

void TMusGiris::CheckGiver(const QString& account, QString& name) {
  if (!CariIsimGetir(account, name)) RaiseWarning(Text(kUnknown));
  if (IsCariKilitli(account, kind_, kPaperEntryProgram, false))
    RaiseWarning(account + "\n" + GetMessageText(kLockedAccount));
}

// An agreement of another account (the giver's main account) makes that account the giver.
void TMusGiris::ChooseAgreement(QString& account, QString& name) {
  agreement_giver_ = account;
  TBaglantiYapi agreement;
  if (!SalesAgreementChoice()(account, false, agreement)) return;
  const QString owner = agreement.CariKod.trimmed();
  if (!owner.isEmpty() && owner != account) {
    CheckGiver(owner, name);
    account = owner;
    papers_["SC_VERENK"] = owner;
  }
  agreement_giver_ = account;
  BaglantiNo = agreement.BaglantiNo;
}

// A reference code is asked for only of givers whose accounting class needs one.
void TMusGiris::ApplyReferenceCode(const QString& account) {
  bool needed = false;
  const ParameterRow accounting = GetCachedQuery(PRM_MUHASEBE);
  if (!account.isEmpty() && accounting.Has("REF") && accounting.Text("REF") == "E") {
    QString classes;
    for (const char* column : {"CREF1", "CREF2", "CREF3", "CREF4", "CREF5"})
      if (accounting.Has(column)) classes += accounting.Text(column).trimmed();
    const QString block =
        QueryString(
            "SELECT M.HS_BLKZ FROM MUPLAN M, CASABIT C WHERE M.HESAP_KODU = C.M_KOD AND C.CARI_KOD = $0",
            account)
            .trimmed();
    needed = !block.isEmpty() && classes.contains(block);
  }
  reference_->setEnabled(needed);
}

LookupRequest TMusGiris::BordroLookup() const {
  return {table_ + "EKRBORDRO",
          {{"SC_ALB_NO", Text(606)},
           {"CLC_SC_VERENISIM", Text(605)},
           {"SC_VERENK", Text(565)},
           {"SC_GIRTRH", Text(564)}},
          Text(606),
          "SUBE_KODU = " + QString::number(GV().Kavrel_Sube())};
}

LookupRequest TMusGiris::BranchLookup() const {
  const QString bank = papers_["YERI"].AsString().section('/', 0, 0).trimmed();
  return bank.isEmpty() ? kBankBranches : kBankBranches.Where("BANKAKODU = " + SQLQuotedStr(bank));
}

// A bank's branch fills the bank, the branch and its city.
void TMusGiris::BankChosen(const LookupChoice& choice, bool bank) {
  if (bank || papers_["YERI"].AsString().trimmed().isEmpty()) papers_["YERI"] = choice[0] + "/" + choice[1];
  papers_["CEK_SUBE"] = choice[2] + "/" + choice[3];
  if (IsVersionAtLeast(9, 0, 17) || !bank) papers_["CEK_IL"] = choice[5];
}

// Papers are not taken from those on the blacklist.
bool TMusGiris::Blacklisted(const QString& column, const QString& value) const {
  return !value.trimmed().isEmpty() &&
         QueryExists("SELECT 1 FROM KARALISTE WHERE " + column + " = $0", value.trimmed());
}

void TMusGiris::DebtorLeft() {
  const auto text = [this](const char* name) {
    return FindComponent<TCustomEdit>(*this, name)->Text().trimmed();
  };
  if (Blacklisted("TCKIMLIKNO", text("ABorcluTCKIMLIK1")) ||
      Blacklisted("VERGI_NUMARASI", text("ABorcluVERGI_DNo")))
    return ShowError(Text(kBlacklisted));
  const QString debtor = debtor_->Text().trimmed();
  QString name;
  if (!debtor.isEmpty() && CariIsimGetir(debtor, name)) {
    if (IsCariKilitli(debtor, kind_, kPaperEntryProgram, false))
      RaiseWarning(debtor + "\n" + GetMessageText(kLockedAccount));
    papers_["SC_ABORCLU"] = name;
  } else if (papers_["AS_C"].AsString() == "C" && Blacklisted("ISIM", debtor)) {
    ShowError(Text(kBlacklisted));
  }
}

void TMusGiris::RepresentativeEntered() {
  if (!papers_["PLASIYER_KODU"].AsString().trimmed().isEmpty() || papers_.State() == dsBrowse) return;
  papers_["PLASIYER_KODU"] =
      QueryString("SELECT PLASIYER_KODU FROM CASABIT WHERE CARI_KOD = $0", papers_["SC_VERENK"].AsString());
}

void TMusGiris::RepresentativeLeft() {
  const QString code = FindComponent<TCustomEdit>(*this, "PLASIYER_KODU")->Text().trimmed();
  representative_->Clear();
  if (code.isEmpty()) return;
  QString description;
  if (!PlasiyerAciklamaGetir(code, description)) RaiseWarning(Text(kUnknown));
  representative_->SetText(description);
}

// A refused project or amount keeps the focus and says why.
void TMusGiris::ProjectLeft() {
  const QString project = papers_["PROJE_KODU"].AsString().trimmed();
  if (project.isEmpty()) RaiseWarning(Text(kRequired));
  if (!QueryExists("SELECT 1 FROM PROJE WHERE PROJE_KODU = $0 AND TUR = 'M'", project))
    RaiseWarning(kNoSuchProject, project);
}

// A class that needs a reference code takes a known one.
void TMusGiris::ReferenceCodeLeft() {
  const QString code = papers_["REFKOD"].AsString().trimmed();
  if (code.isEmpty()) RaiseWarning(kReferenceNeeded);
  if (!QueryExists("SELECT 1 FROM MUHAREF WHERE GRUP_KOD = $0", code)) RaiseWarning(kNoSuchReference, code);
}

void TMusGiris::BordroEntered() {
  bordro_on_enter_ = bordro_->Text().trimmed();
  bordro_entered_on_ = rows_shown_;
}

// A close given up puts back the bordro number that the paper had when the user entered the field. Once
// another paper or bordro is shown, that number is an older bordro's, and the paper keeps its own.
void TMusGiris::RestoreBordroNumber() {
  bordro_->DataLink().Reset();
  if (bordro_entered_on_ != rows_shown_ || bordro_on_enter_.isEmpty() || papers_.State() == dsBrowse) return;
  if (papers_["SC_ALB_NO"].AsString().trimmed() != bordro_on_enter_) papers_["SC_ALB_NO"] = bordro_on_enter_;
}

void TMusGiris::BordroLeft(bool by_user) {
  QString bordro = bordro_->Text().trimmed();
  if (bordro.isEmpty()) RaiseWarning(Text(kRequired));
  bordro = GetCekSenetSeri(bordro, kind_);
  if (bordro_->Text() != bordro) papers_["SC_ALB_NO"] = bordro;
  const bool changed = papers_.State() == dsInsert || bordro != papers_["SC_ALB_NO"].OldValue().toString();
  if (changed && BordroEnteredElsewhere(kind_, bordro)) {
    papers_["SC_ALB_NO"] = bordro_on_enter_;
    RaiseWarning(Text(kEnteredElsewhere));
  }
  // The number proposed to a new bordro that another clerk has taken meanwhile is not theirs to extend: the
  // paper draws a bordro number of its own when it is saved.
  const bool taken_meanwhile = papers_.State() == dsInsert && first_of_bordro_ && bordro == proposed_bordro_;
  const bool extended = !taken_meanwhile && BordroHasPapers(kind_, bordro);
  // Under workplaces a bordro whose papers another workplace keeps waiting for approval is not taken here.
  if (by_user && !extended && !taken_meanwhile && Session().WorkPlaceVarMi && BordroAwaitsApproval(bordro))
    RaiseWarning(GetModulMessageText(kAwaitsApproval, kAdviceTexts));
  if (by_user && extended) ReadMovementDescriptionsOnce(bordro);
  if ((by_user || !changed) && !extended && bordro > alb_ && bordro > carried_.bordro)
    RaiseWarning(Text(kBordroBeyondSeries));
  if (!by_user || !extended || (bordro == bordro_on_enter_ && !first_of_bordro_)) return;
  // The papers of an existing bordro are shown, and the next paper is added to it.
  first_of_bordro_ = false;
  old_bordro_ = bordro;
  ExtendBordro(bordro);
}

bool TMusGiris::BordroAwaitsApproval(const QString& bordro) const {
  TXQuery papers(TXQuery::SQLWithNoLock("SELECT ONAYTIPI FROM TBL" + table_) + " WHERE SC_ALB_NO = $0",
                 bordro);
  for (const auto& row : papers) {
    const QString type = row.Field(0).AsString().trimmed();
    if (!type.isEmpty() && !type.startsWith(u'A')) return true;
  }
  return false;
}

// The next paper of a bordro that has papers is begun on its last paper, as one begun on a saved paper is.
void TMusGiris::ExtendBordro(const QString& bordro) {
  TXQuery last(TXQuery::SQLWithNoLock("SELECT * FROM " + table_) + " WHERE SC_ALB_NO = $0 AND " +
                   Session().WhereXValue() + " ORDER BY SC_NO DESC",
               bordro);
  if (papers_.State() == dsInsert) papers_.Cancel();
  RememberValues(last);
  carried_.bordro = bordro;
  values_remembered_ = true;
  OpenBordro(bordro);
  if (papers_.State() != dsInsert) InsertPaper();
}

void TMusGiris::EntryDateLeft() {
  if (EarlierThan1900(papers_["SC_GIRTRH"].AsDateTime())) RaiseWarning(Text(kRequired));
}

void TMusGiris::DueDateEntered() {
  due_on_enter_ = due_->Text();
  if (GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("SC_CARIDETAY"))
    EditMovementDescription();
}

// A bordro completed with a movement a paper writes each paper's description; the user may change it
// while he enters the paper.
void TMusGiris::EditMovementDescription() {
  const QString paper = papers_["SC_NO"].AsString();
  const QString before =
      HasMovementDescription(HarAcikList, paper)
          ? MovementDescription(HarAcikList, paper)
          : CekSenetStandartAciklama(kind_ == kCustomerNotes ? kNotesStandardText : kChequesStandardText);
  HarAciklama = before;
  HareketAciklamaOku(HarAciklama);
  if (HarAciklama == before) return;
  SetMovementDescription(HarAcikList, paper, HarAciklama);
  AciklamaDegistiMi = true;
}

// The descriptions that an extended bordro's movements carry; those the user changed stay.
void TMusGiris::ReadMovementDescriptionsOnce(const QString& bordro) {
  if (haracikokundu || !GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("SC_CARIDETAY"))
    return;
  haracikokundu = true;
  for (const QString& entry : ReadMovementDescriptions(kind_, bordro)) {
    if (!HasMovementDescription(HarAcikList, entry.section('=', 0, 0))) HarAcikList << entry;
  }
}

void TMusGiris::DueDateLeft() {
  const TDateTime due = papers_["VADETRH"].AsDateTime();
  if (EarlierThan1900(due)) RaiseWarning(Text(kRequired));
  if (due_->Text() != due_on_enter_ || papers_["SC_ODETRH"].IsNull()) papers_["SC_ODETRH"].SetAsDateTime(due);
  if (!GetPrgParamBool("CEKSENET", "GIRIS_VADEDEN_BUYUK") && due < papers_["SC_GIRTRH"].AsDateTime()) {
    ShowMesaj(Text(kDueBeforeEntry), mkError);
    due_on_enter_ = due_->Text();
    SetFocus(due_);
  }
}

// A paper in a currency takes its amount from the currency dialog.
void TMusGiris::ReadCurrency() {
  if (!GV().Doviz_Takibi || GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("SADECE_TL") ||
      !amount_->isEnabled())
    return;
  const QString giver = papers_["SC_VERENK"].AsString();
  const TXQuery account("SELECT DOVIZ_TIPI, DOVIZLIMI FROM CASABIT WHERE CARI_KOD = $0", giver);
  int currency = papers_["DOVTIP"].AsInteger();
  if (currency < 1 || papers_.State() == dsInsert) currency = account["DOVIZ_TIPI"].AsInteger();
  const bool changeable = !(IsVersionAtLeast(9, 0, 40) && GetCachedQuery(PRM_CARI).Yes("DOVCARI_BELGEDE")) ||
                          account["DOVIZLIMI"].AsString() == "E";
  // A local-money giver whose papers may take no other currency: the dialog could only hand back local money.
  if (currency < 1 && !changeable) return;
  double currency_amount = papers_["DOVTUT"].AsFloat();
  double local_amount = papers_["TUTAR"].AsFloat();
  DovizBilgisiOku(currency, currency_amount, local_amount, changeable, papers_["SC_GIRTRH"].AsDateTime(),
                  giver);
  if (currency_amount <= 0) currency = 0;
  if (local_amount != 0) papers_["TUTAR"] = local_amount;
  papers_["DOVTIP"] = currency;
  papers_["DOVTUT"] = currency_amount;
}

void TMusGiris::AmountLeft() {
  if (papers_["TUTAR"].AsFloat() <= 0) RaiseWarning(kAmountAboveZero);
}

void TMusGiris::SerialLeft() {
  const QString serial = papers_["CEKSERI"].AsString().trimmed();
  if (serial.isEmpty()) return;
  if (QueryExists(TXQuery::SQLWithNoLock("SELECT 1 FROM " + table_) +
                      " WHERE CEKSERI = $0 AND SC_NO <> $1 AND " + Session().WhereXValue(),
                  serial, papers_["SC_NO"].AsString()))
    ShowMesaj(GetMessageText(kind_ == kCustomerCheques ? kSerialUsedOnCheque : kSerialUsedOnNote), mkError);
}

// The checks in the order of the fields; each shows its refusal and keeps the focus there.
void TMusGiris::CheckPaper() {
  const auto check = [](TCustomEdit* control, const std::function<void()>& test) {
    if (!control->isEnabled()) return;
    try {
      test();
    } catch (...) {
      SetFocus(control);
      throw;
    }
  };
  check(bordro_, [this] { BordroLeft(false); });
  check(entry_date_, [this] { EntryDateLeft(); });
  check(giver_, [this] { GiverLeft(false); });
  if (papers_["AS_C"].AsString().isEmpty()) {
    papers_["AS_C"] = QString("A");
    RaiseWarning(Text(kRequired));
  }
  check(due_, [this] {
    if (EarlierThan1900(papers_["VADETRH"].AsDateTime())) RaiseWarning(Text(kRequired));
  });
  check(FindComponent<TCustomEdit>(*this, "PLASIYER_KODU"), [this] { RepresentativeLeft(); });
  check(amount_, [this] { AmountLeft(); });
  if (Session().Proje_Uygulamasi && papers_["PROJE_KODU"].AsString().trimmed().isEmpty()) {
    SetFocus(FindComponent<TCustomEdit>(*this, "proje_kodu"));
    RaiseWarning(Text(kRequired));
  }
  check(reference_, [this] {
    if (papers_["REFKOD"].AsString().trimmed().isEmpty()) RaiseWarning(kReferenceNeeded);
  });
  const QString paper = PadLeft(papers_["SC_NO"].AsString().trimmed(), kPaperNumberLength, '0');
  const QString bordro = PadLeft(papers_["SC_ALB_NO"].AsString().trimmed(), kPaperNumberLength, '0');
  papers_["SC_NO"] = paper;
  papers_["SC_ALB_NO"] = bordro;
  if (papers_.State() == dsInsert) {
    const QString series = CekSenSeriOku(kind_);
    // A number outside the kind's series would never be drawn from its number table: the clerk is told why.
    if (!paper.startsWith(series)) {
      SetFocus(number_);
      RaiseWarning(kOutsideTheSeries, series);
    }
    if (!bordro.startsWith(series)) {
      SetFocus(bordro_);
      RaiseWarning(kOutsideTheSeries, series);
    }
  }
  papers_["UPDATE_KODU"] = QString("X");
}

// The numbers are drawn under the number table's lock in the paper's own transaction, so that two clerks
// never take one number, and a paper that is not saved gives its number back.
void TMusGiris::StorePaper(const TDataSet::Event& write_row) {
  warning_.clear();
  const QString typed = papers_["SC_NO"].AsString();
  Transaction transaction;
  if (papers_.State() == dsInsert) {
    const DrawnNumbers drawn =
        DrawNumbers(kind_, papers_["SC_NO"].AsString(), papers_["SC_ALB_NO"].AsString(), first_of_bordro_,
                    proposed_bordro_);
    papers_["SC_NO"] = drawn.paper;
    papers_["SC_ALB_NO"] = drawn.bordro;
    warning_ = drawn.warning;
  }
  if (AgreementsOnPapers(kind_)) papers_["YEDEK9"] = BaglantiNo;
  posted_bordro_ = papers_["SC_ALB_NO"].AsString();
  const QString paper = papers_["SC_NO"].AsString();
  write_row();
  transaction.Commit();
  posted_paper_ = paper;
  // A description typed under a number that was given to another paper follows the paper.
  if (typed != paper && HasMovementDescription(HarAcikList, typed)) {
    const QString text = MovementDescription(HarAcikList, typed);
    HarAcikList.removeIf([&](const QString& entry) { return entry.startsWith(typed + "="); });
    SetMovementDescription(HarAcikList, paper, text);
  }
  // Only a committed paper's number goes back to the collection.
  if (collection_) collected_paper_ = paper;
}

void TMusGiris::PaperSaved() {
  first_of_bordro_ = false;
  RememberValues(papers_);
  values_remembered_ = true;
  if (BordroTamamIsaretlenirMi(kind_, papers_["YEDEK5"].AsString()))
    BordroDurumYaz(kind_, posted_bordro_, false);
  completed_ = false;
  if (kind_ == kCustomerNotes && GetCachedQuery(PRM_MSEN).Yes("MATBU_CEK")) PrintNoteForm(posted_paper_);
  if (AgreementsOnPapers(kind_)) BaglantiNo = 0;
  if (collection_) {
    CallLater([this] { FinishBordro(false); });
    return;
  }
  if (!warning_.isEmpty()) {
    const QString warning = std::exchange(warning_, {});
    CallLater([this, warning] {
      ShowInfo(warning);
      if (papers_.State() == dsInsert) papers_.Cancel();
      OpenBordro(posted_bordro_);
      InsertPaper();
    });
  }
}

void TMusGiris::CheckDelete() {
  if (!amount_->isEnabled()) RaiseWarning(GetModulMessageText(1494, kChequesTexts));
  const QString bordro = papers_["SC_ALB_NO"].AsString();
  if (ReadBordroSummary(kind_, bordro).count > 1) return;
  if (!AskYesNo(GetModulMessageText(kDeleteLastPaper, kOwnChequesTexts))) Abort();
  if (!CheckDateLock(kind_, kPaperEntryProgram, LockOperation::kDelete,
                     {.date = papers_["SC_GIRTRH"].AsDateTime()}))
    Abort();
  if (CariKilitUyarisi(papers_["SC_VERENK"].AsString())) Abort();
  if (!AskYesNo(Text(kCancelBordro) + "\n" + Text(kAreYouSure))) Abort();
  cancelled_ = true;
}

void TMusGiris::DeletePaper(const TDataSet::Event& delete_row) {
  if (!cancelled_) return delete_row();
  try {
    AlindiBordroSil(papers_["SC_ALB_NO"].AsString(), table_, kind_, false);
  } catch (const std::exception& error) {
    cancelled_ = false;
    ShowError(QString::fromUtf8(error.what()));
    Abort();
  }
}

void TMusGiris::PaperDeleted() {
  if (std::exchange(cancelled_, false)) {
    ForgetValues();
    old_bordro_.clear();
    first_of_bordro_ = true;
    completed_ = true;
    OpenBordro(CekSenNoBilgiOku(kind_).entry_bordro);
    if (papers_.State() != dsInsert) InsertPaper();
    return;
  }
  BordroDurumYaz(kind_, papers_["SC_ALB_NO"].AsString(), false);
}

void TMusGiris::RememberValues(const TDataSet& paper) {
  carried_ = {paper["SC_ALB_NO"].AsString(),  paper["SC_VERENK"].AsString(), paper["RAPOR_KODU"].AsString(),
              paper["RAP_KOD"].AsString(),    paper["YERI"].AsString(),      paper["CEK_SUBE"].AsString(),
              paper["CEK_IL"].AsString(),     paper["CEK_ILCE"].AsString(),  paper["C_NUMARA"].AsString(),
              paper["IBANNO"].AsString(),     paper["CEKSERI"].AsString(),   paper["PROJE_KODU"].AsString(),
              paper["SC_GIRTRH"].AsDateTime()};
}

void TMusGiris::ForgetValues() { carried_ = {}; }

void TMusGiris::SaveFromLastField() {
  Guarded([this] {
    if (papers_.State() != dsBrowse) {
      papers_.Post();
      InsertPaper();
    }
    SetFocus(bordro_);
  });
}

// The completion of the bordro, with its postings, runs on the completion form; a bordro that is not
// completed stays open on its last paper.
void TMusGiris::FinishBordro(bool ask) {
  const QString bordro = papers_["SC_ALB_NO"].AsString();
  const BordroSummary summary = ReadBordroSummary(kind_, bordro);
  if (summary.count <= 0) return;
  const QString branch = " AND " + Session().WhereXValue();
  if (QueryExists("SELECT 1 FROM " + table_ + " WHERE SC_ALB_NO = $0 AND YEDEK6 = 'E'" + branch, bordro)) {
    if (!AskYesNo(Text(kReturnedPapers))) return;
    ask = false;
  }
  const QString last =
      QueryString("SELECT MAX(SC_NO) FROM " + table_ + " WHERE SC_ALB_NO = $0" + branch, bordro);
  if (ask && !AskYesNo(Text(kCompleteBordro))) return;
  bool completed = false;
  try {
    const ParameterRow parameters = GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK);
    const auto letter = [&](const char* column) { return FirstCharOr(parameters.Text(column), u'H'); };
    BordroTamamlama completion;
    completion.isno = kEntryBordro;
    completion.belgeno = bordro;
    completion.mdl = kind_;
    completion.tnm = table_;
    completion.bag_no = BaglantiNo;
    completion.total = summary.amount;
    completion.from_quick_collection = collection_.has_value();
    completion.descriptions = HarAcikList;
    completion.do_warn = papers_.State() != dsInsert && papers_["GIRIS_BORDRO"].AsString() == "E";
    completion.prj = Session().Proje_Uygulamasi ? u'E' : u'H';
    completion.banka = u'E';
    completion.kayittar = letter("KAYIT_TAR");
    completion.taht = letter("SC_TAHTEMC_CARIDEN");
    completion.carid = letter("SC_CARIDETAY");
    completion.muhd = Session().Proje_Uygulamasi && summary.count > 1 ? u'E' : letter("SC_MUHDETAY");
    completion.sade_tl =
        letter("SADECE_TL") == u'H' &&
                QueryExists("SELECT 1 FROM " + table_ + " WHERE SC_ALB_NO = $0 AND DOVTIP > 0" + branch,
                            bordro)
            ? u'H'
            : u'E';
    completed = BordroTamamlamaFormuAc(completion);
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  }
  Session().SetKavrel_Modul(kind_);
  Session().SetKavrel_Program(kPaperEntryProgram);
  if (!completed) {
    OpenBordro(bordro);
    if (papers_.State() == dsInsert) papers_.Cancel();
    if (last.isEmpty() || !papers_.FindKey({last}))
      ShowInfo(Text(kBordroLeftOpen));
    else
      OldPaper();
    return;
  }
  ShowInfo(Text(kBordroCompleted));
  if (collection_) {
    completed_ = true;
    Close();
    return;
  }
  ForgetValues();
  completed_ = true;
  old_bordro_.clear();
  first_of_bordro_ = true;
  HarAcikList.clear();
  AciklamaDegistiMi = false;
  if (papers_.State() == dsInsert) papers_.Cancel();
  OpenBordro(CekSenNoBilgiOku(kind_).entry_bordro);
  if (papers_.State() != dsInsert) InsertPaper();
}

bool TMusGiris::CloseQuery() {
  if (!completed_ &&
      !AskYesNo(
          Text(kBordroNotCompleted) + " " +
          (AciklamaDegistiMi ? GetModulMessageText(kDescriptionChanged, kChequesTexts) + "\n" : QString()) +
          Text(kAreYouSure))) {
    RestoreBordroNumber();
    return false;
  }
  completed_ = true;
  ForgetValues();
  return TFormChild::CloseQuery();
}
