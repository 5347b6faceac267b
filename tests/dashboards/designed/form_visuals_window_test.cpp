#include <QTest>

#include "controls/web/kav_web_browser.h"
#include "dashboards/designed/form_visuals_window.h"
#include "platform/web/web_view.h"
#include "tests/support/company_test.h"
#include "tests/support/dashboards.h"
#include "tests/support/http_server.h"
#include "tests/support/screen_driver.h"

namespace {

class FormVisualsWindow : public CompanyTest {
 protected:
  void SetUp() override {
    if (WebEngineAvailable()) return;
    if (qEnvironmentVariableIsSet("KAVREL_REQUIRE_WEB")) FAIL() << WebEngineLoadError().toStdString();
    GTEST_SKIP() << "the web plug-in did not load: " << WebEngineLoadError().toStdString();
  }

  // Waits until every data thread of the window has ended.
  void WaitForThreads(ScreenDriver& screen, TfrmFormBazindaGorsel& window) {
    screen.WaitUntil([&] { return window.RunningThreads() == 0 && window.TabLoaded(1); });
  }
};

}  // namespace

TEST_F(FormVisualsWindow, FillsTheFirstTabAndTheSecondOnlyWhenItIsOpened) {
  AddCompanyDataSet(company, 1, "'A' L, 1 V UNION ALL SELECT 'B', 2");
  TFilterDic filters;
  for (int id = 1; id <= 5; ++id) {
    AddVisual(company, id, 1, gtPie,
              {{"BASLIK", QString("Görsel %1").arg(id)}, {"BASLIK_SAHASI", "L"}, {"SAHALAR1", "V"}});
    filters.insert(id, {"L|EQ|0|edtL|B"});
  }
  const auto window = TfrmFormBazindaGorsel::FormYarat(nullptr, filters);
  ScreenDriver screen(*window);
  EXPECT_EQ(screen.Text("tsSekme1"), "Sekme-1");
  EXPECT_EQ(screen.Text("tsSekme2"), "Sekme-2");
  screen.WaitUntil(
      [&] { return window->RunningThreads() == 0 && !window->ExportRecord("1_4").fSutunDeger.isEmpty(); });
  EXPECT_EQ(window->ExportRecord("1_1").fSutunDeger, "B=2,00;");
  EXPECT_FALSE(window->TabLoaded(2));
  QTest::qWait(700);
  screen.Screenshot("form_visuals_window");

  screen.Click("tsSekme2");
  screen.WaitUntil(
      [&] { return window->RunningThreads() == 0 && !window->ExportRecord("2_5").fSutunDeger.isEmpty(); });
  EXPECT_TRUE(window->TabLoaded(2));
  screen.Close();
  EXPECT_FALSE(screen.IsOpen());
}

TEST_F(FormVisualsWindow, CannotBeClosedWhileAVisualIsBeingFetched) {
  HttpServer server;
  server.Delay(2000);  // no answer is set: it comes late, and as an error
  messages.AllowErrors();
  AddRestDataSet(company, 1, server.Url("/slow"), {{"RCROOT", "data"}});
  AddVisual(company, 1, 1, gtPie, {{"BASLIK_SAHASI", "L"}, {"SAHALAR1", "V"}});
  const auto window = TfrmFormBazindaGorsel::FormYarat(nullptr, {{1, {}}});
  ScreenDriver screen(*window);
  screen.WaitUntil([&] { return window->RunningThreads() == 1; });
  screen.Close();
  EXPECT_TRUE(screen.IsOpen());
  EXPECT_FALSE(screen.IsEnabled("pgMain"));

  screen.WaitUntil([&] { return window->RunningThreads() == 0; });
  EXPECT_THAT(messages, ShowedText("502"));
  screen.Close();
  EXPECT_FALSE(screen.IsOpen());
}
