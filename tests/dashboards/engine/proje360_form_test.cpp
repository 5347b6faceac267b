#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

#include "controls/grids/grid.h"
#include "controls/grids/grid_column.h"
#include "controls/restrictions/view_kisit.h"
#include "controls/shared/collapsible_panel.h"
#include "controls/web/kav_web_browser.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "dashboards/engine/proje360_form.h"
#include "dashboards/engine/proje360_selection.h"
#include "dashboards/engine/widget_choice.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/web_engine.h"

namespace {

using testing::HasSubstr;

class StockDashboard : public CompanyTest {
 protected:
  void SetUp() override { SKIP_WITHOUT_WEB_ENGINE(); }

  static std::vector<TfrmProje360*> Windows() {
    std::vector<TfrmProje360*> windows;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* window = dynamic_cast<TfrmProje360*>(widget)) windows.push_back(window);
    return windows;
  }

  static QString Cards(TfrmProje360& window) { return window.ReadPageWidgets(); }
};

// The stock page in the real engine: the default cards, their order kept through the settings, a picture of
// a chart, and a click on a stock code that opens its detail window while the page stays.
TEST_F(StockDashboard, TheMainScreenKeepsTheOrderAndOpensAStockFromItsTable) {
  AddStock(company, "NEG-1", {{"STOK_ADI", "Eksi"}});
  AddWarehouse(company, 1);
  AddIssue(company, "NEG-1", 1, 2, {{"STHAR_HTUR", "J"}, {"STHAR_NF", 5}});

  auto screen = Open(355);
  auto& window = screen.Form<TfrmProje360>();
  screen.WaitUntil([&] { return window.Ready() && Cards(window) == "0,1,2,5"; });
  EXPECT_EQ(Cards(window), "0,1,2,5");
  EXPECT_THAT(window.ExportDataList().keys(), testing::ElementsAre(0, 2));
  EXPECT_EQ(window.ExportDataList().value(0).fSutunDeger, "NEG-1=10,00=2,00;");

  window.Browser().ExecScript("ExportChartImage('0')");
  EXPECT_GT(Proje360ResimCoz(window.Browser().ElementValue("input", "imageExport")).width(), 100);

  window.Browser().ExecScript("$('.muuri-item[data-id=2] td.key').first().click()");
  screen.WaitUntil([&] { return Windows().size() == 2; });
  ASSERT_EQ(Windows().size(), 2u);
  TfrmProje360* detail = Windows()[0] == &window ? Windows()[1] : Windows()[0];
  EXPECT_THAT(detail->Caption().toStdString(), HasSubstr("Stok 360 - NEG-1 / Eksi"));
  screen.WaitUntil([&] { return detail->Ready() && Cards(*detail) == "0,2,3,4,5"; });
  EXPECT_EQ(Cards(*detail), "0,2,3,4,5");
  EXPECT_TRUE(window.Browser().LocationURL().endsWith(".html"));

  window.Browser().ExecScript("RemoveWidget(1)");
  EXPECT_EQ(Cards(window), "0,2,5");
  EXPECT_THAT(window.Browser().View()->RefusedRequests(), testing::IsEmpty());
  screen.Screenshot("stock-360");
  const QPointer<TfrmProje360> watched(detail);
  screen.Close();
  SettleEvents();
  // The detail window went with the main window that opened it.
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(Proje360SecimOku(ftStok360, false), "0,2,5");

  // Opened again, the window shows the kept choice.
  auto again = Open(355);
  auto& second = again.Form<TfrmProje360>();
  again.WaitUntil([&] { return second.Ready() && Cards(second) == "0,2,5"; });
  EXPECT_EQ(Cards(second), "0,2,5");
  again.Close();
}

TEST_F(StockDashboard, APeriodAndABranchRefreshTheWidgets) {
  company.Update("TBLSUBELER", {{"MERKEZMI", "E"}});
  company.Branch(2);
  AddStock(company, "A");
  AddWarehouse(company, 1);
  AddWarehouse(company, 3, {{"SUBE_KODU", 2}});
  AddIssue(company, "A", 1, 1, {{"STHAR_HTUR", "J"}, {"STHAR_NF", 5}});
  AddIssue(company, "A", 3, 1, {{"STHAR_HTUR", "J"}, {"STHAR_NF", 7}, {"SUBE_KODU", 2}});
  company.SignIn("ADMIN", 1);

  auto screen = Open(355);
  auto& window = screen.Form<TfrmProje360>();
  screen.WaitUntil([&] { return window.Ready() && Cards(window) == "0,1,2,5"; });
  EXPECT_EQ(window.ExportDataList().value(0).fSutunDeger, "A=5,00=1,00;");
  EXPECT_FALSE(screen.IsEnabled("dtpBasTarih"));
  screen.Fill("cmbSube", QString::fromUtf8("Hepsi"));
  screen.Click("tbRapor");
  screen.WaitUntil([&] { return !window.Filling(); });
  EXPECT_EQ(window.ExportDataList().value(0).fSutunDeger, "A=12,00=2,00;");
  screen.Fill("cmbTarihAra", 3);
  EXPECT_TRUE(screen.IsEnabled("dtpBasTarih"));
  screen.Close();
}

// Away from the head office the branch is the user's own, and the combo and its label are disabled.
TEST_F(StockDashboard, ABranchUserSeesOnlyTheOwnBranch) {
  company.Update("TBLSUBELER", {{"MERKEZMI", "H"}});
  company.SignIn("ADMIN", 1);
  auto screen = Open(355);
  EXPECT_FALSE(screen.IsEnabled("cmbSube"));
  EXPECT_FALSE(screen.IsEnabled("lblSube"));
  EXPECT_EQ(screen.Text("cmbSube"), "1");
  screen.Close();
}

TEST_F(StockDashboard, TheSelectionOpensOneDetailWindowForEachTickedStock) {
  for (const char* code : {"S1", "S2", "S3", "S4", "S5", "S6"}) AddStock(company, code);
  TfrmProje360Secim selection(ftStok360);
  selection.EnsureCreated();
  selection.GridDoldur();
  ASSERT_EQ(selection.Rows().size(), 6u);
  selection.resize(800, 500);
  selection.show();
  ScreenDriver(selection).Screenshot("stock-360-selection");
  // The restriction editor names each column of the selection by its field name, which mislabels none.
  const auto& fields = ScreenDriver(selection).Get<TViewKisit>("vIleriKisit").Model().Fields();
  ASSERT_FALSE(fields.empty());
  for (const Restriction::Field& field : fields)
    EXPECT_TRUE(field.description.isEmpty() || field.description == field.name) << field.name.toStdString();
  // Nothing ticked: the screen stays and says so.
  selection.Tamam();
  EXPECT_THAT(messages, Showed(kCommon, 7331));
  EXPECT_TRUE(selection.SecimList.isEmpty());
  for (auto& row : selection.Rows()) row.SECIM = true;
  selection.Tamam();
  EXPECT_THAT(messages, Showed(kCommon, 6587));
  EXPECT_TRUE(selection.SecimList.isEmpty());
  selection.Rows()[5].SECIM = false;
  selection.Tamam();
  EXPECT_EQ(selection.SecimList.size(), 5);
  EXPECT_EQ(selection.SecimList[4].fKod, "S5");
  EXPECT_EQ(selection.FEkranGrafikDetayData, "0,2,3,4,5");
  // Alt+T is "&Tamam": the clearing answers to Alt+M.
  ScreenDriver(selection).Press(Qt::Key_M, Qt::AltModifier);
  EXPECT_FALSE(selection.Rows()[0].SECIM);
}

}  // namespace

namespace {

// The choice of widgets: ticking in the checklist adds and removes cards; resetting brings the defaults back.
TEST_F(StockDashboard, TheUserChoosesTheWidgetsAndResetsTheView) {
  auto screen = Open(355);
  auto& window = screen.Form<TfrmProje360>();
  screen.WaitUntil([&] { return window.Ready() && Cards(window) == "0,1,2,5"; });
  ExpectDialog([](ScreenDriver& box) {
    TGrid& grid = box.Get<TGrid>("GrdT");
    EXPECT_EQ(grid.RecordCount(), 8);
    EXPECT_THAT(grid.CheckedRecords(0), testing::ElementsAre(0, 1, 2, 5));
    box.Click("btnTumunuKaldir");
    grid.SetValue(7, 0, true);
    grid.SetValue(0, 0, true);
    box.Click("btnTamam");
  });
  // By their accelerators, as the tool bar's buttons take no focus.
  screen.Press(Qt::Key_V, Qt::AltModifier);
  screen.WaitUntil([&] { return window.Ready() && Cards(window) == "0,7"; });
  EXPECT_EQ(Cards(window), "0,7");
  screen.Press(Qt::Key_G, Qt::AltModifier);
  screen.WaitUntil([&] { return window.Ready() && Cards(window) == "0,1,2,5"; });
  EXPECT_EQ(Cards(window), "0,1,2,5");
  screen.Close();
}

}  // namespace

namespace {

// A point of the best sellers shows the movements behind it; a chart's picture is saved where the user says.
TEST_F(StockDashboard, APointShowsItsMovementsAndAPictureIsSaved) {
  AddStock(company, "A");
  AddWarehouse(company, 1);
  AddReceipt(company, "A", 1, 10);
  AddIssue(company, "A", 1, 2, {{"STHAR_HTUR", "J"}, {"STHAR_NF", 5}});
  AddIssue(company, "A", 1, 1, {{"STHAR_HTUR", "J"}, {"STHAR_NF", 5}});
  auto screen = Open(355);
  auto& window = screen.Form<TfrmProje360>();
  screen.WaitUntil([&] { return window.Ready() && Cards(window) == "0,1,2,5"; });

  int rows = -1;
  ExpectDialog([&](ScreenDriver& box) {
    rows = box.Get<TGrid>("GrdT").RecordCount();
    box.Close();
  });
  window.HandleCommand("DataClick_9_0_A");
  EXPECT_EQ(rows, 2);

  QTemporaryDir folder;
  const QString file = folder.filePath("grafik.png");
  ExpectFileDialog(file);
  window.HandleCommand("ImageExport_0");
  EXPECT_TRUE(QImage(file).width() > 100);
  EXPECT_THAT(messages, Showed(kCommon, 1644));
  screen.Close();
}

}  // namespace

namespace {

// Closed while its page fills, the window waits for the fill to end and then closes; nothing runs on a freed
// window.
TEST_F(StockDashboard, ClosedWhileItFillsItClosesAfterwards) {
  auto screen = Open(355);
  QPointer<TfrmProje360> window(&screen.Form<TfrmProje360>());
  std::optional<bool> closed;
  QTimer knock;
  QObject::connect(&knock, &QTimer::timeout, [&] {
    if (window && window->Filling() && !closed) closed = window->Close();
  });
  knock.start(1);
  screen.WaitUntil([&] { return !window; });
  ASSERT_TRUE(closed.has_value());
  EXPECT_FALSE(*closed);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(Proje360SecimOku(ftStok360, false), "0,1,2,5");
}

}  // namespace

namespace {

class OtherDashboards : public DemoTest {
 protected:
  void SetUp() override { SKIP_WITHOUT_WEB_ENGINE(); }
};

// The dashboards of the other kinds open through their own modules' programs, with their default widgets.
TEST_F(OtherDashboards, OpenThroughTheirModulesPrograms) {
  const std::vector<std::tuple<int, int, QString>> programs{{5, 121, "0,1,3,4"},
                                                            {12, 226, "0,1,2,4"},
                                                            {16, 102, "0,1,6,11"},
                                                            {22, 82, "0,1,2,3,4,5"},
                                                            {4, 103, "0,1,2,3,4"}};
  for (const auto& [module, program, cards] : programs) {
    SCOPED_TRACE(module);
    auto screen = Open(module, program);
    auto& window = screen.Form<TfrmProje360>();
    screen.WaitUntil([&] { return window.Ready() && window.ReadPageWidgets() == cards; });
    EXPECT_EQ(window.ReadPageWidgets(), cards);
    screen.Close();
  }
}

// The choice lists the kind's widgets under the kind's caption; the value column that it returns stays
// hidden.
TEST_F(OtherDashboards, TheChoiceOfWidgetsListsThemUnderTheirKindsCaption) {
  auto screen = Open(5, 121);
  auto& window = screen.Form<TfrmProje360>();
  screen.WaitUntil([&] { return window.Ready() && window.ReadPageWidgets() == "0,1,3,4"; });
  ExpectDialog([](ScreenDriver& box) {
    TGrid& grid = box.Get<TGrid>("GrdT");
    const GridColumn& value = grid.ColumnAt(grid.ColumnCount() - 1);
    EXPECT_EQ(value.DataField, "DEGER");
    EXPECT_FALSE(value.ColVisible);
    EXPECT_EQ(value.Title, GetModulMessageText(2998, 4));
    EXPECT_EQ(grid.ColumnAt(grid.ColumnCount() - 2).Title, GetModulMessageText(2948, 5));
    box.Click("btnVazgec");
  });
  screen.Press(Qt::Key_V, Qt::AltModifier);
  screen.Close();
}

// A pie shows only the shares above nothing: on the demo the net-purchases pie draws the one supplier that
// bought, without the return of 960 and the accounts that only sold; a pie without any share above nothing
// says that it has nothing to show rather than drawing equal slices.
TEST_F(OtherDashboards, APieDrawsOnlyTheSharesAboveNothing) {
  auto screen = Open(5, 121);
  auto& window = screen.Form<TfrmProje360>();
  screen.WaitUntil([&] { return window.Ready() && window.ReadPageWidgets() == "0,1,3,4"; });
  const auto card = [&](const QString& script) {
    return window.Browser().ExecScript("(function (card) {" + script + "})($('.muuri-item[data-id=1]'))");
  };
  const QString slices =
      "var host = card.find('.chart')[0], chart = host && echarts.getInstanceByDom(host);"
      "return chart ? JSON.stringify(chart.getOption().series[0].data.map(function (d) {"
      "  return d.name + '=' + d.value; })) : 'none';";
  EXPECT_EQ(card(slices).toString(), R"(["320-005=9584"])");
  window.Browser().ExecScript("RefreshWidget(1,2,[['320-005',0],['320-002',-960],['120-001',null]])");
  EXPECT_EQ(card(slices).toString(), "none");
  EXPECT_EQ(card("return card.find('.no-data').text();").toString(), GetMessageText(-6586));
  screen.Close();
}

}  // namespace

namespace {

using SelectionScreen = CompanyTest;

// Accounts and projects are chosen from their own tables; a project is listed only when it is a main one. The
// screen speaks the user's language.
TEST_F(SelectionScreen, AccountsAndProjectsComeFromTheirTables) {
  company.Account("120-001");
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P1"}, {"TUR", "M"}});
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P2"}, {"TUR", "A"}});
  TfrmProje360Secim accounts(ftCari360);
  accounts.EnsureCreated();
  accounts.GridDoldur();
  ASSERT_EQ(accounts.Rows().size(), 1u);
  EXPECT_EQ(accounts.Rows()[0].F0, "120-001");
  EXPECT_EQ(accounts.Rows()[0].F1, "120-001 Ticaret");
  TfrmProje360Secim projects(ftProje360);
  projects.EnsureCreated();
  projects.GridDoldur();
  ASSERT_EQ(projects.Rows().size(), 1u);
  EXPECT_EQ(projects.Rows()[0].F0, "P1");
  projects.Rows()[0].SECIM = true;
  projects.Tamam();
  ASSERT_EQ(projects.SecimList.size(), 1);
  EXPECT_EQ(projects.FEkranGrafikDetayData, "0,1,3,4");
  company.SetLanguage(Language::kEnglish);
  TfrmProje360Secim english(ftStok360);
  english.EnsureCreated();
  EXPECT_EQ(FindComponent<TUretimCollapsiblePanel>(english, "pnlIleriKisitBaslik")->Caption(),
            "Advanced Filter");
  EXPECT_EQ(FindComponent<QAbstractButton>(english, "KavBitButton1")->text(), "&Clear");
}

}  // namespace

namespace {

using WithoutTheBrowser = CompanyTest;

// Without the web plug-in the desktop runs, and the dashboard says that the browser is missing.
TEST_F(WithoutTheBrowser, TheDashboardSaysSoAndOpensNothing) {
  DisableWebEngineForTests(true);
  EXPECT_ANY_THROW(Open(355));
  DisableWebEngineForTests(false);
  EXPECT_THAT(messages, Showed(kCommon, 94600));
}

}  // namespace
