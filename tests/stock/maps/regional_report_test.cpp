/*
 * Runs the regional sales report from its choices to the map, and from a province on the map to
 * the list of movements behind it. The fixture books a few movements for accounts in two
 * provinces, MapOf fills the form and returns the map it opened, and IzmirReport double-clicks a
 * province and waits until the background report is written. The last tests repeat the path on the
 * demo company and check the choice of the SQL column on its own.
 */
#include <gmock/gmock.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QToolBar>

#include "reporting/output/report_form.h"
#include "reporting/prequery/report_thread.h"
#include "stock/maps/province_map.h"
#include "stock/maps/regional_map_form.h"
#include "stock/maps/regional_report.h"
#include "stock/maps/regional_sql.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr int kRegionalReport = 342;
constexpr int kIzmir = 35;

// A sold to two accounts in İzmir and one in Ankara, and bought from the one in Ankara.
class RegionalReport : public CompanyTest {
 protected:
  // The expected sums below rest on these rows. Sales are 3 x 10 + 2 x 10 = 50 for İzmir and 1 x
  // 12 = 12 for Ankara; the receipt puts a quantity of 50 on Ankara alone.
  RegionalReport() {
    AddWarehouse(company, 1);
    AddStock(company, "A");
    company.Account("IZ1", {{"CARI_IL", "İzmir"}, {"ULKE_KODU", "TR"}})
        .Account("IZ2", {{"CARI_IL", "İzmir"}, {"ULKE_KODU", "TR"}})
        .Account("AN1", {{"CARI_IL", "Ankara"}, {"ULKE_KODU", "TR"}});
    AddReceipt(company, "A", 1, 50, {{"STHAR_ACIKLAMA", "AN1"}, {"STHAR_NF", 4}, {"FISNO", "A0001"}});
    Sell("IZ1", 3, 10, "S0001");
    Sell("IZ2", 2, 10, "S0002");
    Sell("AN1", 1, 12, "S0003");
  }

  // The account of a movement is kept in STHAR_ACIKLAMA, and that is how a sale gets its province.
  // Both price columns receive the same price, so the net amount is simply quantity times price.
  void Sell(const QString& account, double quantity, double price, const QString& document) {
    AddIssue(company, "A", 1, quantity,
             {{"STHAR_ACIKLAMA", account},
              {"STHAR_HTUR", "J"},
              {"STHAR_NF", price},
              {"STHAR_BF", price},
              {"FISNO", document}});
  }

  TfrmTRHarita& MapOf(ScreenDriver& screen, const std::vector<ScreenDriver::Entry>& entries) {
    EXPECT_TRUE(screen.Fill(entries));
    screen.Click("RaporBtn1");
    TfrmTRHarita* map = screen.Form<TfrmBolgeSatRap>().Harita();
    // Throwing ends the test at once; a failed EXPECT would go on and dereference the null map.
    if (!map) throw std::runtime_error("no map opened");
    return *map;
  }

  // The report of İzmir's movements, opened by a double click on the map, once it has been written.
  static IRaporBook& IzmirReport(ScreenDriver& screen, TfrmTRHarita& map) {
    map.Harita().imageTRDblClick({IlTablosu(kIzmir).x, IlTablosu(kIzmir).y});
    // The report form can close while events are processed during the wait. QPointer turns null
    // then, where a plain pointer would dangle.
    const QPointer<TRaporForm> report = map.IlRaporu();
    if (!report) throw std::runtime_error("no province report opened");
    // The wait ends when the form is gone or when it is finished and its thread can no longer be
    // found. Reading the book on Bitti alone could overlap with a thread still registered for the
    // form. The check after the wait tells the two endings apart.
    screen.WaitUntil([&] { return !report || (report->Bitti && !RaporThreadBul(report)); });
    if (!report) throw std::runtime_error("the province report closed");
    return *report->RaporBook;
  }
};

TEST_F(RegionalReport, SumTheChosenFigureByProvince) {
  auto screen = Open(kRegionalReport);
  TfrmTRHarita& map = MapOf(screen, {{"rgHarTip", "Çıkış"}, {"cbSaha", "Net Tutar"}});
  EXPECT_EQ(map.Caption(), "Türkiye İçin Bölgesel Alış/Satış Raporu - Net Tutar[Çıkış]");
  TTRHarita& frame = map.Harita();
  EXPECT_EQ(frame.BolgeDegerleri(trbEge).toplam, 50);
  EXPECT_EQ(frame.BolgeDegerleri(trbIcAnadolu).toplam, 12);
  EXPECT_EQ(frame.BolgeDegerleri(trbAll).toplam, 62) << "every other province is 0";
  EXPECT_TRUE(frame.IpucuVer({IlTablosu(kIzmir).x, IlTablosu(kIzmir).y}).endsWith("Değer: 50"));
  EXPECT_EQ(frame.Baslik(), map.HaritaBasligi() + " - Tüm Bölgeler");
  // Bought: only Ankara.
  TfrmTRHarita& bought = MapOf(screen, {{"rgHarTip", "Giriş"}, {"cbSaha", "Miktar"}});
  // The figure is now the quantity, so this 50 is the received quantity and not the İzmir sales
  // amount of the first map.
  EXPECT_EQ(bought.Harita().BolgeDegerleri(trbIcAnadolu).toplam, 50);
  EXPECT_EQ(bought.Harita().BolgeDegerleri(trbEge).toplam, 0);
}

// In English the map's caption names the direction, and its tool bar, regions and tips, in English.
TEST_F(RegionalReport, TheMapSpeaksEnglish) {
  company.SetLanguage(Language::kEnglish);
  auto screen = Open(kRegionalReport);
  TfrmTRHarita& map = MapOf(screen, {{"rgHarTip", "Outgoing"}});
  EXPECT_TRUE(map.Caption().endsWith("[Outgoing]")) << map.Caption().toStdString();
  QStringList tools;
  // Actions without text are skipped, so that the list holds just the captions a user can read.
  for (const QAction* action : map.Harita().findChild<QToolBar*>()->actions())
    if (!action->text().isEmpty()) tools << action->text();
  EXPECT_EQ(tools, QStringList({"Printer Setup", "Print", "Copy", "Refresh"}));
  TTRHarita& frame = map.Harita();
  EXPECT_EQ(frame.Baslik(), map.HaritaBasligi() + " - All Regions");
  EXPECT_EQ(frame.findChild<QComboBox*>()->currentText(), "All Regions");
  QStringList boxes;
  for (const QGroupBox* box : frame.findChildren<QGroupBox*>()) boxes << box->title();
  EXPECT_TRUE(boxes.contains("Regional Figures")) << boxes.join('|').toStdString();
  EXPECT_TRUE(frame.IpucuVer({IlTablosu(kIzmir).x, IlTablosu(kIzmir).y})
                  .startsWith("Province: İzmir\nRegion: Ege\nValue: "));
}

TEST_F(RegionalReport, ListTheMovementsBehindAProvince) {
  auto screen = Open(kRegionalReport);
  TfrmTRHarita& map = MapOf(screen, {{"rgHarTip", "Çıkış"}, {"cbSaha", "Miktar"}});
  // Heading, one line per movement, and a closing line with the sum 3 + 2 = 5 under the value
  // column.
  EXPECT_THAT(
      BookRows(IzmirReport(screen, map)),
      ElementsAre("Stok Kodu|Stok Adı|Cari Kodu|Cari Adı|Belge No|Hareket Türü|Değer",
                  "A|Stok A|IZ1|IZ1 Ticaret|S0001|J|3", "A|Stok A|IZ2|IZ2 Ticaret|S0002|J|2", "||||||5"));
}

// The value is shown whole, with thousands separators and no decimals.
TEST_F(RegionalReport, TheProvinceReportShowsTheValueWhole) {
  Sell("IZ1", 1234, 10, "S0009");
  auto screen = Open(kRegionalReport);
  TfrmTRHarita& map = MapOf(screen, {{"rgHarTip", "Çıkış"}, {"cbSaha", "Net Tutar"}});
  // 1234 x 10 = 12340 for the new sale, and with the 50 from the fixture the total is 12390. The
  // point is a thousands separator here.
  EXPECT_THAT(ShownRows(IzmirReport(screen, map)),
              testing::AllOf(Contains("A|Stok A|IZ1|IZ1 Ticaret|S0009|J|12.340"), Contains("||||||12.390")));
}

// The province report is laid out as every report without choices: its margin, row limit and print titles.
TEST_F(RegionalReport, TheProvinceReportIsLaidOutAsAReportWithoutChoices) {
  auto screen = Open(kRegionalReport);
  TfrmTRHarita& map = MapOf(screen, {{"rgHarTip", "Çıkış"}, {"cbSaha", "Miktar"}});
  const IRaporBook& book = IzmirReport(screen, map);
  EXPECT_EQ(book.MaxRow, 30000);
  EXPECT_EQ(book.PrintLeftMargin, 0.5);
  EXPECT_EQ(book.PrintTitles, "A1:IV1");
}

TEST_F(RegionalReport, AnAccountOutsideTheProvincesOfTurkeyBlocksTheMap) {
  // The country code is TR, so the account counts as domestic, yet its province is not one on the
  // map.
  company.Account("PR1", {{"CARI_IL", "Paris"}, {"ULKE_KODU", "TR"}});
  Sell("PR1", 1, 10, "S0004");
  auto screen = Open(kRegionalReport);
  // MapOf cannot be used here, since it throws when no map opens. Instead the form must list the
  // offending account, show the message and make the grid sgCari visible.
  screen.Click("RaporBtn1");
  auto& form = screen.Form<TfrmBolgeSatRap>();
  EXPECT_EQ(form.Harita(), nullptr);
  ASSERT_EQ(form.CariList().size(), 1u);
  EXPECT_EQ(form.CariList()[0].il, "Paris");
  EXPECT_THAT(messages, Showed(kStock, 2335));
  EXPECT_TRUE(screen.IsVisible("sgCari"));
}

// The report button is a push button: no other way of running the report beside it.
TEST_F(RegionalReport, TheReportButtonOnlyRuns) {
  auto screen = Open(kRegionalReport);
  EXPECT_TRUE(screen.IsVisible("RaporBtn1"));
  EXPECT_FALSE(screen.IsVisible("RaporMenuBtn"));
}

TEST_F(RegionalReport, TheDigitalMapNeedsTwoFiguresToCompareOrOneToShow) {
  auto screen = Open(kRegionalReport);
  // The digital map is ticked without choosing a figure for it, so the button has to answer with
  // the message.
  ASSERT_TRUE(screen.Fill({{"cbKonumsal", true}}));
  screen.Click("RaporBtn1");
  EXPECT_THAT(messages, Showed(kCommon, -94105));
}

using RegionalDemo = DemoTest;

// The demo's customers and suppliers are in seven provinces; the one in Köln is abroad and stays out.
TEST_F(RegionalDemo, ShowTheSalesOfTheDemoOnTheMap) {
  auto screen = Open(kRegionalReport);
  ASSERT_TRUE(screen.Fill({{"rgHarTip", "Çıkış"}, {"cbSaha", "Miktar"}}));
  screen.Click("RaporBtn1");
  TfrmTRHarita* map = screen.Form<TfrmBolgeSatRap>().Harita();
  ASSERT_NE(map, nullptr) << messages.Texts().join('\n').toStdString();
  // The demo's exact sales are not fixed here; it is enough that the region has some.
  EXPECT_GT(map->Harita().BolgeDegerleri(trbMarmara).toplam, 0);
  ScreenDriver(*map).Screenshot("regional_map");
  map->Harita().SetBolge(trbMarmara);
  ScreenDriver(*map).Screenshot("regional_map_marmara");
  // With variants the province's report names them after the stock, and the value is in column 9.
  map->Harita().imageTRDblClick({IlTablosu(34).x, IlTablosu(34).y});
  const QPointer<TRaporForm> report = map->IlRaporu();
  ASSERT_TRUE(report);
  // The same wait as in IzmirReport: the form may close itself, or its thread may still be at work
  // after the double click.
  screen.WaitUntil([&] { return !report || (report->Bitti && !RaporThreadBul(report)); });
  const std::vector<std::string> rows = BookRows(*report->RaporBook);
  // The heading and the total already make two rows, so more than two means that at least one
  // movement was listed.
  ASSERT_GT(rows.size(), 2u);
  EXPECT_EQ(
      rows[0],
      "Stok Kodu|Stok Adı|Yapılandırma Kodu|Yapılandırma Açıklaması|Cari Kodu|Cari Adı|Belge No|Hareket "
      "Türü|Değer");
}

// The first argument is the position in the list of figures, the second the direction, G or C.
// Position 6 with C reads a column with GIRIS in its name, so the direction letter cannot be used
// to build the names. Position 7 has no column and yields the constant 1.
TEST(RegionalSql, ChooseTheColumnOfTheFigureAndDirection) {
  EXPECT_EQ(SahaKolonu(0, "G"), "GIRISM");
  EXPECT_EQ(SahaKolonu(1, "C"), "NETCIKISTUT");
  EXPECT_EQ(SahaKolonu(3, "G"), "ISKONTOTUT");
  EXPECT_EQ(SahaKolonu(6, "C"), "IADEGIRISTUT");
  EXPECT_EQ(SahaKolonu(7, "G"), "1");
}

}  // namespace
