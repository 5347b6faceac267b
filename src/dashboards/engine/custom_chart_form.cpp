/*
 * Shows one visual in a browser window and answers the clicks made on its card. BuildScreen makes
 * the engine and hooks the browser's events before it loads the page; once the document is
 * complete, GrafikleriYukle runs the engine's calls, which also fill the export tables. The page
 * talks back by navigating: such a navigation is cancelled and its address becomes a command that
 * shows the table or saves the picture.
 */
#include "dashboards/engine/custom_chart_form.h"

#include <QElapsedTimer>
#include <QTimer>

#include "controls/web/kav_web_browser.h"
#include "core/baselib/numbers.h"
#include "core/baselib/servers.h"
#include "core/baselib/warning.h"
#include "dashboards/designed/designed_engine.h"
#include "dashboards/engine/widget_choice.h"
#include "platform/base/format.h"
#include "platform/ui/guard.h"
#include "platform/ui/node.h"
#include "platform/web/script_text.h"

namespace {

constexpr int kCaption = -6546;
constexpr int kBrowserMissing = -94600;
// The form speaks of one tab only.
constexpr char kTabId[] = "0";

// "Export_12" gives "12"; a text without an underscore comes back whole, since indexOf then gives
// -1.
QString AfterUnderscore(const QString& text) { return text.mid(text.indexOf('_') + 1); }

}  // namespace

TFrmCustomGrafik::TFrmCustomGrafik(TYerlesim& yerlesim, const TFilterDic* filter_dic)
    : TKavForm(FormOrigin{}), yerlesim_(yerlesim), filter_dic_(filter_dic) {
  if (!WebEngineAvailable()) RaiseWarning(kBrowserMissing);
  Tag = kCaption;
  setObjectName("FrmCustomGrafik");
  gorsel_id_ = yerlesim.Gorsel ? yerlesim.Gorsel->INCKEYNO : 0;
  grafik_list_ << QString::number(gorsel_id_);
  resize(671, 412);
}

TFrmCustomGrafik::~TFrmCustomGrafik() = default;

void TFrmCustomGrafik::BuildScreen() {
  SetContent(
      Use(new TKavWebBrowser(nullptr, WebProfile::kDashboard)).Name("CustomBrowser").As(browser_).Stretch());
  browser_->setToolTip(kTabId);
  engine_ = filter_dic_ ? std::make_unique<TDWEngine>(*filter_dic_)
                        : std::make_unique<TDWEngine>(GetSSOUserId(), yerlesim_);
  browser_->SetBeforeNavigate2([this](const QString& url, bool& cancel) {
    // Only the page's own address may load; any other is a command.
    if (url.endsWith(".html") || url.endsWith(".html#")) return;
    cancel = true;
    // The command waits for the next turn of the event loop, so the browser's callback has
    // returned before a window opens. Tied to the form, the timer lapses if the form goes first.
    QTimer::singleShot(
        0, this, [this, command = NavigationCommand(url)] { Guarded([&] { HandleCommand(command); }); });
  });
  browser_->SetDocumentComplete([this](const QString&) {
    if (loaded_) return;
    GrafikleriYukle(grafik_list_);
  });
  browser_->Load(engine_->GetCustomDataHtml());
}

void TFrmCustomGrafik::GrafikleriYukle(const QStringList& ids) {
  if (!browser_->HasScripts()) return;
  // Handling events or running a script can destroy the form, so this is checked before members
  // are used again.
  const QPointer<TFrmCustomGrafik> alive(this);
  if (!ids.isEmpty()) {
    QElapsedTimer waited;
    waited.start();
    while (alive && waited.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!alive) return;
  }
  const int tab = StrToIntSafe(browser_->toolTip());
  for (const QString& id : ids) {
    const QString call = engine_->InitWidgetStr(tab, id.toInt());
    if (!call.isEmpty()) browser_->ExecScript(call);
    if (!alive) return;
  }
  for (const QString& id : ids) {
    const QString call = engine_->AddWidgetStr(tab, id.toInt(), export_, false);
    if (!call.isEmpty()) browser_->ExecScript(call);
    if (!alive) return;
  }
  loaded_ = true;
}

QString TFrmCustomGrafik::GrafikResmiAl(const QString& chart_id) {
  const QPointer<TFrmCustomGrafik> alive(this);
  // The script leaves the picture in the page's imageExport input, hence the read after it.
  browser_->ExecScript("ExportChartImage(" + ScriptString(chart_id) + ")");
  if (!alive) return {};
  return browser_->ElementValue("input", "imageExport");
}

void TFrmCustomGrafik::HandleCommand(const QString& command) {
  if (command.startsWith("Export_")) {
    // Must match the engine's table key of tab, "_" and visual: "Export_12" looks up "0_12".
    const QString key = QString::number(StrToIntSafe(browser_->toolTip())) + "_" + AfterUnderscore(command);
    Proje360VeriTablosuGoster(export_.value(key));
  } else if (command.startsWith("ImageExport_")) {
    Proje360ResimKaydet(GrafikResmiAl(AfterUnderscore(command)));
  }
}

void CustomGrafikGoster(QWidget*, TYerlesim& yerlesim, const TFilterDic* filter_dic) {
  TFrmCustomGrafik form(yerlesim, filter_dic);
  form.ShowModal();
}
