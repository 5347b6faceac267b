#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "controls/web/kav_web_browser.h"
#include "dashboards/designed/form_visuals_window.h"
#include "forms/base_form.h"
#include "forms/records/form_visuals.h"
#include "module/start_up.h"
#include "platform/web/web_view.h"
#include "tests/support/company_test.h"
#include "tests/support/dashboards.h"
#include "tests/support/http_server.h"
#include "tests/support/screen_driver.h"
#include "tests/support/web_engine.h"

namespace {

class FormVisualsWindow : public CompanyTest {
 protected:
  void SetUp() override { SKIP_WITHOUT_WEB_ENGINE(); }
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
  AddCompanyDataSet(company, 2, "'A' L, 1 V");  // the other visual of the tab answers at once
  AddVisual(company, 2, 2, gtPie, {{"BASLIK_SAHASI", "L"}, {"SAHALAR1", "V"}});
  const auto window = TfrmFormBazindaGorsel::FormYarat(nullptr, {{1, {}}, {2, {}}});
  ScreenDriver screen(*window);
  screen.WaitUntil(
      [&] { return window->RunningThreads() == 1 && !window->ExportRecord("1_2").fSutunDeger.isEmpty(); });
  screen.Close();
  EXPECT_TRUE(screen.IsOpen());
  EXPECT_FALSE(screen.IsEnabled("pgMain"));

  screen.WaitUntil([&] { return window->RunningThreads() == 0; });
  EXPECT_THAT(messages, ShowedText("502"));
  screen.Close();
  EXPECT_FALSE(screen.IsOpen());
}

TEST_F(FormVisualsWindow, ARestVisualOfAFormShowsItsRegionAndItsTable) {
  HttpServer server;
  AddSalesByRegion(company, server);
  const auto window = TfrmFormBazindaGorsel::FormYarat(nullptr, {{15, {"BOLGE|EQ|0|edtBolge|Ege"}}});
  ScreenDriver screen(*window);
  screen.WaitUntil([&] { return !window->ExportRecord("1_15").fSutunDeger.isEmpty(); });
  EXPECT_EQ(screen.Text("tsSekme1"), "Sekme-1");
  EXPECT_EQ(server.received[0].headers.value("x-api-key"), "k1");
  EXPECT_EQ(window->ExportRecord("1_15").fSutunDeger, "Ege=1.250,50;");

  bool table_shown = false;
  ExpectDialog([&](ScreenDriver& table) {
    table_shown = true;
    table.Screenshot("form_visual_table");
    table.Close();
  });
  // The page draws its visuals after the record is filled: click only what it shows.
  const auto shown = [&](const QString& selector) {
    screen.WaitUntil(
        [&] { return window->GetCurrentBrowser()->ExecScript("$('" + selector + "').length").toInt() > 0; });
  };
  shown(".muuri-item .export-link");
  window->GetCurrentBrowser()->ExecScript("$('.muuri-item .export-link').first().click()");
  screen.WaitUntil([&] { return table_shown; });

  // A folder of its own, as other runs of the tests may save the same picture at the same time.
  const QTemporaryDir folder;
  const QString picture = folder.filePath("bolge_satislari.png");
  ExpectFileDialog(picture);
  shown(".muuri-item .export-image");
  // As the user clicks: not from inside a call of ours.
  window->GetCurrentBrowser()->ExecScript(
      "setTimeout(function () { $('.muuri-item .export-image').first().click(); })");
  screen.WaitUntil([&] { return QFile::exists(picture); });
  EXPECT_FALSE(QImage(picture).isNull());
  EXPECT_THAT(messages, Showed(255, 1644));

  // A picture that cannot be written is not reported as saved.
  messages.Clear();
  messages.AllowErrors();
  ExpectFileDialog(folder.filePath("no-such-folder/bolge_satislari.png"));
  window->GetCurrentBrowser()->ExecScript(
      "setTimeout(function () { $('.muuri-item .export-image').first().click(); })");
  screen.WaitUntil([&] { return !messages.Empty(); });
  EXPECT_THAT(messages, ShowedText("no-such-folder"));
  EXPECT_THAT(messages, testing::Not(Showed(255, 1644)));
  screen.Close();
}

class FormVisualsOfTheDemo : public DemoTest {
 protected:
  void SetUp() override { SKIP_WITHOUT_WEB_ENGINE(); }
};

TEST_F(FormVisualsOfTheDemo, TheStockCardShowsItsStocksWarehouses) {
  StartUp();
  const QString stock = company.Text("SELECT TOP 1 STOK_KODU FROM TBLSTHAR WHERE STHAR_GCKOD = 'G'");
  auto card = Open(16);
  ASSERT_TRUE(card.Fill("STOK_KODUDB", stock));
  bool shown = false;
  ExpectDialog([&](ScreenDriver& dialog) {
    auto& window = dialog.Form<TfrmFormBazindaGorsel>();
    dialog.WaitUntil([&] { return !window.ExportRecord("1_3").fSutunDeger.isEmpty(); });
    EXPECT_THAT(window.ExportRecord("1_3").fSutunIsim.toStdString(), testing::StartsWith("DEPO;MIKTAR"));
    dialog.WaitUntil([&] { return window.RunningThreads() == 0; });
    QTest::qWait(500);
    dialog.Screenshot("stock_card_visuals");
    shown = true;
    dialog.Close();
  });
  messages.No();  // not the designer
  ShowDV(card.Form<TBasisKavForm>());
  EXPECT_TRUE(shown);
}
