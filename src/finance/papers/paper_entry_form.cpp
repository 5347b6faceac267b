// The cheque and note entry screen put together: its records, its showing, its integration key and its close.
#include "finance/papers/paper_entry_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/program_names.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "finance/papers/paper_entry.h"
#include "finance/papers/paper_entry_form_support.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/paper_numbers.h"
#include "forms/main_menu_module.h"
#include "platform/ui/components.h"

namespace {

constexpr int kChequesTexts = 9;
constexpr int kAreYouSure = 853;
constexpr int kBordroNotCompleted = 889;
constexpr int kCollectionCaption = 107;
constexpr int kCollectionNotesCaption = -95000;
constexpr int kDescriptionChanged = 1458;

}  // namespace

namespace paper_entry_form {

bool EarlierThan1900(TDateTime date) { return date < EncodeDate(1900, 1, 1); }

bool AgreementsOnPapers(int kind) {
  return GetPrgParamBool("CEKSENET", "BAGLANTI_CEKNO") &&
         GetCachedQuery(kind == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("SC_CARIDETAY");
}

}  // namespace paper_entry_form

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

void TMusGiris::DoShow() {
  TFormChild::DoShow();
  OpenBordro(alb_);
  if (open_with_.isEmpty()) return;
  // A bordro number given from elsewhere is only put into its field: the papers of that bordro, and the
  // values its last paper carries, come when the clerk leaves the field.
  if (papers_.State() == dsInsert) papers_["SC_ALB_NO"] = open_with_;
  CallLater([this] { SetFocus(entry_date_); });
}

void TMusGiris::Activate() {
  Session().SetKavrel_Modul(kind_);
  Session().SetKavrel_Program(kPaperEntryProgram);
  TFormChild::Activate();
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
