#include "core/baselib/warning.h"
#include "dashboards/designed/designed_engine.h"
#include "dashboards/designed/test_engine.h"
#include "platform/data/memory_dataset.h"
#include "tests/support/company_test.h"
#include "tests/support/dashboards.h"
#include "tests/support/http_server.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class DesignedDashboard : public CompanyTest {
 protected:
  void SalesByRegion(int status = 200) { AddSalesByRegion(company, server, status); }

  HttpServer server;
};

}  // namespace

TEST_F(DesignedDashboard, ARestVisualShowsTheRowsOfItsRegion) {
  SalesByRegion();
  const TFilterDic filters{{15, {"BOLGE|EQ|0|edtBolge|Ege"}}};
  TDWEngine engine(filters);

  ASSERT_EQ(engine.SekmeList.size(), 1u);
  EXPECT_EQ(engine.SekmeList[0]->BASLIK, "Sekme-1");
  EXPECT_EQ(engine.InitWidgetStr(1, 15), "InitWidget('15','Bölge Satışları',2,true,[''])");
  TExportDataList tables;
  EXPECT_EQ(engine.AddWidgetStr(1, 15, tables, false),
            "AddWidget('15','Bölge Satışları',2,[['Ege',1250.5]],'','',['','',''])");
  EXPECT_EQ(tables.value("1_15").fSutunIsim, "BOLGE;TUTAR");
  EXPECT_EQ(tables.value("1_15").fSutunDeger, "Ege=1.250,50;");

  ASSERT_EQ(server.received.size(), 1u);
  EXPECT_EQ(server.received[0].line, "GET /sales");
  EXPECT_EQ(server.received[0].headers.value("x-api-key"), "k1");
  EXPECT_EQ(server.received[0].headers.value("accept-language"), "tr");
}

// In English the tabs, the cards' loading mark and button titles, and the numbers of charts and tables.
TEST_F(DesignedDashboard, SpeaksTheUsersLanguage) {
  SalesByRegion();
  company.SetLanguage(Language::kEnglish);
  const TFilterDic filters{{15, {"BOLGE|EQ|0|edtBolge|Ege"}}};
  TDWEngine engine(filters);
  ASSERT_EQ(engine.SekmeList.size(), 1u);
  EXPECT_EQ(engine.SekmeList[0]->BASLIK, "Tab-1");
  EXPECT_FALSE(engine.InitWidgetStr(1, 15).isEmpty());
  TExportDataList tables;
  EXPECT_FALSE(engine.AddWidgetStr(1, 15, tables, false).isEmpty());
  EXPECT_EQ(tables.value("1_15").fSutunDeger, "Ege=1,250.50;");
  const QString page = TDWEngine::PageHtml();
  for (const char* text : {"<html lang=\"en\">", ">Loading..</div>", "title=\"Save Chart\"",
                           "title=\"Export\"", "title=\"Close\""})
    EXPECT_TRUE(page.contains(text)) << text;
}

TEST_F(DesignedDashboard, AnErrorReplyIsReportedWithItsOwnStatus) {
  SalesByRegion(500);
  const TFilterDic filters{{15, {}}};
  TDWEngine engine(filters);
  TExportDataList tables;
  try {
    engine.AddWidgetStr(1, 15, tables, false);
    FAIL() << "an error reply must raise";
  } catch (const ERestDataError& error) {
    EXPECT_EQ(error.Message(), "500 Internal Server Error");
  }
  EXPECT_TRUE(tables.isEmpty());
}

TEST_F(DesignedDashboard, TextsReachThePageAsTheyAre) {
  server.Answer("GET /sales", {200, R"({"data":[{"BOLGE":"Ege');alert(1);//","TUTAR":1}]})"});
  AddRestDataSet(company, 7, server.Url("/sales"), {{"RCROOT", "data"}});
  AddVisual(company, 15, 7, gtPie,
            {{"BASLIK", "</script>\"x\"\n"}, {"BASLIK_SAHASI", "BOLGE"}, {"SAHALAR1", "TUTAR"}});
  const TFilterDic filters{{15, {}}};
  TDWEngine engine(filters);
  TExportDataList tables;

  EXPECT_EQ(engine.InitWidgetStr(1, 15), R"(InitWidget('15','\x3C/script\x3E\"x\"\n',2,true,['']))");
  EXPECT_THAT(engine.AddWidgetStr(1, 15, tables, false).toStdString(),
              HasSubstr(R"([['Ege\');alert(1);//',1.0]])"));
}

TEST_F(DesignedDashboard, FiveVisualsMakeTwoTabs) {
  AddCompanyDataSet(company, 1, "1 A");
  TFilterDic filters;
  for (int id = 1; id <= 5; ++id) {
    AddVisual(company, id, 1, gtSabit, {{"SAHALAR1", "A"}});
    filters.insert(id, {});
  }
  TDWEngine engine(filters);

  ASSERT_EQ(engine.SekmeList.size(), 2u);
  EXPECT_EQ(engine.SekmeList[1]->BASLIK, "Sekme-2");
  EXPECT_EQ(engine.YerlesimList[3]->SiraNo, 4);
  EXPECT_EQ(engine.YerlesimList[4]->SiraNo, 1);
  EXPECT_EQ(engine.PrepareDefaultGraphList(), "1_1,2,3,4#2_5");
}

TEST_F(DesignedDashboard, AUsersTabsHoldTheirPlacedVisualsOnce) {
  AddCompanyDataSet(company, 1, "1 A");
  AddVisual(company, 10, 1, gtSabit, {{"SAHALAR1", "A"}, {"BASLIK", "On"}});
  AddVisual(company, 11, 1, gtSabit, {{"SAHALAR1", "A"}});
  company.Insert("DWSEKME", {{"BASLIK", "İkinci"}, {"SSOUSERID", 5}, {"SIRA", 2}})
      .Insert("DWSEKME", {{"BASLIK", "Birinci"}, {"SSOUSERID", 5}, {"SIRA", 1}})
      .Insert("DWSEKME", {{"BASLIK", "Başkasının"}, {"SSOUSERID", 6}, {"SIRA", 0}})
      .Insert("DWYERLESIM", {{"SEKMEID", 2}, {"GORSELID", 11}, {"SIRANO", 2}})
      .Insert("DWYERLESIM", {{"SEKMEID", 2}, {"GORSELID", 10}, {"SIRANO", 1}})
      .Insert("DWYERLESIM", {{"SEKMEID", 1}, {"GORSELID", 10}, {"SIRANO", 1}});

  TDWEngine engine(5);
  EXPECT_EQ(engine.PrepareDefaultGraphList(), "2_10,11#1_10");
  EXPECT_EQ(engine.FGorselDict.size(), 2);
  EXPECT_EQ(engine.GrafikBilgiDict.size(), 2);
  EXPECT_EQ(engine.FGorselDict.value("10"), engine.YerlesimList[0]->Gorsel.get());

  EXPECT_EQ(TDWEngine(7).PrepareDefaultGraphList(), "");
  QStringList listed;
  TDWEngine(7).PrepareGorselList(listed);
  EXPECT_THAT(listed, ElementsAre("10=On", "11="));
}

// Data in the company database, one visual a case.
struct WidgetCase {
  const char* name;
  const char* query;
  TGorselTipi kind;
  Cells visual;
  const char* call;
  const char* table;
};

class WidgetShapes : public DesignedDashboard, public testing::WithParamInterface<WidgetCase> {};

TEST_P(WidgetShapes, GiveThePagesDataShapes) {
  const WidgetCase& shape = GetParam();
  AddCompanyDataSet(company, 1, shape.query);
  AddVisual(company, 3, 1, shape.kind, shape.visual);
  const TFilterDic filters{{3, {}}};
  TDWEngine engine(filters);
  TExportDataList tables;

  EXPECT_EQ(engine.AddWidgetStr(1, 3, tables, false), shape.call);
  EXPECT_EQ(tables.value("1_3").fSutunDeger, shape.table);
}

const Cells kLabelled{{"BASLIK", "T"}, {"BASLIK_SAHASI", "L"}};

INSTANTIATE_TEST_SUITE_P(
    DesignedDashboard, WidgetShapes,
    testing::Values(
        WidgetCase{"IntegerValue",
                   "CAST(1234 AS INT) A",
                   gtSabit,
                   {{"SAHALAR1", "A"}},
                   "AddWidget('3','',6,['1234'],'','',['','',''])",
                   ""},
        WidgetCase{"FloatValue",
                   "CAST(1234.5 AS FLOAT) A",
                   gtSabit,
                   {{"SAHALAR1", "A"}},
                   "AddWidget('3','',6,['1.234,50'],'','',['','',''])",
                   ""},
        WidgetCase{"Gauge",
                   "CAST(42.5 AS FLOAT) A",
                   gtGauge,
                   {{"SAHALAR1", "A"},
                    {"GOSTERGE_MAKSDEGER", 100},
                    {"GOSTERGE_YESILDEGER2", 30.5},
                    {"GOSTERGE_SARIDEGER2", 60},
                    {"GOSTERGE_KIRMIZIDEGER2", 100}},
                   "AddWidget('3','',10,[42.5,'',0,100,30.5,60,100],'','',['','',''])",
                   ""},
        WidgetCase{"Donut",
                   "'A' L, 1.5 V UNION ALL SELECT 'B', 2",
                   gtDonut,
                   {{"BASLIK_SAHASI", "L"}, {"SAHALAR1", "V"}},
                   "AddWidget('3','',3,[[1.5,'A'],[2.0,'B']],'','',['','',''])",
                   "A=1,50;B=2,00;"},
        WidgetCase{"BarsAcross",
                   "'A' L, 1 V",
                   gtCubukCizgi,
                   {{"BASLIK_SAHASI", "L"}, {"SAHALAR1", "V"}, {"YATAYCUBUK", "10"}, {"XSAHABASLIK", "x"}},
                   "AddWidget('3','',1,[[['A',1.0]]],'','',['x','',''])",
                   "A=1,00;"},
        WidgetCase{"OneSeries",
                   "'A' L, 1 V",
                   gtCubukCizgi,
                   {{"BASLIK_SAHASI", "L"}, {"SAHALAR1", "V"}},
                   "AddWidget('3','',4,[['A',1.0]],'','',['','',''])",
                   "A=1,00;"},
        WidgetCase{"TwoSeries",
                   "'A' L, 1 V, 2 W",
                   gtCubukCizgi,
                   {{"BASLIK_SAHASI", "L"}, {"SAHALAR1", "V"}, {"SAHALAR2", "W"}},
                   "AddWidget('3','',9,[[['A',1.0]],[['A',2.0]]],'','',['','',''])",
                   "A=1,00=2,00;"},
        WidgetCase{"SecondSeriesOnly",
                   "'A' L, 2 W",
                   gtCubukCizgi,
                   {{"BASLIK_SAHASI", "L"}, {"SAHALAR2", "W"}},
                   "AddWidget('3','',8,[[['A',2.0,'']]],'','',['','',''])",
                   "A=2,00;"},
        WidgetCase{"SeriesPerField",
                   "'A' L, 1 V, 2 W",
                   gtCubukCizgi,
                   {{"BASLIK_SAHASI", "L"}, {"SAHALAR1", "V,W"}},
                   "AddWidget('3','',11,[[['A',1.0,'V']],[['A',2.0,'W']]],'','',['','',''])",
                   "A=1,00=2,00;"},
        WidgetCase{"TableOfTenColumns",
                   "1 C1,'' C2,3 C3,4 C4,5 C5,6 C6,7 C7,8 C8,9 C9,10 C10,11 C11,12 C12",
                   gtTablo,
                   {},
                   "AddWidget('3','',5,[[1,'1','','3','4','5','6','7','8','9','10']], "
                   "[['C1',70,false,true],['C2',70,false,true],['C3',70,false,true],['C4',70,false,true],"
                   "['C5',70,false,true],['C6',70,false,true],['C7',70,false,true],['C8',70,false,true],"
                   "['C9',70,false,true],['C10',70,false,true]])",
                   "1==3=4=5=6=7=8=9=10;"},
        WidgetCase{"PieWithoutLabel",
                   "1 V",
                   gtPie,
                   {{"SAHALAR1", "V"}},
                   "AddWidget('3','',2,[],'','',['','',''])",
                   ""},
        WidgetCase{"Map",
                   "1 V",
                   gtTrMap,
                   {{"SAHALAR1", "V"}, {"XSAHABASLIK", "x"}},
                   "AddWidget('3','',0,[],'','',['x','',''])",
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignedDefinitions, ReadHeadersUpToTheLastTerminator) {
  using Headers = QList<std::pair<QString, QString>>;
  EXPECT_EQ(ParseRestHeaders("A||1--B||2"), (Headers{{"A", "1"}}));
  EXPECT_EQ(ParseRestHeaders("A||1--B||2--"), (Headers{{"A", "1"}, {"B", "2"}}));
  EXPECT_EQ(ParseRestHeaders(""), Headers{});
  EXPECT_EQ(HorizontalBarsFlag(""), "0");
  EXPECT_EQ(HorizontalBarsFlag("10"), "1");
}

// Five rows for the filters: a text, a number and a group.
class DataSetFilter : public CompanyTest {
 protected:
  DataSetFilter() {
    TMemDataSet rows({{"STOK_KODU", ftString, 35}, {"MIKTAR", ftFloat}, {"GRUP", ftString, 10}});
    rows.AppendRecord({"ab12", 7, "A"});
    rows.AppendRecord({"XY", 3, "B"});
    rows.AppendRecord({"CAB", 9, "C"});
    rows.AppendRecord({"ıi", 5, "C"});
    rows.AppendRecord({"Z", QVariant(), QVariant()});
    data.FillDataset(rows);
  }

  QStringList Codes() {
    QStringList codes;
    for (auto& row : *data.Dataset()) codes.append(row["STOK_KODU"].AsString());
    return codes;
  }

  TVeriSeti data;
};

TEST_F(DataSetFilter, ComparesANumberFieldWithANumberOnly) {
  data.ApplyFilter({"MIKTAR|GT|0|edtMik|5"});
  EXPECT_EQ(data.Dataset()->FilterText(), "MIKTAR > 5");
  EXPECT_THAT(Codes(), ElementsAre("ab12", "CAB"));

  EXPECT_THROW(data.ApplyFilter({"MIKTAR|GT|0|edtMik|5 OR 1=1"}), EKavrelWarning);
  try {
    data.ApplyFilter({"MIKTAR|IN|0|edtMik|3,x"});
    FAIL() << "a value that is no number must raise";
  } catch (const EKavrelWarning& error) {
    EXPECT_THAT(error.Message().toStdString(), HasSubstr("MIKTAR"));
  }
  data.ApplyFilter({"MIKTAR|NI|0|edtMik|3,9"});
  EXPECT_EQ(data.Dataset()->FilterText(), " NOT MIKTAR IN (3,9)");
  EXPECT_THAT(Codes(), ElementsAre("ab12", "ıi"));
}

TEST_F(DataSetFilter, MatchesTextsWithoutCase) {
  data.ApplyFilter({"STOK_KODU|CO|0|edtKod|AB"});
  EXPECT_EQ(data.Dataset()->FilterText(), "STOK_KODU LIKE '%AB%'");
  EXPECT_THAT(Codes(), ElementsAre("ab12", "CAB"));

  data.ApplyFilter({"STOK_KODU|EQ|0|edtKod|Iİ", "GRUP|IN|0|edtGrup|c"});
  EXPECT_EQ(data.Dataset()->FilterText(), "STOK_KODU = 'Iİ' AND GRUP IN ('c')");
  EXPECT_THAT(Codes(), ElementsAre("ıi"));

  data.ApplyFilter({"STOK_KODU|NC|0|edtKod|b"});
  EXPECT_THAT(Codes(), ElementsAre("XY", "ıi", "Z"));
}

TEST_F(DataSetFilter, TakesTheValuesOfAQuery) {
  company.Execute("CREATE TABLE GRUPLAR (GRUP_KODU VARCHAR(10)) INSERT INTO GRUPLAR VALUES ('A'), ('B')");
  data.ApplyFilter({"GRUP|NI|1|GRUP_KODU FROM GRUPLAR"});
  EXPECT_EQ(data.Dataset()->FilterText(), " NOT GRUP IN ('A','B')");
  EXPECT_THAT(Codes(), ElementsAre("CAB", "ıi"));

  data.ApplyFilter({"GRUP|EQ|1|GRUP_KODU FROM GRUPLAR WHERE 1=0", "MIKTAR|LE|1|7"});
  EXPECT_EQ(data.Dataset()->FilterText(), "MIKTAR <= 7");
  EXPECT_THAT(Codes(), ElementsAre("ab12", "XY", "ıi"));
}

TEST_F(DesignedDashboard, ACompanyDataSetIsRefreshedUnderItsFilterEachTime) {
  AddCompanyDataSet(company, 1, "'A' K, 1 V UNION ALL SELECT 'B', 2");
  TDWEngineForTest test(std::make_unique<TGorsel>(), 1);
  EXPECT_THAT(test.GetFields(), ElementsAre("K", "V"));
  TVeriSeti& data = *test.Yerlesim.Gorsel->VERISETI;
  const QStringList filter{"K|EQ|0|edtK|b"};
  data.Refresh(&filter);
  data.Refresh(&filter);
  EXPECT_EQ(data.Dataset()->FilterText(), "K = 'b'");
  EXPECT_EQ(data.Dataset()->RecordCount(), 1);
  data.Refresh();
  EXPECT_EQ(data.Dataset()->RecordCount(), 2);
}

TEST_F(DesignedDashboard, AWebPageHasNoFields) {
  company.Insert("DWVERISETI", {{"VERIKAYNAGI", vkWebPage}, {"RCURL", "http://example.invalid"}});
  company.Insert("DWGORSEL", {{"GORSELTIPI", gtWebPage}, {"VERISETIID", 1}});
  TDWEngineForTest test(1);
  EXPECT_TRUE(test.GetFields().isEmpty());
}

TEST_F(DesignedDashboard, ARowOfViewRightsKeepsTheViewFromTheUser) {
  company.Insert("TBLVIEWHAK", {{"SUBE_KODU", 1}, {"KULLANICI_NO", 4}, {"VIEWNAME", "STOKLAR"}});
  AddCompanyDataSet(company, 1, "1 A");
  EXPECT_FALSE(TVeriSeti::CustomWidgetViewHakKontrol(1, 4, "STOKLAR"));
  EXPECT_TRUE(TVeriSeti::CustomWidgetViewHakKontrol(2, 4, "STOKLAR"));
  EXPECT_TRUE(TVeriSeti::CustomWidgetHakKontrol(1));
  EXPECT_FALSE(TVeriSeti::CustomWidgetHakKontrol(2));
  EXPECT_TRUE(TVeriSeti::CustomWidgetSerbestRaporHakKontrol(1, 4));
}

using DesignedDemo = DemoTest;

TEST_F(DesignedDemo, TheStockCardShowsTheBalanceOfItsStockInEachWarehouse) {
  const QString stock = company.Text("SELECT TOP 1 STOK_KODU FROM TBLSTHAR WHERE STHAR_GCKOD = 'G'");
  const TFilterDic filters{{3, {"STOK_KODU|EQ|0|STOK_KODUDB|" + stock}}};
  TDWEngine engine(filters);
  TExportDataList tables;
  EXPECT_THAT(engine.AddWidgetStr(1, 3, tables, false).toStdString(),
              testing::StartsWith("AddWidget('3','Depo Bakiyeleri',2,[['"));
  EXPECT_FALSE(tables.value("1_3").fSutunDeger.isEmpty());

  TDWEngine mine(1);
  EXPECT_EQ(mine.PrepareDefaultGraphList(), "1_1,2");
}
