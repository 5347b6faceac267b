/*
 * Lets the user choose the stocks, period and options of a cost run, then starts it or hands it to
 * the scheduler. DoCreate fills the controls from the session and the parameters, and the click
 * handlers keep options that exclude each other from being set together. RaporBtn1Click validates
 * the input, turns the screen into CostRunSettings and passes them through Run to the one engine
 * the form owns, if asked once for each earlier month first. The scheduler path reads the same
 * controls but writes them as text parameters and runs nothing itself.
 */
#include "stock/costing/run/cost_run_form.h"

#include <QStatusBar>

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/session/local_calendar.h"
#include "core/support/module_numbers.h"
#include "database/cache/parameter_cache.h"
#include "forms/records/record_services.h"
#include "platform/ui/components.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/wait_cursor.h"
#include "services/scheduler/scheduler_task.h"
#include "stock/costing/run/cost_engine.h"
#include "stock/costing/run/return_price_dialog.h"

namespace {

constexpr int kProgram = 244;
// The host's scheduler knows the cost run by this kind.
constexpr int kCostRunTask = 3;
// The edit takes two digits, so 91 to 99 can be typed and are refused by InputsAreValid.
constexpr int kMaxRounds = 90;

namespace msg {
constexpr int kOptions = 1083;
constexpr int kRun = 896;
constexpr int kStartDate = 953;
constexpr int kEndDate = 954;
constexpr int kBranchesIncluded = 956;
constexpr int kReturnsAtAverage = 1389;
constexpr int kRawMaterials = 1504;
constexpr int kProducts = 1505;
constexpr int kAll = 1506;
constexpr int kCostCentre = 1789;
constexpr int kByBranch = 1788;
constexpr int kRounds = 1790;
constexpr int kMethod = 700;
constexpr int kMonthlyAverage = 718;
constexpr int kFifo = 1868;
constexpr int kLifo = 1869;
constexpr int kYearly = 1796;
constexpr int kEarlierMonths = 2560;
constexpr int kExtraCosts = 2547;
constexpr int kNoFreeDistributions = 2622;
constexpr int kByVariant = 2705;
constexpr int kByProject = 3329;
constexpr int kRunKind = 2979;
constexpr int kScheduledTask = -90329;
constexpr int kTaskStartDate = 355;  // of module 16
constexpr int kTaskEndDate = 356;
}  // namespace msg

QString StockText(int number) { return GetModulMessageText(number, kStockModule); }

// Task parameters travel as text, and these words stay the same in every language of the screen.
QString TrueOrFalse(const TKavCheckBox& box) { return box.Checked() ? "true" : "false"; }

// The index must match the order of the choices in cbMalTipi: monthly average 0, FIFO 1, LIFO 2. A
// missing or unknown letter counts as the monthly average.
int MethodIndex() {
  switch (GetCachedQuery(PRM_STOK).Letter("C_YEDEK3", u'A').unicode()) {
    case u'F':
      return 1;
    case u'L':
      return 2;
    default:
      return 0;
  }
}

}  // namespace

TMaliyetOl_Form::TMaliyetOl_Form(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

// Defined here and not in the header, because the unique_ptr needs the full engine type to delete
// it and the header only declares that type.
TMaliyetOl_Form::~TMaliyetOl_Form() = default;

std::vector<PageNode> TMaliyetOl_Form::OwnPages() {
  // The options page goes before the pages of the base form, whose nodes are moved over in their
  // own order.
  std::vector<PageNode> pages{Page(msg::kOptions, OptionsPage()).Name("MaliyetTSheet").As(MaliyetTSheet)};
  for (PageNode& page : TStokRap_OnSorguForm::OwnPages()) pages.push_back(std::move(page));
  return pages;
}

Node TMaliyetOl_Form::OptionsPage() {
  // The order is part of the meaning: Settings casts the chosen index straight to TTurKisitlamasi,
  // and ScheduledTask sends it as a number. A new choice in the middle would shift both.
  const std::vector<Choice> kinds{msg::kRawMaterials, msg::kProducts, msg::kAll};
  return Column{
      Row{
          Fields({
              {Label(msg::kStartDate), Date("BasTarih").As(BasTarih)},
              {Label(msg::kEndDate), Date("BitTarih").As(BitTarih).OnExit([this] { BitTarihExit(); })},
              {Label(msg::kMethod),
               Combo("cbMalTipi", {msg::kMonthlyAverage, msg::kFifo, msg::kLifo}).As(cbMalTipi)},
              {Label(msg::kCostCentre), Combo("cbMalMerkezSube").As(cbMalMerkezSube)},
              {Label(msg::kRounds), Integer("seTur").MaxLength(2).Value(1).As(seTur)},
          }),
          Group(msg::kRunKind, Radio("rgTurKisitlamasi", kinds).Columns(1).Index(2).As(rgTurKisitlamasi)),
      },
      Row{
          Column{
              Check("SubeDahil", msg::kBranchesIncluded).As(SubeDahil).OnClick([this] { SubeDahilClick(); }),
              Check("cbSubeBaz", msg::kByBranch).As(cbSubeBaz),
              Check("cbTumDonem", msg::kYearly).As(cbTumDonem).OnClick([this] { cbTumDonemClick(); }),
              Check("cbOncekiDonemler", msg::kEarlierMonths).As(cbOncekiDonemler),
              Check("SatIadeIgnore", msg::kReturnsAtAverage).As(SatIadeIgnore),
          },
          Column{
              Check("cbEkMaliyet", msg::kExtraCosts).As(cbEkMaliyet).OnClick([this] { cbEkMaliyetClick(); }),
              Check("cbSerbestDag", msg::kNoFreeDistributions).As(cbSerbestDag),
              Check("cbYapKodBazindaMaliyet", msg::kByVariant).As(cbYapKodBazindaMaliyet),
              Check("cbProjeBazindaMaliyet", msg::kByProject).As(cbProjeBazindaMaliyet),
          },
      },
      Spacer(),
  };
}

void TMaliyetOl_Form::DoCreate() {
  // Must come first: the lines below use the controls, which are null pointers until the pages
  // have been built.
  TStokRap_OnSorguForm::DoCreate();
  SetUpReportMenu();
  RaporBtn1->setText(StockText(msg::kRun));
  SiralamaTabSheet->SetTabVisible(false);
  PrintTabSheet->SetTabVisible(false);
  StatusBarInfo->show();

  // The engine lives as long as the form, so its hold on the session's change logs lasts while the
  // screen is open and not just during a run.
  objStokMal = std::make_unique<TKavXStokMaliyet>(otInternal);
  objStokMal->OnInfoYaz = [this](const QString& text) { MyInfo(text); };

  // Where the session already costs with branches included, the box is ticked and locked.
  // Otherwise the user may choose, provided there are branches at all.
  SubeDahil->SetChecked(GV().SubeDahilMaliyetSis);
  SubeDahil->setEnabled(!GV().SubeDahilMaliyetSis && GV().Sube_Sayisi() > 0);
  BasTarih->SetAsDate(LocalizationConvert::GetFirstDayDateofYear(Today()));
  BitTarih->SetAsDate(LocalizationConvert::GetLastDayDateOfYear(Today()));

  QStringList branches{QString::number(GV().MerkezKodu)};
  for (const int branch : GV().SubelerListesi) branches += QString::number(branch);
  cbMalMerkezSube->SetItems(branches);
  cbMalMerkezSube->SetItemIndex(0);
  const QString cost_centre = FixedCostCentre();
  FSubeMaliyettenGeldi = !cost_centre.isEmpty();
  // A cost centre set in cost accounting replaces the default choice, the head office. The flag
  // must be set before SubeDahilClick runs below, or that handler could unlock the combo again.
  if (FSubeMaliyettenGeldi) {
    cbMalMerkezSube->SetText(cost_centre);
    cbMalMerkezSube->setEnabled(false);
  }
  // Called directly, so that the controls that depend on SubeDahil start in the right state
  // without a click.
  SubeDahilClick();

  // The method is shown but cannot be chosen here. Settings does not read it into MaliyetTipi,
  // which keeps the value from CostRunSettings::Defaults; the index only decides which options
  // apply.
  cbMalTipi->SetItemIndex(MethodIndex());
  cbMalTipi->setEnabled(false);
  const bool weighted = cbMalTipi->ItemIndex() == 0;
  OnSorguPCont->SetActivePage(MaliyetTSheet);

  BasTarih->setEnabled(cbTumDonem->Checked());
  SatIadeIgnore->setEnabled(weighted);
  cbOncekiDonemler->setVisible(IsVersionAtLeast502());
  cbOncekiDonemler->setEnabled(!cbTumDonem->Checked());
  cbEkMaliyet->setVisible(IsVersionAtLeast502());
  cbEkMaliyet->SetChecked(IsVersionAtLeast502() && MaliyetTablosuKontrol() == emvYes);
  // Brings cbSerbestDag into line with the value just set.
  cbEkMaliyetClick();
  cbYapKodBazindaMaliyet->setEnabled(GV().EsnekYapVarMi);
  cbYapKodBazindaMaliyet->SetChecked(GV().EsnekYapVarMi &&
                                     GetCachedQuery(PRM_MALIYETMUH).Yes("YAPKOD_BAZINDA_MALIYET"));
  cbProjeBazindaMaliyet->setEnabled(GV().Proje_Uygulamasi && weighted);
}

// A scheduler form offers the task beside the run; otherwise the button only runs.
void TMaliyetOl_Form::SetUpReportMenu() {
  auto* menu = FindComponent<TPopupMenu>(*this, "pmReportStyle");
  auto* menu_button = FindComponent<QWidget>(*this, "RaporMenuBtn");
  // Without the menu or its button there is nothing to set up, and the run button works as before.
  if (!menu || !menu_button) return;
  // The inherited entries are hidden, not removed, so the base form can still find them.
  for (QAction* item : menu->actions()) item->setVisible(false);
  const bool scheduler = isSchedulerForm(*this);
  menu->Add("ZamanlanmGrev1", GetMessageText(msg::kScheduledTask), [this] { ZamanlanmGrev1Click(); })
      ->setVisible(scheduler);
  menu_button->setVisible(scheduler);
}

// Room for the options side by side in either language.
QSize TMaliyetOl_Form::sizeHint() const { return TStokRap_OnSorguForm::sizeHint().expandedTo({1000, 540}); }

void TMaliyetOl_Form::Activate() {
  TStokRap_OnSorguForm::Activate();
  // Set at every activation, because another screen may have put its own program number into the
  // session meanwhile.
  Session().SetKavrel_Program(kProgram);
}

void TMaliyetOl_Form::SubeDahilClick() {
  // Costing by branch is offered only at the head office, when there are branches and they are not
  // already costed together. The rest follows from this box: once it is disabled it is also
  // cleared, the cost centre is locked and the rounds go back to 1. With 5 rounds entered, ticking
  // SubeDahil leaves 1, as repeated rounds serve only the transfers between branches.
  cbSubeBaz->setEnabled(!SubeDahil->Checked() && GV().Sube_Sayisi() > 0 && GV().MerkezMi);
  cbMalMerkezSube->setEnabled(!FSubeMaliyettenGeldi && cbSubeBaz->isEnabled());
  if (!cbSubeBaz->isEnabled()) cbSubeBaz->SetChecked(false);
  seTur->setEnabled(cbSubeBaz->isEnabled());
  if (!seTur->isEnabled()) seTur->SetText("1");
}

void TMaliyetOl_Form::cbTumDonemClick() {
  // Only a yearly run has a start date of its own; otherwise BitTarihExit derives it. Running the
  // earlier months first is offered only for a run that is not yearly.
  BasTarih->setEnabled(cbTumDonem->Checked());
  if (!cbOncekiDonemler->isHidden()) cbOncekiDonemler->setEnabled(!cbTumDonem->Checked());
}

void TMaliyetOl_Form::BitTarihExit() {
  // A locked start date follows the end date through AyBasiVer. This happens on leaving the field,
  // so an end date set by code does not move the start.
  if (!BasTarih->isEnabled()) BasTarih->SetAsDate(AyBasiVer(BitTarih->AsDate()));
}

void TMaliyetOl_Form::cbEkMaliyetClick() {
  cbSerbestDag->setEnabled(cbEkMaliyet->Checked());
  // Cleared as well as disabled, because Settings and ScheduledTask read the tick without asking
  // whether the box is enabled.
  if (!cbEkMaliyet->Checked()) cbSerbestDag->SetChecked(false);
}

void TMaliyetOl_Form::MyInfo(const QString& text) {
  StatusBarInfo->showMessage(text);
  // The run blocks the event loop, so without an immediate repaint the text would not appear until
  // the run was over.
  StatusBarInfo->repaint();
}

CostRunSettings TMaliyetOl_Form::Settings() const {
  // Starts from the defaults, so that whatever the screen does not offer keeps a defined value.
  CostRunSettings settings = CostRunSettings::Defaults();
  settings.BasTarih = BasTarih->AsDate();
  settings.BitTarih = BitTarih->AsDate();
  settings.YillikIslem = cbTumDonem->Checked();
  settings.SubelerDahil = SubeDahil->Checked();
  settings.SubeBazMaliyetHesapla = cbSubeBaz->Checked();
  settings.MaliyetMerkezSubeKodu = cbMalMerkezSube->Text().toInt();
  settings.DonguSayisi = seTur->Text().toInt();
  settings.SatIadeDonemORtFiyDegerlen = SatIadeIgnore->Checked();
  settings.TurKisitlamasi = TTurKisitlamasi(rgTurKisitlamasi->ItemIndex());

  // This query is never opened. It only serves as a holder into which the base form writes the
  // stock restriction, whose text is then taken over.
  TXQuery restriction;
  restriction.SetSQL(" ");
  SetWhereClause_NoSheet(restriction);
  settings.SQLWhereCaluse = restriction.SQL();
  // Codes and QuickEdits are matched by position, so Codes must have at least as many places as
  // there are edits.
  for (size_t i = 0; i < QuickEdits.size(); ++i) settings.Codes[i] = QuickEdits[i]->Text().trimmed();
  if (GV().EsnekYapVarMi) {
    settings.SadeceEsnek = cbSadeceEsnekStok->Checked();
    settings.YapKodBazindaMaliyet = cbYapKodBazindaMaliyet->Checked();
  }
  // Two boxes become one value: whether extra costs count, and if so whether free distributions
  // are left out.
  settings.EkMaliyetVar = SecimKodu(cbEkMaliyet->Checked(), cbSerbestDag->Checked());
  // The check needs the monthly average, returns valued at the period's average and all branches
  // costed as one, either because they are included or because there are none. A run by branch
  // therefore never asks for it.
  settings.IadeControl = cbMalTipi->ItemIndex() == 0 && (SubeDahil->Checked() || GV().Sube_Sayisi() == 0) &&
                         SatIadeIgnore->Checked();
  if (GV().Proje_Uygulamasi) settings.ProjeBazindaMaliyet = cbProjeBazindaMaliyet->Checked();
  return settings;
}

bool TMaliyetOl_Form::Require(bool valid, QWidget* control) {
  if (valid) return true;
  // The page is brought forward first, because a control on a hidden page cannot take the focus.
  OnSorguPCont->SetActivePage(MaliyetTSheet);
  control->setFocus();
  return false;
}

bool TMaliyetOl_Form::InputsAreValid() {
  // The flag tells an empty or non-numeric entry apart from a typed number, since toInt gives 0
  // for both failures and a real zero.
  bool is_number = false;
  const int rounds = seTur->Text().trimmed().toInt(&is_number);
  if (!Require(is_number && rounds >= 1 && rounds <= kMaxRounds, seTur)) return false;
  // The text is parsed before AsDate is used for the lock. The start date is checked even when it
  // is disabled, because the engine, created here as internal, checks only the end date.
  for (TCustomEdit* date : {BasTarih, BitTarih}) {
    const bool valid = TryStrToDate(date->Text()).has_value();
    if (!Require(valid, date)) return false;
    if (!Require(CheckDateLock(kStockModule, kProgram, LockOperation::kInsert, {.date = date->AsDate()}),
                 date))
      return false;
  }
  return true;
}

void TMaliyetOl_Form::RaporBtn1Click() {
  if (!InputsAreValid()) return;
  const WaitCursor wait;
  // Read once before anything runs, so the earlier months and the chosen period come from the same
  // input.
  const CostRunSettings chosen = Settings();
  // Uses isHidden and not isVisible: in Qt a control on a page that is not in front is not
  // visible, though nobody has hidden it, and the option would be lost.
  if (!cbOncekiDonemler->isHidden() && cbOncekiDonemler->isEnabled() && cbOncekiDonemler->Checked()) {
    std::vector<CostRunSettings> months = WithEarlierMonths(chosen);
    // Drops the last entry, since the chosen period is run below with last set to true. If the
    // list is January, February, March, the loop runs January and February. It needs a list with
    // at least one entry.
    months.pop_back();
    for (const CostRunSettings& month : months) Run(month, false);
    if (!months.empty() && objStokMal->Settings.IadeControl) {
      // Keeps the final Run from checking, and asking the user about, the returns a second time.
      FIadeControlled = true;
      objStokMal->KontrolIadeler();
    }
  }
  Run(chosen, true);
  // Reached only when the run succeeds; an exception leaves the screen open with its input.
  Close();
}

// The return check runs once, before the chosen period unless it ran after the earlier months.
void TMaliyetOl_Form::Run(const CostRunSettings& settings, bool last) {
  // Only the final run reports completion, so several months end with one message.
  objStokMal->ShowMessageAfterExecute = last;
  objStokMal->Settings = settings;
  // The engine is reused for each run, so a callback from the previous settings must not remain.
  objStokMal->BeforeIadeControl = nullptr;
  if (settings.IadeControl)
    objStokMal->BeforeIadeControl = [this](const QStringList& stocks) { IadeKontrolOncesi(stocks); };
  // Has to stand between setting Settings, which the check reads, and Calistir, which uses the
  // list it makes.
  if (last && settings.IadeControl && !FIadeControlled) objStokMal->KontrolIadeler();
  objStokMal->Calistir();
}

void TMaliyetOl_Form::IadeKontrolOncesi(const QStringList& stocks) {
  if (stocks.isEmpty()) return;
  // Works on a copy: the engine may still hold the settings of an earlier month, while the price
  // dialog is given the period on the screen. The engine's own settings stay as they are.
  CostRunSettings record = objStokMal->Settings;
  record.BasTarih = BasTarih->AsDate();
  record.BitTarih = BitTarih->AsDate();
  IadeFiyatKontrolFormuAc(stocks, record);
}

TSchedulerTask TMaliyetOl_Form::ScheduledTask() const {
  TSchedulerTask task = TSchedulerTask::PreDefined(kCostRunTask, Caption());
  const auto add = [&](const QString& key, const QString& value, TScheduleTaskParamValueType type,
                       const QString& description, bool enabled = true) {
    task.SETTINGS.PARAMS.push_back(
        {.KEY = key, .VALUE = value, .ENABLED = enabled, .ValueType = type, .Description = description});
  };
  // A date that cannot be parsed becomes an empty value instead of stopping the task from being
  // made.
  const auto date_text = [](const TCustomEdit& edit) {
    const auto date = TryStrToDate(edit.Text());
    return date ? DateTimeToStr(*date) : QString();
  };
  add("Stokmaliyet.BasTarih", date_text(*BasTarih), valdatetime,
      GetModulMessageText(msg::kTaskStartDate, 16));
  add("Stokmaliyet.BitTarih", date_text(*BitTarih), valdatetime, GetModulMessageText(msg::kTaskEndDate, 16));
  add("Stokmaliyet.YillikIslemYapilacak", TrueOrFalse(*cbTumDonem), valBoolean, StockText(msg::kYearly));
  add("Stokmaliyet.SubelerDahil", TrueOrFalse(*SubeDahil), valBoolean, StockText(msg::kBranchesIncluded));
  add("Stokmaliyet.SubeBazMaliyetHesapla", TrueOrFalse(*cbSubeBaz), valBoolean, StockText(msg::kByBranch));
  add("Stokmaliyet.MaliyetMerkezSubeKodu", cbMalMerkezSube->Text(), valinteger, StockText(msg::kCostCentre));
  add("Stokmaliyet.DonguSayisi", seTur->Text(), valinteger, StockText(msg::kRounds));
  add("Stokmaliyet.SatIadeDonemORtFiyDegerlen", TrueOrFalse(*SatIadeIgnore), valBoolean,
      StockText(msg::kReturnsAtAverage));
  add("Stokmaliyet.EkMaliyetDagitim", TrueOrFalse(*cbEkMaliyet), valBoolean, StockText(msg::kExtraCosts));
  add("Stokmaliyet.SerbestDagitimlarDahilEdilmesin", TrueOrFalse(*cbSerbestDag), valBoolean,
      StockText(msg::kNoFreeDistributions));
  // Always part of the task, but enabled only where the session works with variants.
  add("Stokmaliyet.YapKodBazindaMaliyet", TrueOrFalse(*cbYapKodBazindaMaliyet), valBoolean,
      StockText(msg::kByVariant), GV().EsnekYapVarMi);
  add("Stokmaliyet.TurKisitlamasi", QString::number(rgTurKisitlamasi->ItemIndex()), valinteger,
      StockText(msg::kRunKind));
  // back() is the parameter added just before, so this must directly follow the one for
  // TurKisitlamasi. The numbers repeat the order of the radio group on the options page.
  task.SETTINGS.PARAMS.back().DefaultValues = std::make_shared<TaskParamChoices>(TaskParamChoices{
      {0, StockText(msg::kRawMaterials)}, {1, StockText(msg::kProducts)}, {2, StockText(msg::kAll)}});
  return task;
}

void TMaliyetOl_Form::ZamanlanmGrev1Click() {
  TSchedulerTask task = ScheduledTask();
  GenerateSchedulerTask(*this, task);
}
