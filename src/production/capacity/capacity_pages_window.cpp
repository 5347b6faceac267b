/*
 * Shows a capacity run's result pages in two embedded browsers and turns clicked links that are
 * not page files into commands. BuildScreen hooks both browsers before it loads anything, then has
 * the engine write each page and loads it from disk. A cancelled link travels through the event
 * loop to Handle, which records it and, for a known station, has the engine write the detail page
 * and loads it into the first browser.
 */
#include "production/capacity/capacity_pages_window.h"

#include <QTimer>

#include "controls/edits/screen.h"
#include "controls/web/kav_web_browser.h"
#include "core/baselib/warning.h"
#include "platform/ui/containers.h"
#include "platform/ui/guard.h"
#include "production/capacity/capacity_engine.h"

namespace {

constexpr int kCapacityReport = -98980;
constexpr int kCapacityTable = -98986;
constexpr int kBrowserMissing = -94600;
const QString kStationDetail = "IstasyonDetail_";

}  // namespace

TfrmCapacityPages::TfrmCapacityPages(TCapacityEngine& engine) : TKavForm(FormOrigin{}), engine_(engine) {
  if (!WebEngineAvailable()) RaiseWarning(kBrowserMissing);
  Tag = kCapacityReport;
  setObjectName("frmCapacityPages");
  resize(1100, 700);
}

void TfrmCapacityPages::BuildScreen() {
  SetContent(Tabs{
      Page(
          kCapacityReport,
          Use(new TKavWebBrowser(nullptr, WebProfile::kDashboard)).Name("ChartBrowser").As(charts_).Stretch())
          .Name("tsCharts"),
      Page(kCapacityTable,
           Use(new TKavWebBrowser(nullptr, WebProfile::kDashboard)).Name("TableBrowser").As(table_).Stretch())
          .Name("tsTable"),
  }
                 .Name("pgPages")
                 .As(pages_));
  // The pages' links to other pages are files beside them; anything else is a command for the window.
  for (TKavWebBrowser* browser : {charts_, table_})
    browser->SetBeforeNavigate2([this](const QString& url, bool& cancel) {
      if (url.endsWith(".html") || url.endsWith(".html#")) return;
      cancel = true;
      // Handle may load a new page into the very browser that is still asking about this one, so
      // it runs from the event loop after the callback has returned. With the window as context, a
      // pending call is dropped if the window is destroyed first.
      QTimer::singleShot(0, this,
                         [this, command = NavigationCommand(url)] { Guarded([&] { Handle(command); }); });
    });
  // A station's page leads back to the page written last: the chart page.
  table_->NavigateToLocalFile(engine_.CreateHTMLAndURLForSonuc2());
  charts_->NavigateToLocalFile(engine_.CreateHTMLAndURLForSonuc());
}

void TfrmCapacityPages::Handle(const QString& command) {
  commands_.prepend(command);
  if (!command.startsWith(kStationDetail)) return;
  // The rest of the command is the station code: "IstasyonDetail_12" gives "12". An unknown code
  // leaves the shown page as it is, though the command has been recorded.
  const QString code = command.mid(kStationDetail.size());
  if (!engine_.Station(code)) return;
  pages_->SetActivePageIndex(0);
  charts_->NavigateToLocalFile(engine_.CreateHTMLAndURLForIstasyonDetail(code));
}

void ShowCapacityPages(TCapacityEngine& engine) {
  TfrmCapacityPages window(engine);
  window.ShowModal();
}
