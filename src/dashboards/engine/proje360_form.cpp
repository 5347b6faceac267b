/*
 * Runs a dashboard window as a dialogue between Qt controls and a web page: scripts go out to the
 * page, and its clicks come back as navigations that are cancelled and read as commands.
 * BuildScreen fills the controls, creates the engine and loads the page; the first load event then
 * places the widgets. From there the tool buttons and the load event go through WidgetlariUygula,
 * which runs the queries and scripts widget by widget. Script calls and waits can let other events
 * in, even the window's own end, so filling_ blocks a second run and a QPointer is tested after
 * them. ekran_data_ holds the comma-separated widget choice between these steps and until closing
 * saves it.
 */
#include "dashboards/engine/proje360_form.h"

#include <QElapsedTimer>
#include <QTimer>

#include "controls/edits/buttons.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/date_picker.h"
#include "controls/edits/screen.h"
#include "controls/web/kav_web_browser.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "dashboards/engine/proje360_selection.h"
#include "dashboards/engine/widget_choice.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "platform/ui/guard.h"
#include "platform/web/script_text.h"

namespace {

constexpr int kBrowserMissing = -94600;
constexpr int kAllBranches = 595;  // of module 5

// The choice of what the board shows answers to its first letter, as the buttons beside it do to theirs.
QString SelectionCaption(const QString& text) { return text.contains('&') ? text : '&' + text; }
constexpr int kOther = -1488;  // "Diğer"

// Per kind: the module and program of the main window, those set on activation, the caption and the
// selection button's caption (module, number; 0 for none).
struct KindInfo {
  int module, program;
  int active_module, active_program;
  int caption_module, caption;
  int selection_module, selection;
};

// The enum value is the row index, so the rows must stand in the order of TFrm360Tip, and a new
// kind needs its row here before a window of that kind can open.
const KindInfo& Info(TFrm360Tip tip) {
  static const KindInfo kKinds[] = {
      {4, 355, 4, 355, 4, 2994, 4, 2925},     {5, 121, 5, 121, 5, 2897, 5, 2349},
      {12, 226, 12, 226, 12, 2895, 12, 2896}, {16, 102, 16, 102, 16, 5289, 4, 2925},
      {4, 366, 4, 366, 4, 5844, 0, 0},        {22, 82, 22, 82, 22, 1808, 0, 0},
      {16, 102, 4, 103, 16, 5347, 4, 2925},
  };
  return kKinds[tip];
}

QString CaptionOf(TFrm360Tip tip) { return GetModulMessageText(Info(tip).caption, Info(tip).caption_module); }

// The part after the first "_" of the text.
QString AfterUnderscore(const QString& text) { return text.mid(text.indexOf('_') + 1); }

// Keeps the event loop turning instead of sleeping, so the page goes on working meanwhile. Other
// handlers run too, and one may destroy the window: callers must test for that afterwards.
void Wait(int milliseconds) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

// True sends the row's code to KodDetayEkraniAc; false leaves the click to Proje360DetayTikla with
// the widget's exported table.
bool GridSatiriDetayAcar(TFrm360Tip tip, int index) {
  switch (tip) {
    case ftStok360:
      return index == 2 || index == 7;
    case ftProje360:
      return index == 4 || index == 5;
    case ftUretim360:
    case ftFire360:
      return true;
    default:
      return false;
  }
}

TfrmProje360::TfrmProje360(const FormOrigin& origin, TFrm360Tip tip)
    : TFormChild(origin), tip_(tip), detail_(false) {
  if (!WebEngineAvailable()) RaiseWarning(kBrowserMissing);
  SetCaption(CaptionOf(tip));
}

// The caption grows by the parts that are filled: code K1 with variant V2 and description Pipe
// ends in " - K1 - V2 / Pipe", and without variant or description just in " - K1".
TfrmProje360::TfrmProje360(const FormOrigin& origin, TFrm360Tip tip, const TKodBilgi_Rec& kod)
    : TFormChild(origin), tip_(tip), detail_(true), kod_(kod) {
  if (!WebEngineAvailable()) RaiseWarning(kBrowserMissing);
  QString caption = CaptionOf(tip) + " - " + kod.fKod;
  if (!kod.fYapKod.isEmpty()) caption += " - " + kod.fYapKod;
  if (!kod.fKodAcik.isEmpty()) caption += " / " + kod.fKodAcik;
  SetCaption(caption);
}

TfrmProje360::~TfrmProje360() = default;

void TfrmProje360::BuildScreen() {
  const KindInfo& info = Info(tip_);
  const bool selects = !detail_ && info.selection != 0;
  SetContent(Column{
      Row{
          Label(-97567).Name("lblSube").As(branch_label_),
          Combo("cmbSube").As(branch_).Width(12),
          Label(-97592),
          Combo("cmbTarihAra", {{-6507, "0"}, {-6508, "1"}, {-6509, "2"}, {-50, "3"}})
              .As(period_)
              .Index(1)
              .OnChange([this] { ApplyPeriod(); }),
          DatePicker("dtpBasTarih").As(start_),
          DatePicker("dtpBitTarih").As(end_),
          Spacer(),
          ToolBar{
              ToolButton("tbRapor", -97897, kbtnRefresh).OnClick([this] { Rapor(); }),
              ToolButton("tbVeriSecim", -97626, kbtnCheck).OnClick([this] { VeriSecimi(); }),
              ToolButton("tbSifirla", -97625, kbtnCustom).OnClick([this] { GorunumuSifirla(); }),
              ToolButton("tbSecim",
                         selects
                             ? SelectionCaption(GetModulMessageText(info.selection, info.selection_module))
                             : QString(),
                         kbtnCustom)
                  .As(selection_)
                  .Visible(selects)
                  .OnClick([this] { Secim(); }),
          },
      },
      Use(new TKavWebBrowser(nullptr, WebProfile::kDashboard)).Name("nwbStok").As(browser_).Stretch(),
  });
  // Branch and period come before CreateEngine, which reads both from the controls. The combo
  // starts at item 1, so the first period is the last 30 days.
  FillBranches();
  ApplyPeriod();
  Proje360WidgetListesiDoldur(titles_, tip_, detail_, &descriptions_, &indicators_);
  CreateEngine();
  ekran_data_ = Proje360SecimOku(tip_, detail_);
  // With no saved choice for this kind and window type, the default widgets are used.
  if (ekran_data_.isEmpty()) ekran_data_ = Proje360VarsayilanWidgetlar(tip_, detail_);
  result_list_ = Proje360ListeyeBol(',', ekran_data_);
  // Just the page's own address, with or without a trailing "#", may load. Other navigations are
  // cancelled and taken as commands, since following them would replace the dashboard.
  browser_->SetBeforeNavigate2([this](const QString& url, bool& cancel) {
    if (url.endsWith(".html") || url.endsWith(".html#")) return;
    cancel = true;
    // The command may open windows: it runs once the engine's question has been answered.
    QTimer::singleShot(
        0, this, [this, command = NavigationCommand(url)] { Guarded([&] { HandleCommand(command); }); });
  });
  // Both callbacks are in place before Load, so the load event that fills the page can't be
  // missed.
  browser_->SetDocumentComplete([this](const QString&) { PageLoaded(); });
  browser_->Load(engine_->GetDashboardHtml());
}

// Names and values are parallel lists with the own branch first. A head office also gets the
// listed branches and an entry for all, whose value -1 is what the engine expects; elsewhere the
// combo is locked to the own branch.
void TfrmProje360::FillBranches() {
  const QString own = QString::number(GV().Kavrel_Sube());
  QStringList names{own}, values{own};
  const bool head_office = GV().MerkezMi;
  if (head_office) {
    for (int branch : GV().SubelerListesi) {
      names << QString::number(branch);
      values << QString::number(branch);
    }
    names << GetModulMessageText(kAllBranches, 5);
    values << "-1";
  }
  branch_->SetItems(names, values);
  branch_->SetItemIndex(0);
  branch_->setEnabled(head_office);
  branch_label_->setEnabled(head_office);
}

// Items 0 to 2 set the start 7, 30 or 90 days before today and lock the date fields. Item 3
// unlocks them and keeps the dates last set as a starting point.
void TfrmProje360::ApplyPeriod() {
  const int item = period_->ItemIndex();
  const bool own_dates = item == 3;
  start_->setEnabled(own_dates);
  end_->setEnabled(own_dates);
  if (own_dates) return;
  static const int kDays[] = {7, 30, 90};
  // No selection gives index -1, which is raised to 0 and so counts as 7 days.
  start_->SetDateTime(Today() - kDays[std::max(0, item)]);
  end_->SetDateTime(Today());
}

// The engine gets a pointer to indicators_, not a copy, so the list must stay in this window as
// long as the engine is used.
void TfrmProje360::CreateEngine() {
  auto param = std::make_unique<TProje360EngineParam>(start_->AsDate(), end_->AsDate(),
                                                      branch_->Value().toInt(), &kod_, tip_, detail_);
  param->FCustomGrafList = &indicators_;
  engine_ = std::make_unique<TProje360Engine>(std::move(param));
}

// Detail windows report program -1. Their module is the kind's active one, except for
// sustainability, where it is 4.
void TfrmProje360::Activate() {
  TFormChild::Activate();
  const KindInfo& info = Info(tip_);
  Session().SetKavrel_Modul(detail_ && tip_ == ftSurdurebilirlik360 ? 4 : info.active_module);
  Session().SetKavrel_Program(detail_ ? -1 : info.active_program);
}

// Later load events are ignored, or the widgets would be added twice. loaded_ is set first because
// WidgetlariUygula refuses to work without it; the empty current list makes every chosen widget
// count as new.
void TfrmProje360::PageLoaded() {
  if (loaded_) return;
  loaded_ = true;
  const QStringList widgets = result_list_;
  WidgetlariUygula(&widgets, {}, false);
}

// An empty script, as for a widget without an entry, is skipped and still counts as success.
// Callers must return at once on false, without touching a member.
bool TfrmProje360::Run(const QString& script) {
  const QPointer<TfrmProje360> alive(this);
  if (!script.isEmpty()) browser_->ExecScript(script);
  return alive != nullptr;
}

// Does nothing before the page has loaded or while another run is under way. Otherwise it works by
// difference: from "1,2,3" to 2,3,5 it removes 1, leaves 2 and 3 alone, and adds 5. A refresh
// ignores new_list and reruns the current widgets.
void TfrmProje360::WidgetlariUygula(const QStringList* new_list, const QString& current_text, bool refresh) {
  if (!browser_->HasScripts() || !loaded_ || filling_) return;
  const QPointer<TfrmProje360> alive(this);
  filling_ = true;
  TProje360EngineParam& param = engine_->Param();
  // The controls may have changed since the last run, so period and branch are copied to the
  // engine before a query is built.
  param.FStartDate = start_->DateTime();
  param.FEndDate = end_->DateTime();
  param.FSubeKodu = branch_->Value().toInt();
  const QStringList current = Proje360ListeyeBol(',', current_text);
  const auto id = [](const QString& index) { return index.toInt(); };
  try {
    if (refresh) {
      export_.clear();
      for (const QString& index : current)
        if (!Run("ToggleLoading(" + QString::number(id(index)) + ",true)")) return;
      // Gives the page half a second to show the loading marks before the queries start.
      Wait(500);
      if (!alive) return;
      for (const QString& index : current) {
        if (!Run(engine_->AddWidgetStr(tip_, detail_, id(index), export_, true))) return;
        if (!Run("ToggleLoading(" + QString::number(id(index)) + ",false)")) return;
      }
    } else {
      const QStringList wanted = new_list ? *new_list : QStringList();
      QStringList shown = Proje360ListeyeBol(',', ekran_data_);
      for (const QString& index : current) {
        if (wanted.contains(index)) continue;
        if (!Run("RemoveWidget(" + QString::number(id(index)) + ")")) return;
        export_.remove(id(index));
        shown.removeAll(index);
      }
      // Only removals are recorded here; the callers store the final list once the run is over.
      ekran_data_ = shown.join(',');
      QStringList added;
      for (const QString& index : wanted)
        if (!current.contains(index)) added << index;
      // The added widgets are all set up on the page before the first of their queries runs.
      for (const QString& index : added)
        if (!Run(engine_->InitWidgetStr(tip_, detail_, id(index)))) return;
      for (const QString& index : added) {
        export_.remove(id(index));
        if (!Run(engine_->AddWidgetStr(tip_, detail_, id(index), export_, false))) return;
      }
    }
  } catch (...) {
    // The exception may arrive after the window has gone, when filling_ no longer exists. Left set
    // in a living window, it would block later runs and closing.
    if (alive) filling_ = false;
    throw;
  }
  if (!alive) return;
  filling_ = false;
  // Carries out a close that CloseQuery put off during the run. The timer lets this call return
  // first, and is dropped if the window goes before it fires.
  if (close_pending_) QTimer::singleShot(0, this, [this] { Guarded([this] { Close(); }); });
}

// getChanges() makes the page write its list into the input changeList, which is then read back.
// Until the page has loaded, the stored choice is the answer; if the window goes during the call,
// the result is empty.
QString TfrmProje360::ReadPageWidgets() {
  if (!loaded_ || !browser_->HasScripts()) return ekran_data_;
  const QPointer<TfrmProje360> alive(this);
  browser_->ExecScript("getChanges()");
  if (!alive) return {};
  return browser_->ElementValue("input", "changeList");
}

void TfrmProje360::Rapor() {
  ekran_data_ = ReadPageWidgets();
  WidgetlariUygula(nullptr, ekran_data_, true);
}

// The list from before the dialog is kept, since it is what the page still shows and what the new
// choice must be compared with.
void TfrmProje360::VeriSecimi() {
  ekran_data_ = ReadPageWidgets();
  const QString before = ekran_data_;
  result_list_ = Proje360WidgetSecimi(tip_, detail_, titles_, ekran_data_, descriptions_);
  WidgetlariUygula(&result_list_, before, false);
  ekran_data_ = result_list_.join(',');
}

void TfrmProje360::GorunumuSifirla() {
  const QStringList defaults = Proje360ListeyeBol(',', Proje360VarsayilanWidgetlar(tip_, detail_));
  const QString current = ReadPageWidgets();
  ekran_data_ = current;
  WidgetlariUygula(&defaults, current, false);
  // Read back from the page, so that the stored choice has the order the page reports.
  ekran_data_ = ReadPageWidgets();
  resize(977, 775);
}

// The inner block ends the selection dialog before the detail windows open, one for each chosen
// subject. details_ remembers them so that DoClose can close them.
void TfrmProje360::Secim() {
  QList<TKodBilgi_Rec> chosen;
  {
    TfrmProje360Secim selection(tip_);
    if (selection.ShowModal() == mrOk) chosen = selection.SecimList;
  }
  for (const TKodBilgi_Rec& kod : chosen)
    details_ << &OpenForm<TfrmProje360>(FormOrigin{.modul = Info(tip_).module, .program = -1}, tip_, kod);
}

// Works from a main window only. The description comes from the table that fits the kind, with
// STSABIT for kinds other than account and project; if no row is found it stays empty and the
// caption goes without it. With neither a saved nor a default widget choice, no window opens.
void TfrmProje360::KodDetayEkraniAc(const QString& code) {
  if (detail_) return;
  QString choice = Proje360SecimOku(tip_, true);
  if (choice.isEmpty()) choice = Proje360VarsayilanWidgetlar(tip_, true);
  TKodBilgi_Rec kod{.fKod = code};
  QString sql;
  if (tip_ == ftCari360)
    sql = "SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD=" + SQLQuotedStr(code);
  else if (tip_ == ftProje360)
    sql = "SELECT PROJE_ACIKLAMA FROM PROJE WHERE PROJE_KODU=" + SQLQuotedStr(code);
  else
    sql = "SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU=" + SQLQuotedStr(code);
  TXQuery query;
  if (query.RecSQL(TXQuery::SQLWithNoLock(sql))) kod.fKodAcik = query.Field(0).AsString();
  if (choice.isEmpty()) return;
  details_ << &OpenForm<TfrmProje360>(FormOrigin{.modul = Info(tip_).module, .program = -1}, tip_, kod);
}

// The prefix picks the action and the rest is cut at underscores. "DataClick_x_3_A_B" loses its
// first two parts, leaving "3_A_B": widget 3 and code "A_B", so a code may itself contain
// underscores.
void TfrmProje360::HandleCommand(const QString& command) {
  if (command.startsWith("Export_")) {
    Proje360VeriTablosuGoster(export_.value(AfterUnderscore(command).toInt()));
  } else if (command.startsWith("CodeClick_")) {
    const QString code = AfterUnderscore(command);
    if (tip_ == ftSurdurebilirlik360 || tip_ == ftMasraf360) return;
    if (tip_ == ftFire360) {
      // The collective entry stands for no single stock code, so there is nothing to open. Other
      // codes must exist in STSABIT.
      if (code == GetMessageText(kOther)) return;
      TXQuery query;
      if (!query.RecSQL("SELECT * FROM STSABIT WHERE STOK_KODU=" + SQLQuotedStr(code))) return;
    }
    KodDetayEkraniAc(code);
  } else if (command.startsWith("DataClick_")) {
    if (detail_ || tip_ == ftSurdurebilirlik360) return;
    const QString rest = AfterUnderscore(AfterUnderscore(command));
    const int index = rest.section('_', 0, 0).toInt();
    const QString code = AfterUnderscore(rest);
    if (tip_ == ftFire360) {
      if (index < 4 && code != GetMessageText(kOther)) KodDetayEkraniAc(code);
      return;
    }
    engine_->ShowDataContentDetail(tip_, detail_, index, code);
  } else if (command.startsWith("GridClick_")) {
    const QString rest = AfterUnderscore(AfterUnderscore(command));
    const int index = rest.section('_', 0, 0).toInt();
    // The code follows the three-character marker: "GridClick_x_5_r#!#K1" gives widget 5 and code
    // K1. Without the marker the code is empty.
    const qsizetype marker = rest.indexOf("#!#");
    const QString code = marker < 0 ? QString() : rest.mid(marker + 3);
    if (GridSatiriDetayAcar(tip_, index))
      KodDetayEkraniAc(code);
    else
      Proje360DetayTikla(tip_, detail_, index, export_.value(index), code);
  } else if (command.startsWith("ImageExport_")) {
    const QPointer<TfrmProje360> alive(this);
    // The page leaves the picture in the input imageExport, which is read once the script call has
    // returned and the window is still there.
    browser_->ExecScript("ExportChartImage(" + ScriptString(AfterUnderscore(command)) + ")");
    if (!alive) return;
    Proje360ResimKaydet(browser_->ElementValue("input", "imageExport"));
  }
}

bool TfrmProje360::CloseQuery() {
  // The page is being filled by calls that wait: the window closes once they have ended.
  if (filling_) {
    close_pending_ = true;
    return false;
  }
  return TFormChild::CloseQuery();
}

void TfrmProje360::DoClose(TCloseAction& action) {
  // The choice is saved under kind and window type, so main and detail windows keep separate ones.
  // If the page never loaded, the saved choice is left as it was.
  if (loaded_ && browser_->HasScripts()) Proje360SecimYaz(tip_, detail_, ReadPageWidgets());
  // The detail windows belong to the main window that opened them.
  for (const QPointer<TfrmProje360>& detail : details_)
    if (detail) detail->Close();
  TFormChild::DoClose(action);
}
