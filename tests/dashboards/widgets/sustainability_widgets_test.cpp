/*
 * Tests the sustainability dashboard: levies, maintenance requests, waste, audits and user-defined
 * indicators. Fixed widgets are asked by index on the main screen, and their tests insert the few
 * rows each one reads. Indicator widgets begin at index 33 and also need a pointer to their
 * settings in the request, so they build it by hand and call RunWidgetQuery themselves. Several
 * tests ask with little or no data, because the results differ there: empty text, a zero row, or
 * no table.
 */
#include "tests/dashboards/widgets/widget_test.h"
#include "tests/support/stock_cards.h"

namespace {

class SustainabilityWidgets : public WidgetTest {
 protected:
  WidgetResult Widget(int index) const { return Ask(ftSurdurebilirlik360, false, index); }
};

TEST_F(SustainabilityWidgets, LevyByGroupCarriesItsAmountAsTheHint) {
  company.Account("A");
  AddStock(company, "S1");
  company.Insert(
      "TBLFATUIRS",
      {{"SUBE_KODU", 1}, {"FTIRSIP", "2"}, {"FATIRS_NO", "A1"}, {"CARI_KODU", "A"}, {"TARIH", "2025-02-01"}});
  company.Insert("TBLGEKAPBELGELER", {{"TIP", 1}, {"BELGENO", "A1"}, {"CARI_KODU", "A"}, {"SUBE_KODU", 1}});
  company.Insert("TBLGEKAPBELGELER", {{"TIP", 5}, {"BELGENO", "A1"}, {"CARI_KODU", "A"}, {"SUBE_KODU", 1}});
  // The database assigns the document keys, so the lowest is read back and the second document is
  // taken to have the next number.
  const int document = company.Int("SELECT MIN(INCKEYNO) FROM TBLGEKAPBELGELER");
  for (const int id : {document, document + 1})
    company.Insert("TBLGEKAPKALEMLER",
                   {{"BELGEID", id}, {"STOK_KODU", "S1"}, {"MIKTAR", 12}, {"GEKAPTUTAR", 30}});
  company.Insert("GEKAPURUNLER", {{"KOD", "P"}, {"AD", "Plastik"}, {"GRUP", "PLASTIK"}});
  // Links stock S1 to product P, whose group PLASTIK becomes the label of the slice.
  company.Insert("GEKAPSTOK", {{"KOD", "P"}, {"STOK_KODU", "S1"}});

  // A document of an unknown kind matches no invoice and does not count.
  EXPECT_EQ(Widget(0).data, "['PLASTIK',12,'Tutar:30,00']");
  // Both documents have an item of 12 pieces and 30 in levy. Counting the second one too would
  // give 24 and 60.
  EXPECT_EQ(Widget(3).data, "['Alış',30]");
  company.SetLanguage(Language::kEnglish);
  // Only the beginning of the amount is compared, which leaves the English decimal format open.
  EXPECT_THAT(Widget(0).data.toStdString(), testing::HasSubstr(",'Amount:30"));
}

TEST_F(SustainabilityWidgets, APeriodWithOneKindShowsZeroForTheOther) {
  company.Insert("TBLBKMTALEP", {{"SUBE_KODU", 1}, {"KATEGORI", 0}, {"BKMBASTAR", "2025-03-05"}});
  company.Insert("TBLBKMTALEP", {{"SUBE_KODU", 1}, {"KATEGORI", 0}, {"BKMBASTAR", "2025-03-06"}});
  // March has only requests of category 0 and April only one of category 1. Each series still
  // needs a point for both months, or the two would not line up.
  company.Insert("TBLBKMTALEP", {{"SUBE_KODU", 1}, {"KATEGORI", 1}, {"BKMBASTAR", "2025-04-02"}});
  const WidgetResult requests = Widget(9);
  // An empty series stands between the two kinds, so the text has three lists although only two
  // hold points.
  EXPECT_EQ(requests.data,
            "[['3. Ay',2,'Arıza Talebi'],['4. Ay',0,'Arıza Talebi']],[],"
            "[['3. Ay',0,'Planlı Bakım'],['4. Ay',1,'Planlı Bakım']]");
  // A table row is the month, then the count of each kind: 3=2=0 is March with two of the first
  // and none of the second.
  EXPECT_EQ(Table(requests), "3=2=0;4=0=1;");
  company.SetLanguage(Language::kEnglish);
  EXPECT_THAT(Widget(9).data.toStdString(), testing::StartsWith("[['Month 3',2,"));
  company.SetLanguage(Language::kTurkish);
  EXPECT_EQ(Widget(10).data, "");
  EXPECT_FALSE(Widget(10).table);
}

TEST_F(SustainabilityWidgets, RecyclingRateIsZeroWithoutWaste) {
  // With no waste at all the rate is 0 instead of a division by a zero total.
  EXPECT_EQ(Widget(12).data, "0.00,'',0,100,");
  company.Insert(
      "TBLEATIK",
      {{"SUBE_KODU", 1}, {"ATIK_TARIH", "2025-02-01"}, {"ATIK_MIKTAR", 30}, {"GERI_DONUSTURULDU", "E"}});
  // This waste has no recycling mark, so it counts in the total only: 30 of 100 gives 30 percent.
  company.Insert("TBLEATIK", {{"SUBE_KODU", 1}, {"ATIK_TARIH", "2025-02-01"}, {"ATIK_MIKTAR", 70}});
  EXPECT_EQ(Widget(12).data, "30.00,'',0,100,");
  company.SetLanguage(Language::kEnglish);
  EXPECT_EQ(Widget(12).table->fSutunIsim, "Recycling Rate;Value");
}

TEST_F(SustainabilityWidgets, FewGroupsLeaveTheRestEmpty) {
  const WidgetResult groups = Widget(16);
  // Without any group the remainder row is still shown, with zero usage.
  EXPECT_EQ(groups.data, "['DIGER',0,'Kullanım:0,00']");
  // Here the table exists and only its rows are empty, unlike widget 10, which gives no table at
  // all.
  EXPECT_EQ(Widget(17).table->fSutunDeger, "");
  company.SetLanguage(Language::kEnglish);
  EXPECT_THAT(Widget(16).data.toStdString(), testing::HasSubstr(",'Usage:0"));
}

TEST_F(SustainabilityWidgets, AuditsByStateAndTheirOverdueItems) {
  const auto day = [](int offset) { return ToQDate(Today() + offset).toString("yyyy-MM-dd"); };
  company.Insert("TBLDENETBILGI", {{"KOD", "D1"}, {"AD", "Yıllık"}, {"DURUM", 0}, {"PLANBITTAR", day(-2)}});
  // D2 has passed its planned end by as many days as D1, but it is completed, so it must not be
  // listed as overdue.
  company.Insert("TBLDENETBILGI", {{"KOD", "D2"}, {"DURUM", 2}, {"PLANBITTAR", day(-2)}});
  company.Insert("TBLDENETKONU",
                 {{"DENETLEMENO", "D1"}, {"AD", "Depo"}, {"DURUM", 1}, {"PLANBITTAR", day(3)}});
  EXPECT_EQ(Widget(24).data, "['Planlandı',1],['Tamamlandı',1]");
  // The audit D1 and its item are two rows here, while the overdue list below keeps only the
  // audit, as the item is due in three days.
  EXPECT_EQ(Table(Widget(31)).count(';'), 2);
  const WidgetResult overdue = Widget(32);
  EXPECT_TRUE(overdue.data.startsWith("[1,'D1','Denetim','Yıllık','Planlandı',"))
      << overdue.data.toStdString();
  // The last column is the number of days overdue: the planned end was two days ago.
  EXPECT_TRUE(overdue.data.endsWith(",'2']")) << overdue.data.toStdString();
  EXPECT_EQ(Widget(30).data, "['D1',1]");
}

// Adds two indicators over the same two dimensions, region and year. Indicator 1 has Ege 10 and 5
// and Marmara 8; indicator 2 has only Ege 3, so a comparison meets a region that one side lacks.
class IndicatorWidgets : public SustainabilityWidgets {
 protected:
  IndicatorWidgets() {
    // The links below refer to dimensions 1 and 2 by number, while these rows are inserted without
    // a key, so their order matters: region first, year second.
    for (const char* dimension : {"BOLGE", "YIL"}) company.Insert("PERFBOYUT", {{"BOYUT_KODU", dimension}});
    for (int indicator : {1, 2})
      for (int dimension : {1, 2})
        company.Insert("PERFGOSTERGEBOYUT",
                       {{"GOSTERGE_ID", indicator}, {"BOYUT_ID", dimension}, {"SIRA", dimension}});
    for (const auto& [indicator, region, value] :
         {std::tuple{1, "Ege", 10.0}, {1, "Ege", 5.0}, {1, "Marmara", 8.0}, {2, "Ege", 3.0}})
      company.Insert("PERFVERILERI",
                     {{"GOSTERGE_ID", indicator}, {"BOYUT1", region}, {"BOYUT2", "2025"}, {"DEGER", value}});
  }

  // The request keeps a pointer to the caller's settings, and the query may write to them, so they
  // are taken by non-const reference and must outlive the call.
  WidgetResult Indicator(TCustomGrafInfo& info) {
    WidgetRequest request = Request(ftSurdurebilirlik360, false, 33);
    request.indicators = {&info};
    return RunWidgetQuery(request, numbers);
  }
};

TEST_F(IndicatorWidgets, SumsTheValuesByTheirDimensions) {
  TCustomGrafInfo info{.GOSTERGE_ID = 1, .GRAFIKTIPI = 2, .SIRALAMA = 1, .FONKSIYON = 1};
  const WidgetResult sums = Indicator(info);
  // The two Ege values add up to 15. The label joins the dimensions in their order, and the third
  // item is the last dimension alone.
  EXPECT_EQ(sums.data, "['Ege 2025',15,'2025'],['Marmara 2025',8,'2025']");
  EXPECT_EQ(Table(sums), "Ege 2025=15,00;Marmara 2025=8,00;");
  info.SIRALAMA = 0;
  // The limit of one row leaves a single group of the two.
  info.KAYITSAYISI = 1;
  info.FONKSIYON = 4;
  EXPECT_EQ(Indicator(info).data, "['Marmara 2025',8,'2025']");
}

TEST_F(IndicatorWidgets, AComparisonSetsTheOtherIndicatorBeside) {
  TCustomGrafInfo info{.GOSTERGE_ID = 1, .GRAFIKTIPI = 1, .KARSILASTIR_ID = 2, .SIRALAMA = 1, .FONKSIYON = 1};
  const WidgetResult compared = Indicator(info);
  // The query itself changes the chart type from 1 to 9 in the caller's settings, because a
  // comparison needs a chart with two series.
  EXPECT_EQ(info.GRAFIKTIPI, 9);
  EXPECT_EQ(compared.data, "[['Ege 2025',15],['Marmara 2025',8]],[['Ege 2025',3]]");
  // Indicator 2 has no value for Marmara, so that row ends after its first number and the second
  // series has no point for it.
  EXPECT_EQ(Table(compared), "Ege 2025=15,00=3,00;Marmara 2025=8,00;");
}

TEST_F(IndicatorWidgets, ASeriesChartWithoutComparisonShowsItsRowsAsBars) {
  TCustomGrafInfo info{.GOSTERGE_ID = 1, .GRAFIKTIPI = 9, .SIRALAMA = 1, .FONKSIYON = 1};
  // The second series stays as an empty list, so the text keeps the two-series form that chart
  // type 9 has in the comparison.
  EXPECT_EQ(Indicator(info).data, "[['Ege 2025',15],['Marmara 2025',8]],[]");
}

TEST_F(IndicatorWidgets, AnIndexBeyondTheIndicatorsGivesNothing) {
  TCustomGrafInfo info{.GOSTERGE_ID = 1, .GRAFIKTIPI = 2, .FONKSIYON = 1};
  // Index 33 is the first indicator, so 34 asks for a second one that the list of one doesn't
  // have.
  WidgetRequest request = Request(ftSurdurebilirlik360, false, 34);
  request.indicators = {&info};
  const WidgetResult nothing = RunWidgetQuery(request, numbers);
  EXPECT_TRUE(nothing.data.isEmpty() && !nothing.table);
}

TEST_F(IndicatorWidgets, OracleForms) {
  TCustomGrafInfo info{
      .GOSTERGE_ID = 1, .GRAFIKTIPI = 2, .KARSILASTIR_ID = 2, .KAYITSAYISI = 5, .FONKSIYON = 2};
  GV().DataBaseType = dtOracle;
  WidgetRequest request = Request(ftSurdurebilirlik360, false, 33);
  request.indicators = {&info};
  // LogOracleForms builds requests without indicators, so index 33 is run here with its settings
  // and the helper below covers only 0 to 32.
  RunWidgetQuery(request, numbers, [](const QString& sql) { OracleSql(sql); });
  GV().DataBaseType = dtMsSQL;
  LogOracleForms(ftSurdurebilirlik360, false, 33);
}

}  // namespace
