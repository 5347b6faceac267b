/*
 * Checks the dashboard engine on two levels: the strings it builds (script calls, catalogue
 * entries, detail SQL, stored choices) and the page those script calls drive. The string tests get
 * a fresh engine from the fixture and compare text without a browser. The page tests have the
 * engine write its HTML file, load it, run AddWidget and similar calls as scripts, read the result
 * back from the chart options or the card's elements, and delete the file at the end.
 */
#include <gmock/gmock.h>

#include <QFile>
#include <QImage>
#include <QTest>

#include "controls/web/kav_web_browser.h"
#include "core/modules/module_object.h"
#include "dashboards/engine/proje360_engine.h"
#include "dashboards/engine/widget_catalogue.h"
#include "dashboards/engine/widget_choice.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/sql_log.h"
#include "tests/support/web_engine.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class DashboardEngine : public CompanyTest {
 protected:
  // Builds an engine for the last 30 days and keeps it in the fixture. The next call replaces it,
  // so a reference from an earlier call must not be used after that. Branch -1 stands for no
  // branch restriction. The indicator list is passed by address, and the test that uses indicators
  // fills it before calling this.
  TProje360Engine& Engine(TFrm360Tip tip, bool detail, int branch = -1) {
    auto param = std::make_unique<TProje360EngineParam>(Today() - 30, Today(), branch, nullptr, tip, detail);
    param->FCustomGrafList = &indicators_;
    engine_ = std::make_unique<TProje360Engine>(std::move(param));
    return *engine_;
  }

  // Adds an indicator with the two fixed dimensions BOLGE and AY, which turn up as the columns of
  // its table when its chart type is 5. An empty unit leaves the unit list out of the script call.
  void Indicator(const QString& title, int chart_type, bool compared, const QString& unit = "TL") {
    auto info = std::make_unique<TCustomGrafInfo>();
    info->BASLIK = title;
    info->GRAFIKTIPI = chart_type;
    info->KARSILASTIR = compared;
    info->BIRIM = unit;
    info->BOYUTLAR = {"BOLGE", "AY"};
    indicators_.push_back(std::move(info));
  }

  // Declared before the engine so that it is destroyed after it, as the engine's parameters point
  // to this list.
  TCustomGrafList indicators_;
  std::unique_ptr<TProje360Engine> engine_;
};

// The page in the real engine.
class DashboardPage : public DashboardEngine {
 protected:
  void SetUp() override { SKIP_WITHOUT_WEB_ENGINE(); }
};

// The option at the path of the chart on the card with this id, as JSON.
QString ChartOption(TKavWebBrowser& browser, int id, const QString& path) {
  // JSON turns arrays and strings alike into one text to compare. ECharts returns components such
  // as axes as arrays, so a path needs its index even for a single axis: "xAxis[0].data".
  return browser
      .ExecScript(QString("JSON.stringify(echarts.getInstanceByDom($('.muuri-item[data-id=%1] .chart')[0])"
                          ".getOption().%2)")
                      .arg(id)
                      .arg(path))
      .toString();
}

TEST_F(DashboardEngine, TheCatalogueOfEachKindAndScreen) {
  // The key is kind, screen and widget number: the main screen gives 1 and the detail screen 2, so
  // widget 14 of the account detail is "2_2_14".
  EXPECT_EQ(TProje360Engine::DictKeyHazirla(ftStok360, false, 0), "1_1_0");
  EXPECT_EQ(TProje360Engine::DictKeyHazirla(ftCari360, true, 14), "2_2_14");
  const std::vector<std::pair<TFrm360Tip, bool>> screens{
      {ftStok360, false},   {ftStok360, true},   {ftCari360, false},
      {ftCari360, true},    {ftProje360, false}, {ftProje360, true},
      {ftUretim360, false}, {ftUretim360, true}, {ftSurdurebilirlik360, false},
      {ftMasraf360, false}, {ftFire360, false},  {ftFire360, true}};
  // Paired with the screens above by position, so a screen added there needs its count at the same
  // place here. A failure prints the position.
  const std::vector<int> counts{8, 7, 5, 15, 7, 8, 20, 10, 33, 18, 9, 6};
  for (size_t i = 0; i < screens.size(); ++i)
    EXPECT_EQ(Engine(screens[i].first, screens[i].second).GrafikBilgiDict.size(), counts[i]) << i;
  EXPECT_EQ(Engine(ftStok360, false).InitWidgetStr(ftStok360, false, 0),
            "InitWidget(0,'En Çok Satılan Stoklar',9,true,['TL','Birim'])");
  EXPECT_EQ(Engine(ftStok360, true).InitWidgetStr(ftStok360, true, 0),
            "InitWidget(0,'Güncel Bakiye',6,true)");
  // The stock detail has seven widgets, numbered 0 to 6, so 7 is the first number past the end. It
  // gives an empty call, and no table is added to the export list.
  EXPECT_EQ(Engine(ftStok360, true).InitWidgetStr(ftStok360, true, 7), "");
  TWidgetExportList tables;
  EXPECT_EQ(Engine(ftStok360, true).AddWidgetStr(ftStok360, true, 7, tables, false), "");
  EXPECT_TRUE(tables.isEmpty());
  // From here on the texts are expected in English. The catalogue and the engine are asked for
  // again after the switch, because their titles and units are in the language of the moment.
  company.SetLanguage(Language::kEnglish);
  EXPECT_THAT(
      CatalogueTail(CatalogueOf(ftStok360, false)[2]).toStdString(),
      testing::StartsWith(", [['Stock Code',100,true,true],['Stock Name',100,false,true],['Var.Code',60"));
  // The units name the series of a chart.
  EXPECT_EQ(Engine(ftStok360, false).InitWidgetStr(ftStok360, false, 0),
            "InitWidget(0,'Best-Selling Stocks',9,true,['TL','Unit'])");
  // The null holds the place of the table's columns, so that the units stay in their own argument.
  EXPECT_EQ(CatalogueTail(CatalogueOf(ftUretim360, false)[15]), ",null,['Pieces'])");
  // So do the cards' loading mark and the titles of their buttons.
  const QString page = Proje360PageHtml();
  for (const char* text :
       {"<br>Loading..</div>", "title=\"Save Chart\"", "title=\"Export\"", "title=\"Close\""})
    EXPECT_TRUE(page.contains(text)) << text;
}

TEST_F(DashboardEngine, IndicatorsFollowTheFixedWidgetsAndTheirTitlesStayText) {
  // The quote in the title must reach the script as \' or the string would end there and the rest
  // of the title would run as code.
  Indicator("Ege');alert(1);//", 2, true);
  Indicator("Boyutlar", 5, false, "");
  Indicator("Karşılaştırma", 9, false, "Adet");
  TProje360Engine& engine = Engine(ftSurdurebilirlik360, false);
  // The 33 fixed widgets keep numbers 0 to 32 and the three indicators take 33, 34 and 35, so 36
  // below is the first number without a widget.
  EXPECT_EQ(engine.GrafikBilgiDict.size(), 36);
  // A compared indicator is drawn as type 9, although it was defined here with type 2.
  EXPECT_EQ(engine.InitWidgetStr(ftSurdurebilirlik360, false, 33),
            R"(InitWidget(33,'Ege\');alert(1);//',9,true,['TL']))");
  EXPECT_EQ(engine.InitWidgetStr(ftSurdurebilirlik360, false, 34), "InitWidget(34,'Boyutlar',5,true)");
  TWidgetExportList tables;
  EXPECT_EQ(engine.AddWidgetStr(ftSurdurebilirlik360, false, 34, tables, false),
            "AddWidget(34,'Boyutlar',5,[], [['BOLGE',100,false,true],['AY',100,false,true]])");
  // Uncompared, type 9 still has two series, so the one unit is given twice.
  EXPECT_EQ(engine.AddWidgetStr(ftSurdurebilirlik360, false, 35, tables, false),
            "AddWidget(35,'Karşılaştırma',9,[],'',['Adet','Adet'])");
  EXPECT_EQ(engine.AddWidgetStr(ftSurdurebilirlik360, false, 36, tables, false), "");
}

TEST_F(DashboardEngine, TheRowsBehindAPointAreThoseOfTheDashboardsBranch) {
  // Branch 2 must appear as a condition, and the quote in the code must be doubled to stay inside
  // the SQL string: A'B becomes 'A''B'.
  EXPECT_THAT(Engine(ftStok360, false, 2).GetDataContentDetailSQL(ftStok360, false, 5, "A'B").toStdString(),
              testing::AllOf(HasSubstr("AND (STHAR.SUBE_KODU = 2)"), HasSubstr("STOK_KODU='A''B'"),
                             HasSubstr("STHAR_HTUR IN ('L','M')"), HasSubstr("STHAR_GCKOD = 'C'")));
  EXPECT_THAT(Engine(ftStok360, false, -1).GetDataContentDetailSQL(ftStok360, false, 1, "A").toStdString(),
              Not(HasSubstr("SUBE_KODU =")));
  // A widget without rows to show behind its points gives empty SQL; so does widget 0 of the
  // detail screen below.
  EXPECT_EQ(Engine(ftStok360, false).GetDataContentDetailSQL(ftStok360, false, 2, "A"), "");
  // The database type is global, so it is put back right after the Oracle statement; otherwise the
  // next engine would also build for Oracle.
  GV().DataBaseType = dtOracle;
  OracleSql(Engine(ftStok360, false, 2).GetDataContentDetailSQL(ftStok360, false, 0, "A"));
  GV().DataBaseType = dtMsSQL;
  EXPECT_EQ(Engine(ftStok360, true).GetDataContentDetailSQL(ftStok360, true, 0, "A"), "");
}

TEST_F(DashboardEngine, ChoicesAreKeptPerUserKindAndScreen) {
  // An empty text means that nothing was stored. The defaults come from a separate function and
  // are not mixed into the reading.
  EXPECT_EQ(Proje360SecimOku(ftStok360, false), "");
  EXPECT_EQ(Proje360VarsayilanWidgetlar(ftStok360, false), "0,1,2,5");
  Proje360SecimYaz(ftStok360, false, "0,2,5");
  EXPECT_EQ(Proje360SecimOku(ftStok360, false), "0,2,5");
  // Storing the main screen's choice leaves the detail screen's choice empty, as the two are kept
  // apart.
  EXPECT_EQ(Proje360SecimOku(ftStok360, true), "");
  // Splitting does not trim: the blank before the 2 stays in its part.
  EXPECT_EQ(Proje360ListeyeBol(',', "0, 2,5"), (QStringList{"0", " 2", "5"}));
  QStringList titles;
  GV().Local_Depo = false;
  Proje360WidgetListesiDoldur(titles, ftStok360, true, nullptr, nullptr);
  // The checklist can be shorter than the catalogue: 6 titles here for the 7 widgets of the stock
  // detail, and 7 below for the 8 of the project detail.
  EXPECT_EQ(titles.size(), 6);
  Proje360WidgetListesiDoldur(titles, ftProje360, true, nullptr, nullptr);
  EXPECT_EQ(titles.size(), 7);
}

// The page in the real engine: every chart type draws, the order and the pictures come back.
TEST_F(DashboardPage, ThePageDrawsEveryChartType) {
  TKavWebBrowser browser(nullptr, WebProfile::kDashboard);
  browser.resize(1000, 800);
  browser.show();
  QStringList commands;
  // The page speaks to the program by navigating to a command address. The handler lets addresses
  // ending in .html load, and cancels and records the others, so the page stays while its commands
  // are collected.
  browser.SetBeforeNavigate2([&](const QString& url, bool& cancel) {
    cancel = !url.endsWith(".html");
    if (cancel) commands << NavigationCommand(url);
  });
  const QString page = Engine(ftStok360, false).GetDashboardHtml();
  EXPECT_TRUE(QFileInfo(page).fileName().startsWith("Proje360_"));
  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The raw bytes are compared: ü is the single byte FC here, where UTF-8 would have two, so the
  // page is written in a single-byte Turkish encoding.
  EXPECT_TRUE(file.readAll().contains("Y\xFCkleniyor.."));
  ASSERT_TRUE(browser.NavigateToLocalFile(page));
  // Set after the load, because a newly loaded document would start with a fresh window object,
  // and before the calls whose errors it gathers.
  browser.ExecScript("window.errors = []; window.onerror = function (m) { window.errors.push(String(m)); };");
  // One call for each chart type from 0 to 13, with the card's id equal to its type, so card 5
  // below is the table and card 9 the two-series chart. Card 14 is only initialised, and carries a
  // title with a quote that must come back as plain text.
  const QStringList calls{
      "AddWidget(0,'Sıfır',0,[[['1. Hafta',5,'A'],['2. Hafta',-2,'A']]],'',['Birim'])",
      "AddWidget(1,'Bir',1,[['A',150,'Not: x'],['B',33.3]])",
      "AddWidget(2,'İki',2,[['A',20],['B',5]],'',['TL'])",
      "AddWidget(3,'Üç',3,[[[2,'A'],[1,'B']]],'',['TL'])",
      "AddWidget(4,'Dört',4,[['1',10],['2',5]],'',['Birim'])",
      "AddWidget(5,'Beş',5,[[1,'A/1','Ayakkabı','-','1','6,00','4,00','AD']], [['Stok Kodu',100,true,true],"
      "['Stok Adı',100,false,true],['Yap.Kod',60,false,false],['Şube',60,false,true],['Güvenlik "
      "stok',90,false,true],"
      "['Güncel Bakiye',90,false,true],['Ölçü Br.',60,false,true]])",
      "AddWidget(6,'Altı',6,['15,00 AD'])",
      "AddWidget(7,'Yedi',7,[['A',1],['B',2]],[['A',3],['B',4]])",
      "AddWidget(8,'Sekiz',8,[[['01.12.2026',10,'A']]],'',['Birim'])",
      "AddWidget(9,'Dokuz',9,[[['B',40],['A',15]],[['B',1],['A',3]]],'',['TL','Birim'])",
      "AddWidget(10,'On',10,[25.5,'',0,100])",
      "AddWidget(11,'On bir',11,[['1. Ay',300,'Borç']],[['1. Ay',120,'Alacak']])",
      "AddWidget(12,'On iki',12,[])",
      "AddWidget(13,'On üç',13,[['Ege',5,'Adet']],[['Ege',2,'Fire']],null,['Adet'])",
      "InitWidget(14,'Ege\\');alert(1);//',4,true)",
  };
  for (const QString& call : calls) browser.ExecScript(call);
  EXPECT_EQ(browser.ExecScript("window.errors.join('\\n')").toString(), "");
  browser.ExecScript("getChanges()");
  EXPECT_EQ(browser.ElementValue("input", "changeList"), "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14");
  EXPECT_EQ(browser.ExecScript("$('.muuri-item[data-id=14] .chart-title').text()").toString(),
            "Ege');alert(1);//");
  // getChanges writes the ids of the cards in their order into the changeList input, so it has to
  // run again after the removal before the input is read.
  browser.ExecScript("RemoveWidget(1)");
  browser.ExecScript("getChanges()");
  EXPECT_EQ(browser.ElementValue("input", "changeList"), "0,2,3,4,5,6,7,8,9,10,11,12,13,14");
  // Both exports use the same imageExport input, so a picture is decoded before the next one is
  // asked for. Card 9 is a chart and card 5 a table; both must give a picture.
  for (const char* id : {"9", "5"}) {
    browser.ExecScript(QString("ExportChartImage('%1')").arg(id));
    const QImage picture = Proje360ResimCoz(browser.ElementValue("input", "imageExport"));
    EXPECT_GT(picture.width(), 100) << id;
  }
  browser.ExecScript("$('.muuri-item[data-id=5] td.key').first().click()");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !commands.isEmpty(); }));
  // After the two fives come the first two values of the clicked row, 1 and A/1, joined by #!#.
  EXPECT_EQ(commands, QStringList{"GridClick_5_5_1#!#A/1"});
  // Without clearing, the wait after the next click would end at once on the old command.
  commands.clear();
  browser.ExecScript("$('.muuri-item[data-id=3] .export-link').click()");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !commands.isEmpty(); }));
  EXPECT_EQ(commands, QStringList{"Export_3"});
  EXPECT_TRUE(browser.LocationURL().endsWith(".html"));
  EXPECT_THAT(browser.View()->RefusedRequests(), testing::IsEmpty());
  QFile::remove(page);
}

// The charts' axes, tips and single values group numbers as the user's language does.
TEST_F(DashboardPage, ThePageGroupsNumbersInTheUsersLanguage) {
  // The grouped text is what the page must make of the number 3000.5. The amount is a text already
  // formatted by the program, which the page must show unchanged, down to its two zeros.
  for (const auto& [language, grouped, amount] : {std::tuple(Language::kTurkish, "3.000,5", "390,00"),
                                                  std::tuple(Language::kEnglish, "3,000.5", "390.00")}) {
    company.SetLanguage(language);
    TKavWebBrowser browser(nullptr, WebProfile::kDashboard);
    browser.resize(1000, 800);
    browser.show();
    const QString page = Engine(ftStok360, false).GetDashboardHtml();
    ASSERT_TRUE(browser.NavigateToLocalFile(page));
    browser.ExecScript("AddWidget(4,'Dört',4,[['1',3000.5],['2',5]],'',['Birim'])");
    browser.ExecScript("AddWidget(6,'Altı',6,[3000.5])");
    const QString chart = "echarts.getInstanceByDom($('.muuri-item[data-id=4] .chart')[0]).getOption()";
    // The option's own formatter functions are called directly, so the check does not depend on
    // which numbers the axis happens to mark.
    EXPECT_EQ(browser.ExecScript(chart + ".yAxis[0].axisLabel.formatter(3000.5)").toString(), grouped);
    EXPECT_EQ(browser.ExecScript(chart + ".tooltip[0].valueFormatter(3000.5)").toString(), grouped);
    EXPECT_EQ(browser.ExecScript("$('.muuri-item[data-id=6] .single-value').text()").toString(), grouped);
    // An amount comes formatted in the user's language, and keeps its decimals.
    browser.ExecScript(QString("AddWidget(7,'Yedi',6,['%1'])").arg(amount));
    EXPECT_EQ(browser.ExecScript("$('.muuri-item[data-id=7] .single-value').text()").toString(), amount);
    QFile::remove(page);
  }
}

// Chart rows stand at their labels: a label twice in a series is two points, a compared line sits above the
// bars of its own labels, a single value is shown as the program formatted it, and a row's note is its tip.
TEST_F(DashboardPage, ThePageShowsEachRowWhereItsLabelSays) {
  TKavWebBrowser browser(nullptr, WebProfile::kDashboard);
  browser.resize(1000, 800);
  browser.show();
  const QString page = Engine(ftSurdurebilirlik360, false).GetDashboardHtml();
  ASSERT_TRUE(browser.NavigateToLocalFile(page));
  const auto option = [&](int id, const QString& path) { return ChartOption(browser, id, path); };
  // Joins the values of one series with bars and writes a missing point as a dash, so
  // "13900|-|5600" is a series without a second point.
  const auto values = [&](int id, int series) {
    return browser
        .ExecScript(
            QString("echarts.getInstanceByDom($('.muuri-item[data-id=%1] .chart')[0]).getOption()"
                    ".series[%2].data.map(function (p) { return p === null ? '-' : p.value; }).join('|')")
                .arg(id)
                .arg(series))
        .toString();
  };
  // One stock in two documents: the levy and the packaging of each document.
  browser.ExecScript(
      "AddWidget(1,'Katkı',11,[[['AMB-005',144.8,'GEKAP TUTARI'],['AMB-006',30,'GEKAP TUTARI'],"
      "['AMB-005',25,'GEKAP TUTARI']],[],[['AMB-005',4.5,'AMBALAJ TUTARI'],['AMB-006',1,'AMBALAJ TUTARI'],"
      "['AMB-005',0,'AMBALAJ TUTARI']]])");
  // AMB-005 stands twice because it has two rows; merging by label would lose the separate 25. The
  // second series follows the same order, so its 4.5 belongs to the first AMB-005 and its 0 to the
  // second.
  EXPECT_EQ(option(1, "xAxis[0].data"), R"(["AMB-005","AMB-006","AMB-005"])");
  EXPECT_EQ(values(1, 0), "144.8|30|25");
  EXPECT_EQ(values(1, 1), "4.5|1|0");
  // An indicator compared with another that has no value for İstanbul 02.
  browser.ExecScript(
      "AddWidget(2,'Elektrik',9,[[['İstanbul 01',12400],['İstanbul 02',11800],['Ankara 01',5200]],"
      "[['İstanbul 01',13900],['Ankara 01',5600]]],'',['kWh','kWh'])");
  EXPECT_EQ(option(2, "xAxis[0].data"), R"(["İstanbul 01","İstanbul 02","Ankara 01"])");
  EXPECT_EQ(values(2, 0), "12400|11800|5200");
  // The second list has two rows for three labels. Placed by position, 5600 would land on İstanbul
  // 02; placed by label, it stands at Ankara 01 and leaves a gap.
  EXPECT_EQ(values(2, 1), "13900|-|5600");
  browser.ExecScript("AddWidget(3,'Mavi',7,[[['A',1]],[['B',2]]])");
  // The axis takes the labels of both series: B occurs only in the second, which therefore has no
  // value at A.
  EXPECT_EQ(option(3, "xAxis[0].data"), R"(["A","B"])");
  EXPECT_EQ(values(3, 1), "-|2");
  // Whole amounts of a thousand and more carry only the thousands point.
  for (const char* shown : {"23.438", "1.200", "23.437,89", "5000"}) {
    // Read as a number, "23.438" would be a little over 23 instead of a whole amount, so text must
    // pass through untouched; "5000" likewise gains no separator. The card is added again under
    // the same id, and its old value must go, since text() would join the two.
    browser.ExecScript(QString("AddWidget(4,'Tutar',6,['%1'])").arg(shown));
    EXPECT_EQ(browser.ExecScript("$('.muuri-item[data-id=4] .single-value').text()").toString(), shown);
  }
  // The note of a pie slice and of a bar shows in its tip.
  browser.ExecScript(
      "AddWidget(5,'Satış',2,[['120-001',6769,'Not: Güneş Market'],['120-002',100,'Not: Ay & "
      "Yıldız']],'',['TL'])");
  browser.ExecScript("AddWidget(6,'Tüketim',1,[['Su',40,'Tutar:19,80'],['Gaz',10,'Tutar:150,00']])");
  // Shows the tip of one point by an ECharts action instead of the mouse and polls the chart's
  // text until one of the two note words appears. On a timeout it returns the last text, which
  // then shows in the failed check.
  const auto tip = [&](int id, int index) {
    browser.ExecScript(QString("echarts.getInstanceByDom($('.muuri-item[data-id=%1] .chart')[0])"
                               ".dispatchAction({type: 'showTip', seriesIndex: 0, dataIndex: %2})")
                           .arg(id)
                           .arg(index));
    QString text;
    (void)QTest::qWaitFor([&] {
      text = browser.ExecScript(QString("$('.muuri-item[data-id=%1] .chart').text()").arg(id)).toString();
      return text.contains("Not") || text.contains("Tutar");
    });
    return text;
  };
  // Index 1 is the second slice, whose note has an ampersand that must read as itself in the tip.
  EXPECT_THAT(tip(5, 1).toStdString(), HasSubstr("Not: Ay & Yıldız"));
  EXPECT_THAT(tip(6, 0).toStdString(), HasSubstr("Tutar:19,80"));
  QFile::remove(page);
}

// A designed gauge draws the bands its designer set, and a designed chart names its axes.
TEST_F(DashboardPage, TheDesignedGaugeAndAxesKeepTheirDesign) {
  TKavWebBrowser browser(nullptr, WebProfile::kDashboard);
  browser.resize(1000, 800);
  browser.show();
  const QString page = Engine(ftStok360, false).GetDashboardHtml();
  ASSERT_TRUE(browser.NavigateToLocalFile(page));
  const auto option = [&](int id, const QString& path) { return ChartOption(browser, id, path); };
  // The gauge runs from 0 to 200 and its bands end at 50, 160 and 200. ECharts wants those ends as
  // shares of the scale: 50/200 is 0.25, 160/200 is 0.8 and 200/200 is 1. The id is given as text
  // here, and the card is still found under 15.
  browser.ExecScript("AddWidget('15','G',10,[90,'',0,200,50,160,200])");
  EXPECT_EQ(option(15, "series[0].axisLine.lineStyle.color"),
            R"([[0.25,"#4CAF50"],[0.8,"#FFC107"],[1,"#F44336"]])");
  // The last list names the axes: its first entry goes to the x axis and its second to the y axis.
  browser.ExecScript("AddWidget('16','B',4,[['A',1.0],['B',2.0]],'','',['Bolge','Tutar',''])");
  EXPECT_EQ(option(16, "xAxis[0].name"), R"("Bolge")");
  EXPECT_EQ(option(16, "yAxis[0].name"), R"("Tutar")");
  QFile::remove(page);
}

// A card's close mark is reached by Tab after its two links, and Enter closes the card.
TEST_F(DashboardPage, TheKeyboardClosesACard) {
  TKavWebBrowser browser(nullptr, WebProfile::kDashboard);
  browser.resize(1000, 800);
  browser.show();
  // Key presses reach the page only through the active window, so the test stops here if the
  // window does not become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&browser));
  const QString page = Engine(ftStok360, false).GetDashboardHtml();
  ASSERT_TRUE(browser.NavigateToLocalFile(page));
  browser.ExecScript("AddWidget(6,'Altı',6,['5'])");
  // Focus starts on the browser itself, so that the first Tab goes to the card's first link.
  browser.setFocus(Qt::TabFocusReason);
  const auto focused = [&] { return browser.ExecScript("document.activeElement.className").toString(); };
  for (const char* next : {"export-image", "export-link", "card-remove"}) {
    // The page moves its focus some time after the key is sent, so the class of the focused
    // element is polled before the next Tab.
    QTest::keyClick(browser.windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == next; }, 2000))
        << next << ", at " << focused().toStdString();
  }
  // Enter goes to the close mark, where the last Tab left the focus. The card is polled for as
  // well, since it need not be gone when the key press returns.
  QTest::keyClick(browser.windowHandle(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return browser.ExecScript("$('.muuri-item[data-id=6]').length").toInt() == 0; }, 2000));
  QFile::remove(page);
}

}  // namespace

namespace {

// The sustainability checklist: its 33 widgets with their descriptions, and the active indicators after them.
TEST_F(DashboardEngine, TheSustainabilityChoiceEndsWithTheActiveIndicators) {
  // The indicator's unit and description are stored here, its title and chart type in PERF360, and
  // its dimension is reached through the link row in PERFGOSTERGEBOYUT. The rows refer to one
  // another by id 1, the first row of each table.
  company.Insert("PERFGOSTERGETANIM",
                 {{"GOSTERGE_KODU", "ATIK"}, {"BIRIM", "kg"}, {"ACIKLAMA", "Atık miktarı"}});
  company.Insert("PERFBOYUT", {{"BOYUT_KODU", "DEPO"}});
  company.Insert("PERFGOSTERGEBOYUT", {{"GOSTERGE_ID", 1}, {"BOYUT_ID", 1}, {"SIRA", 1}});
  company.Insert("PERF360", {{"GOSTERGE_ID", 1},
                             {"BASLIK", "Atık"},
                             {"GRAFIKTIPI", 5},
                             {"AKTIF", "E"},
                             {"FONKSIYON", 3},
                             {"KARSILASTIR_ID", 4}});
  // AKTIF "H" keeps this one out of the list, so 33 fixed widgets and two active indicators make
  // 35 titles.
  company.Insert("PERF360", {{"GOSTERGE_ID", 1}, {"BASLIK", "Pasif"}, {"GRAFIKTIPI", 1}, {"AKTIF", "H"}});
  company.Insert("PERF360", {{"GOSTERGE_ID", 1}, {"BASLIK", "Atık 2"}, {"GRAFIKTIPI", 1}, {"AKTIF", "E"}});
  QStringList titles, descriptions;
  TCustomGrafList indicators;
  Proje360WidgetListesiDoldur(titles, ftSurdurebilirlik360, false, &descriptions, &indicators);
  // Stops the test on a wrong count, since the checks below read from position 33, where the first
  // indicator stands.
  ASSERT_EQ(titles.size(), 35);
  EXPECT_EQ(titles.mid(33), QStringList({"Atık", "Atık 2"})) << "in the order they were defined";
  EXPECT_EQ(descriptions.size(), 35);
  EXPECT_EQ(descriptions[33], "Atık miktarı");
  // The indicator list holds just the indicators, so it starts at 0 where the titles start at 33.
  ASSERT_EQ(indicators.size(), 2u);
  EXPECT_EQ(indicators[0]->BOYUTLAR, QStringList{"DEPO"});
  EXPECT_EQ(indicators[0]->BIRIM, "kg");
  EXPECT_EQ(indicators[0]->FONKSIYON, 3);
  EXPECT_EQ(indicators[0]->KARSILASTIR_ID, 4);
}

}  // namespace
