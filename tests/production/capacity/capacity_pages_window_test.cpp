/*
 * Plans the demo company's next 30 days, writes the report pages to a temporary folder and walks
 * through them in a real browser window. Scripts run in the page count drawn elements and click
 * links, and a wait follows each page change because charts appear only after the page's own
 * scripts have run. The table page is checked last, behind its own tab.
 */
#include <QTemporaryDir>
#include <QTest>

#include "controls/web/kav_web_browser.h"
#include "core/session/session.h"
#include "production/capacity/capacity_pages_window.h"
#include "production/capacity/capacity_run.h"
#include "production/mrp/process_options.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/web_engine.h"

namespace {

class CapacityPages : public DemoTest {
 protected:
  void SetUp() override { SKIP_WITHOUT_WEB_ENGINE(); }

  // The selector is placed inside a double-quoted script string, so it may hold single quotes
  // only. A script that yields no number counts as 0.
  static int Count(TKavWebBrowser& browser, const QString& selector) {
    return browser.ExecScript("document.querySelectorAll(\"" + selector + "\").length").toInt();
  }
};

// The demo's month: the packing station's rings and load lines are drawn, its link opens its own page and
// that page's back link the summary again; the table colours its cells by their load.
TEST_F(CapacityPages, TheDemosRunDrawsItsLoadsAndOpensAStationsPage) {
  Session().Prog_Dir = QCoreApplication::applicationDirPath() + "/";  // as the program's start sets it
  TMRPProcessOptions mrp;
  mrp.BasTar = Today();
  mrp.Bittar = Today() + 30;
  TMrpCapacityRun run(mrp);
  // Declared before the window, so the pages stay on disk until the window is destroyed.
  QTemporaryDir folder;
  run.PlanAndWritePages(folder.path());
  TfrmCapacityPages window(run.Engine());
  ScreenDriver screen(window);
  TKavWebBrowser& charts = window.ChartBrowser();
  screen.WaitUntil([&] {
    return Count(charts, "#pieFactory svg") == 1 && Count(charts, "#PeriodChartFactory canvas") > 0;
  });
  EXPECT_EQ(Count(charts, "#piePAKETLEME svg"), 1);
  EXPECT_GT(Count(charts, "#PeriodChartPAKETLEME canvas"), 0);
  // Warnings vary with the load, so the sum only demands exactly one reload picture beside them.
  EXPECT_EQ(Count(charts, "img[src$='warn'], img[src$='reload']"), Count(charts, "img[src$='warn']") + 1);
  // A picture that failed to load still has its element, but its natural width is 0.
  EXPECT_TRUE(charts.ExecScript("document.querySelector(\"img[src$='reload']\").naturalWidth > 0").toBool())
      << "the pictures are served";
  screen.Screenshot("capacity_pages");

  charts.ExecScript("document.querySelector(\"span.Istasyon a[href^='IstasyonDetail_PAKETLEME']\").click()");
  screen.WaitUntil([&] {
    return charts.LocationURL().contains("CapacityIstasyonDetail_") && Count(charts, "#pieStation svg") == 1;
  });
  EXPECT_TRUE(
      charts.SaveToString(wbsBodyText).contains(QString::fromUtf8("PAKETLEME İstasyonu Kapasite Raporu")));
  EXPECT_GT(Count(charts, "div.chrt canvas"), 0) << "each machine's load line";
  screen.Screenshot("capacity_station_page");
  charts.ExecScript("document.querySelector(\"a[title='Geri']\").click()");
  screen.WaitUntil([&] {
    return !charts.LocationURL().contains("CapacityIstasyonDetail_") && Count(charts, "#pieFactory svg") == 1;
  });

  screen.Click("tsTable");
  TKavWebBrowser& table = window.TableBrowser();
  screen.WaitUntil([&] { return table.ReadyState() == 4; });
  // A cell without a background of its own computes to this fully transparent value.
  EXPECT_NE(
      table.ExecScript("getComputedStyle(document.querySelector('td.chart')).backgroundColor").toString(),
      "rgba(0, 0, 0, 0)")
      << "the cells are coloured by their load";
  QTest::qWait(700);  // painted
  screen.Screenshot("capacity_table_page");
  const int rows = Count(table, "#tblCapacity tbody tr");
  table.ExecScript("document.getElementById('aa').click()");
  EXPECT_NE(Count(table, "#tblCapacity tbody tr"), rows) << "the table turns by its corner's link";
  // Only the station link counts as a command; the back link and the table's corner link leave
  // none.
  EXPECT_EQ(window.Commands(), QStringList({"IstasyonDetail_PAKETLEME"}));
}

}  // namespace
