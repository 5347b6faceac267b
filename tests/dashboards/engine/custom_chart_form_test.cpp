/*
 * Opens the designer's trial window for one stored pie and checks its page, its exported table and
 * its export link. The fixture stores data set 1 and visual 15 on it; the test then runs the trial
 * twice, and a handler registered beforehand does the checking while the window is open.
 */
#include <gmock/gmock.h>

#include "controls/web/kav_web_browser.h"
#include "dashboards/designed/test_engine.h"
#include "dashboards/engine/custom_chart_form.h"
#include "module/start_up.h"
#include "tests/support/company_test.h"
#include "tests/support/dashboards.h"
#include "tests/support/screen_driver.h"
#include "tests/support/web_engine.h"

namespace {

class CustomChart : public CompanyTest {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_WEB_ENGINE();
    AddCompanyDataSet(company, 1, "'Ege' BOLGE, 1250.5 TUTAR UNION ALL SELECT 'Marmara', 800");
    AddVisual(company, 15, 1, gtPie,
              {{"BASLIK", "Bölge Satışları"}, {"BASLIK_SAHASI", "BOLGE"}, {"SAHALAR1", "TUTAR"}});
  }
};

// The designer's trial of a visual opens it alone, with its table under the key of tab 0, with the
// restrictions entered or, when there are none, without any.
TEST_F(CustomChart, TheTrialOfAVisualShowsItAloneWithItsTable) {
  StartUp();
  for (const TFilterDic& filters : {TFilterDic{{15, {}}}, TFilterDic{}}) {
    TDWEngineForTest test(15);
    test.FilterDic = filters;
    bool shown = false;
    ExpectDialog([&](ScreenDriver& dialog) {
      auto& form = dialog.Form<TFrmCustomGrafik>();
      dialog.WaitUntil([&] { return form.Ready(); });
      form.Browser().ExecScript("getChanges()");
      EXPECT_EQ(form.Browser().ElementValue("input", "changeList"), "15");
      // The key joins the tab and the visual: tab 0 and visual 15 give "0_15".
      EXPECT_EQ(form.ExportDataList().keys(), QStringList{"0_15"});
      EXPECT_THAT(form.ExportDataList().value("0_15").fSutunDeger.toStdString(), testing::HasSubstr("Ege="));
      bool table_shown = false;
      // The handler for the table window must be registered before the click that opens that
      // window.
      ExpectDialog([&](ScreenDriver& table) {
        table_shown = true;
        table.Close();
      });
      form.Browser().ExecScript("$('.muuri-item .export-link').first().click()");
      dialog.WaitUntil([&] { return table_shown; });
      dialog.WaitUntil([&] { return form.Browser().LocationURL().endsWith(".html"); });
      dialog.Screenshot("custom-chart");
      shown = true;
      dialog.Close();
    });
    test.ShowTestForm(nullptr);
    // The flag proves that the handler ran to its end; the size printed on failure tells the
    // passes apart, 1 with an entry for visual 15 and 0 without.
    EXPECT_TRUE(shown) << filters.size();
  }
}

}  // namespace
