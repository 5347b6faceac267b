/*
 * Drives the map of Turkish provinces without a report behind it. Figures turns a sparse table of
 * province numbers into the full row list that PrepareData takes, SetBolge then picks the region,
 * and the tests read the result back as pixels, colour bounds, bars, tips and callbacks. Seed
 * gives one point inside a province, which serves both to look up its colour and to click on it.
 */
#include <gmock/gmock.h>

#include "stock/maps/bar_chart.h"
#include "stock/maps/province_map.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;
using testing::Field;

using ProvinceMap = CompanyTest;

// Builds one row for each number from 1 to kIlSayisi, named from IlTablosu, so a province left out
// of the map still gets a row with 0.
std::vector<HaritaIlVerisi> Figures(const std::map<int, double>& values) {
  std::vector<HaritaIlVerisi> rows;
  for (int k = 1; k <= kIlSayisi; ++k) {
    const auto value = values.find(k);
    rows.push_back({IlTablosu(k).Ad(), value == values.end() ? 0 : value->second});
  }
  return rows;
}

QPoint Seed(int k) { return {IlTablosu(k).x, IlTablosu(k).y}; }

std::vector<QString> Labels(const TTRHarita& map) {
  std::vector<QString> labels;
  for (const auto& bar : map.Grafik().Bars()) labels.push_back(bar.label);
  return labels;
}

TEST_F(ProvinceMap, EverySeedPointFindsItsOwnProvince) {
  TTRHarita map;
  map.PrepareData(Figures({}));
  for (int k = 1; k <= kIlSayisi; ++k) EXPECT_EQ(map.IlBul(Seed(k)), k) << IlTablosu(k).Ad().toStdString();
  // A point may be on the image and still hit no province, so callers of IlBul have to handle an
  // empty result; x = 700 lies outside the 630 wide image.
  EXPECT_EQ(map.IlBul({0, 0}), std::nullopt) << "a border belongs to no province";
  EXPECT_EQ(map.IlBul({700, 10}), std::nullopt);
  EXPECT_EQ(map.IpucuVer({0, 0}), "");
  EXPECT_EQ(map.Resim().size(), QSize(630, 284));
}

TEST_F(ProvinceMap, ColourTheProvincesByTheClassOfTheirFigure) {
  // İzmir 1000, Manisa 400, Aydın 100, Uşak -5; the rest of the Aegean nothing.
  TTRHarita map;
  map.FOldCaption = "Satış";
  map.PrepareData(Figures({{35, 1000}, {45, 400}, {9, 100}, {64, -5}, {34, 2500}}));
  // 1000 + 400 + 100 - 5 = 1495: a negative figure counts in the total although it gets no colour.
  EXPECT_EQ(map.BolgeDegerleri(trbEge).toplam, 1495);
  EXPECT_EQ(map.BolgeDegerleri(trbEge).minimum, -5);
  EXPECT_EQ(map.BolgeDegerleri(trbAll).maximum, 2500);
  map.SetBolge(trbEge);
  EXPECT_EQ(map.Baslik(), "Satış - Ege");
  // The bounds rise in steps of 201 and end at the region's own maximum, 1000. So 100 falls in
  // class 1, 400 is still within 402 and falls in class 2, and 1000 is in class 5. The 2500 of
  // province 34 has no influence, as it is outside the region.
  EXPECT_THAT(map.RenkAraliklari(), ElementsAre(201, 402, 603, 804, 1000));
  EXPECT_EQ(map.Resim().pixel(Seed(35)), qRgb(255, 0, 0)) << "class 5";
  EXPECT_EQ(map.Resim().pixel(Seed(45)), qRgb(255, 153, 0)) << "class 2";
  EXPECT_EQ(map.Resim().pixel(Seed(9)), qRgb(255, 204, 0)) << "class 1";
  EXPECT_EQ(map.Resim().pixel(Seed(64)), qRgb(255, 255, 255)) << "below 0 stays white";
  EXPECT_EQ(map.Resim().pixel(Seed(3)), qRgb(255, 255, 255));
  EXPECT_EQ(map.Resim().pixel(Seed(34)), qRgb(255, 255, 255)) << "outside the region";
  EXPECT_EQ(map.Grafik().Bars().size(), 8u);
  EXPECT_EQ(map.IpucuVer(Seed(35)), "İl: İzmir\nBölge: Ege\nDeğer: 1.000");
  // Another region paints the previous one white again.
  map.SetBolge(trbMarmara);
  EXPECT_EQ(map.Resim().pixel(Seed(35)), qRgb(255, 255, 255));
  EXPECT_EQ(map.Resim().pixel(Seed(34)), qRgb(255, 0, 0));
}

TEST_F(ProvinceMap, AllZeroLeavesEveryProvinceWhite) {
  TTRHarita map;
  map.PrepareData(Figures({}));
  map.SetBolge(trbKaradeniz);
  // With a maximum of 0 the bounds collapse to 0, and a figure of 0 must not be taken for the top
  // class.
  EXPECT_THAT(map.RenkAraliklari(), ElementsAre(0, 0, 0, 0, 0));
  for (int k = 1; k <= kIlSayisi; ++k) EXPECT_EQ(map.Resim().pixel(Seed(k)), qRgb(255, 255, 255));
}

TEST_F(ProvinceMap, ShortenTheLongNamesOfTheNorthAndTheEast) {
  TTRHarita map;
  map.PrepareData(Figures({{67, 5}}));
  map.SetBolge(trbKaradeniz);
  const std::vector<QString> north = Labels(map);
  EXPECT_THAT(north, testing::Contains("Zong."));
  EXPECT_THAT(north, testing::Contains("Rize"));
  map.SetBolge(trbDoguAnadolu);
  EXPECT_THAT(Labels(map), testing::Contains("Erzinc."));
  EXPECT_EQ(TTRHarita::BarEtiketi(trbMarmara, "İstanbul"), "İstanbul");
}

TEST_F(ProvinceMap, AllRegionsShowOneBarPerRegion) {
  TTRHarita map;
  map.PrepareData(Figures({{35, 10}, {6, 4}, {42, 3}}));
  map.SetBolge(trbAll);
  EXPECT_THAT(Labels(map), ElementsAre("Ege", "Akdeniz", "Marmara", "Doğu Anadolu", "G. Doğu Anadolu",
                                       "Karadeniz", "İç Anadolu"));
  EXPECT_EQ(map.Grafik().Bars()[0].y, 10);
  // Provinces 6 and 42 share the last region, so its bar is 4 + 3 = 7.
  EXPECT_EQ(map.Grafik().Bars()[6].y, 7);
}

TEST_F(ProvinceMap, DoubleClickNamesTheProvince) {
  TTRHarita map;
  map.PrepareData(Figures({}));
  std::vector<std::tuple<QString, QString, int>> chosen;
  map.FOnIlSecildi = [&](const QString& il, const QString& bolge, int kod) {
    chosen.emplace_back(il, bolge, kod);
  };
  map.imageTRDblClick(Seed(6));
  // A double click on a border must not call FOnIlSecildi, which is why one entry is expected
  // after two clicks.
  map.imageTRDblClick({0, 0});
  EXPECT_THAT(chosen, ElementsAre(std::make_tuple(QString("Ankara"), QString("İç Anadolu"), 6)));
}

}  // namespace
