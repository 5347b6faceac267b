/*
 * Tests the variant logic without screens: first the matrix of feature values in memory, then
 * codes stored, found, renamed and deleted in a company database. TEsnOzellikler carries the
 * features through most of it, filled by hand or read from a stock's profile. The VariantCodes
 * tests share a fixture with one stock and two features, and add the codes and movements they
 * need.
 */
#include "stock/variants/variant_core.h"
#include "core/baselib/messages.h"
#include "database/dataset/stored_procedure.h"
#include "database/dataset/xquery.h"
#include "stock/variants/variant_code.h"
#include "stock/variants/variant_finder.h"
#include "stock/variants/variant_sql.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;

// Values are named after the feature and counted from 1, so Feature("B", 3) holds B1, B2 and B3. A
// count of 0 gives a feature without values.
TEsnOzellik Feature(const QString& code, int values) {
  TEsnOzellik feature{.Kod = code};
  for (int i = 1; i <= values; ++i) feature.KalemEkle({.DegerKod = code + QString::number(i)});
  return feature;
}

// Rows and columns of the matrix both count from 1, unlike the indexes of GetOzellikler and
// AltOzellikSayisi.
QStringList Combination(const TEsnOzellikler& features, int row) {
  QStringList values;
  for (int column = 1; column <= features.OzellikSayisi(); ++column)
    values << features.GetOzKalDet(row, column).DegerKod;
  return values;
}

TEST(VariantMatrix, GivesEveryCombinationWithTheLastFeatureFastest) {
  TEsnOzellikler features;
  for (const auto& [code, count] : {std::pair{"A", 2}, {"B", 3}, {"C", 4}})
    features.OzellikEkle(Feature(code, count));

  EXPECT_EQ(features.ToplamOzellikSayisi(), 24);
  // Counts the combinations of the features after the given one: 3 * 4 = 12 behind A, and 1 behind
  // the last feature, where nothing follows.
  EXPECT_EQ(features.AltOzellikSayisi(0), 12);
  EXPECT_EQ(features.AltOzellikSayisi(2), 1);
  EXPECT_THAT(Combination(features, 1), ElementsAre("A1", "B1", "C1"));
  // Rows 1 to 4 use up the four values of C, so row 5 moves B on to B2 and starts C again at C1.
  EXPECT_THAT(Combination(features, 5), ElementsAre("A1", "B2", "C1"));
  EXPECT_THAT(Combination(features, 24), ElementsAre("A2", "B3", "C4"));
  try {
    // Row 0 lies just below the valid range, and the error names the key as row_column.
    features.GetOzKalDet(0, 1);
    FAIL();
  } catch (const EsnekYapilandirmaHatasi& error) {
    EXPECT_EQ(error.Message(), "0_1 key is not valid for this matrix");
  }

  // One feature without values makes the product 24 * 0 = 0, so even row 1 is no longer a valid
  // key.
  features.OzellikEkle(Feature("D", 0));
  EXPECT_EQ(features.ToplamOzellikSayisi(), 0);
  EXPECT_THROW(features.GetOzKalDet(1, 1), EsnekYapilandirmaHatasi);
}

class VariantCodes : public CompanyTest {
 protected:
  VariantCodes() {
    TurnOnVariants(company);
    AddStock(company, "A");
    AddFeature(company, "RENK", {"K", "M"});
    AddFeature(company, "BEDEN", {"S", "L"});
    AddProfile(company, "A", {"RENK", "BEDEN"});
  }

  // The colour stands at index 0 of Yapilandirmalar and the size at index 1, in the order of the
  // profile.
  static TKombinasyonKalemRec Line(const QString& colour, const QString& size, double quantity = 1) {
    return {.Miktar = quantity,
            .Yapilandirmalar = {{.OzKod = "RENK", .DegerKod = colour}, {.OzKod = "BEDEN", .DegerKod = size}}};
  }
};

TEST_F(VariantCodes, ReadsTheStocksFeaturesInTheOrderOfItsProfile) {
  TEsnOzellikler features;
  ASSERT_TRUE(features.StokKodunaGoreOzellikOku("A"));
  ASSERT_EQ(features.OzellikSayisi(), 2);
  EXPECT_EQ(features.GetOzellikler(0).Kod, "RENK");
  EXPECT_EQ(features.GetOzellikler(1).KalemSayisi(), 2);
  EXPECT_FALSE(TEsnOzellikler().StokKodunaGoreOzellikOku("B"));
}

TEST_F(VariantCodes, StoresACodeForEachNewCombinationAndReusesOnesThatExist) {
  company.ProgramParameter("STOK", "OTOYAPKOD", "E");
  TEsnekCoreObj core;
  TKombinasyonKalemRec ready = Line("M", "L");
  // A line that brings its own code keeps it. Nothing is stored for it, which is why TBLESNYAPMAS
  // holds one row below although two different combinations are passed.
  ready.HazirYapKod = "HAZIR";
  core.SaveConfCodes("A", {Line("K", "S"), Line("K", "S"), ready});

  ASSERT_EQ(core.KombKalemSayisi(), 3);
  // Read from the second feature of the first line and compared with the first feature of the
  // second line: equal combinations share one code.
  const QString code = core.GetKombKalemler(0).Yapilandirmalar[1].YapKod;
  EXPECT_FALSE(code.isEmpty());
  EXPECT_EQ(core.GetKombKalemler(1).Yapilandirmalar[0].YapKod, code);
  EXPECT_EQ(core.GetKombKalemler(2).Yapilandirmalar[0].YapKod, "HAZIR");
  EXPECT_EQ(company.Count("TBLESNYAPMAS"), 1);
  // The description is made of the value codes in profile order, joined with a comma; Rows puts a
  // bar between columns.
  EXPECT_THAT(company.Rows("SELECT YAPACIK, YPLNDRSTOKKOD FROM TBLESNYAPMAS"), ElementsAre("K, S|A"));
  EXPECT_THAT(company.Rows("SELECT OZKOD, DEGERKOD FROM TBLESNYAPTRA ORDER BY OZKOD"),
              ElementsAre("BEDEN|S", "RENK|K"));
}

TEST_F(VariantCodes, DrawsCodesFromTheNumberingAndSkipsOnesThatAreTaken) {
  AddVariantNumbering(company);
  AddVariantCode(company, "V001", "A", {{"RENK", "K"}});

  EXPECT_EQ(TEsnYapMas::GenerateYapKod("A"), "V002");
  // V002 was never stored, yet it is not given again: drawing a code uses up its number.
  EXPECT_EQ(TEsnYapMas::GenerateYapKod("A"), "V003");
}

TEST_F(VariantCodes, RefusesToStoreWithoutTheRightAndKeepsNothingOfAFailedStore) {
  TEsnYapMas code = TEsnYapMas::NewFor("A", "x");
  // The end date falls one day before the start, a range that ValidationControl refuses.
  code.BitTar = code.BasTar - 1;
  EXPECT_THROW(code.ValidationControl(), EsnekYapilandirmaHatasi);

  code.OzList.AddChoice("RENK", "K");
  code.OzList.AddChoice("RENK", "M");  // a second line of one feature breaks the key
  EXPECT_THROW(code.InsertIntoDB(), EsnekYapilandirmaHatasi);
  EXPECT_EQ(company.Count("TBLESNYAPMAS"), 0);

  company.User("U", 5).SignIn("U");
  EXPECT_THROW(TEsnYapMas::NewFor("A").InsertIntoDB(), EsnekYapilandirmaHatasi);
}

TEST_F(VariantCodes, AnswersWhetherCodesExistAndBuildsTheirConditions) {
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}});
  // An empty stock makes this a code of no particular stock.
  AddVariantCode(company, "ORTAK", "", {{"RENK", "M"}});

  EXPECT_TRUE(StokYapilandirilirMi("A"));
  // With false the stock is ignored, so A1 is found although it belongs to A; with true the code
  // must fit the stock given.
  EXPECT_TRUE(YapKodVarMi(false, "A1", "B"));
  EXPECT_FALSE(YapKodVarMi(true, "A1", "B"));
  EXPECT_FALSE(YapKodVarMi(true, "ORTAK", "A"));
  // A code without a stock counts as the stock's own only while this parameter is on, so the same
  // question now gets the other answer.
  company.ProgramParameter("ESNEKYAP", "ORTAK_YAPKOD", "E");
  EXPECT_TRUE(YapKodVarMi(true, "ORTAK", "A"));
  EXPECT_EQ(YapKodAciklamaVer("A1", "A"), "Kod A1");

  EXPECT_FALSE(EsnekYapAktifMi(""));
  // Without a condition the field is still limited to codes that exist. The blanks at both ends
  // let the text be joined to other SQL.
  EXPECT_EQ(YapKodKisitYap("", "STHAR.YAPKOD", false),
            " STHAR.YAPKOD IN (SELECT RYAPKOD FROM ESNYAPMASOTR) ");
  // The second argument goes into the SQL as it stands, so a quoted literal can take the place of
  // a column. ORTAK has the value M, so the condition holds for each stock row.
  EXPECT_THAT(QueryStrings("SELECT STOK_KODU FROM STSABIT WHERE" +
                           YapKodKisitYap("DEGERKOD = 'M'", "'ORTAK'", false)),
              ElementsAre("A"));
}

TEST_F(VariantCodes, FindsTheStocksCodesWithTheirBalanceByFeature) {
  AddWarehouse(company, 1);
  AddWarehouse(company, 2);
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}, {"BEDEN", "S"}});
  AddVariantCode(company, "A2", "A", {{"RENK", "M"}, {"BEDEN", "S"}});
  AddReceipt(company, "A", 1, 4, {{"YAPKOD", "A1"}});
  AddReceipt(company, "A", 2, 3, {{"YAPKOD", "A1"}});

  TEsnOzellikler features;
  features.StokKodunaGoreOzellikOku("A");
  TXQuery found;
  ASSERT_TRUE(MevcutYapilandirmaBul(features, {.StokKodu = "A"}, found));
  QStringList rows;
  for (auto& row : found)
    rows << YapilandirmaSatirAnahtari(features, row, false).join('|') + '=' + row["YAPKOD1"].AsString() +
                '/' + QString::number(row["STOKBAKIYE"].AsFloat());
  EXPECT_THAT(rows, ElementsAre("RENK|K|BEDEN|S=A1/7", "RENK|M|BEDEN|S=A2/0"));

  // Choices added by hand are enough for the search; the stock's profile need not be read first.
  TEsnOzellikler choice;
  choice.AddChoice("RENK", "M");
  choice.AddChoice("BEDEN", "S");
  EXPECT_EQ(FindVariantCode(choice, "A"), "A2");
}

// Before a stock is chosen there is no feature, and so no code that has them.
TEST_F(VariantCodes, WithoutAFeatureFindsNoCode) {
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}});
  TXQuery found;
  EXPECT_FALSE(MevcutYapilandirmaBul(TEsnOzellikler(), {.StokKodu = ""}, found));
}

TEST_F(VariantCodes, ChangesACodeEverywhereWithItsBalances) {
  AddWarehouse(company, 1);
  // Both codes stand for the same combination, so the change merges two equal variants.
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}, {"BEDEN", "S"}});
  AddVariantCode(company, "A2", "A", {{"RENK", "K"}, {"BEDEN", "S"}});
  AddReceipt(company, "A", 1, 4, {{"YAPKOD", "A1"}});
  AddReceipt(company, "A", 1, 1, {{"YAPKOD", "A2"}});

  TKSPCall("KSP_YAPKOD_CHANGE").Add("A1").Add("A2").Add("E").Run();

  EXPECT_EQ(company.Count("TBLSTHAR", "YAPKOD = 'A1'"), 0);
  // The 4 received under A1 join the 1 of A2. The stock's total stays 5, because the change only
  // moves quantity between its codes.
  EXPECT_EQ(Balance(company, "A", 1, "A2"), 5);
  EXPECT_EQ(Balance(company, "A", 1), 5);
  EXPECT_EQ(company.Count("TBLSTOKPH", "YAPKOD = 'A1'"), 0);
  EXPECT_EQ(company.Count("TBLESNYAPMAS", "YAPKOD = 'A1'"), 0);
  EXPECT_EQ(company.Count("TBLESNYAPTRA", "YAPKOD = 'A1'"), 0);
  // The log is asked by the new code and gives the old code and the new one.
  EXPECT_THAT(company.Rows("SELECT ONCEKI_YAPKOD, SONRAKI_YAPKOD FROM KSF_YAPKODCHANGELOG('A2')"),
              ElementsAre("A1|A2"));
}

TEST_F(VariantCodes, KeepsCodesWithMovementsAndFeaturesInUse) {
  AddWarehouse(company, 1);
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}});
  AddVariantCode(company, "A2", "A", {{"RENK", "M"}});
  AddReceipt(company, "A", 1, 4, {{"YAPKOD", "A1"}});

  // The receipt of A1 keeps its code from being deleted.
  EXPECT_ANY_THROW(ExecuteSQL("DELETE FROM ESNYAPMAS WHERE YAPKOD = 'A1'"));
  // M is held by the line of A2, so this has to be tried before A2 is deleted below.
  EXPECT_ANY_THROW(ExecuteSQL("DELETE FROM ESNOZTRA WHERE OZKOD = 'RENK' AND DEGERKOD = 'M'"));
  // A2 has no movements and may go. Its line goes with it, which leaves the one line of A1.
  ExecuteSQL("DELETE FROM ESNYAPMAS WHERE YAPKOD = 'A2'");
  EXPECT_EQ(company.Count("TBLESNYAPTRA"), 1);
}

}  // namespace
