/*
 * Checks how the recipe engine turns stored recipe lines into a tree of levels with cost shares,
 * and how its query reads on Oracle. A fetch test sets the options, calls an Initialize method
 * that fixes the products to start from, and then reads lines through ReceteGetir. The engine
 * works on the fixture's own options, so what is set before Initialize counts even though the
 * engine is already built. The end of the engine drops its work table.
 */
#include "production/capacity/recipe_fetch.h"

#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "production/capacity/capacity_options.h"
#include "production/capacity/recipe_query.h"
#include "tests/support/company_test.h"
#include "tests/support/mrp.h"

namespace {

// MASA-01 = 4 AYAK + 1 TABLA (40 % of its cost), TABLA = 2 LEVHA (50 % of its cost).
class RecipeFetch : public CompanyTest {
 protected:
  RecipeFetch() {
    AddTablePlant(company);
    company.Execute("UPDATE TBLSTOKURM SET OPNO = '0010' WHERE HAM_KODU = 'AYAK'");
    company.Execute("UPDATE TBLSTOKURM SET OPNO = '0020', MALIYET_YUZDESI = 40 WHERE HAM_KODU = 'TABLA'");
    // A share is multiplied down the tree: TABLA carries 0.4 and LEVHA 0.4 x 0.5 = 0.2. AYAK has
    // no percentage and shows 0.
    company.Execute("UPDATE TBLSTOKURM SET OPNO = '0010', MALIYET_YUZDESI = 50 WHERE HAM_KODU = 'LEVHA'");
    // As the costing loads it.
    options.ReceteyeHammaddeGetir = true;
    options.StartDate = options.EndDate = EncodeDate(2027, 3, 1);
    options.FABRIKA_KODU = "00000";
    options.TumSeviyeler = true;
  }

  QStringList Tree(const QString& product) {
    TPointerArray lines;
    engine->ReceteGetir(lines, product, "", 0, "", 0, "");
    QStringList tree;
    // The list can hold a null entry, as it does ahead of TABLA's lines when levels are read one
    // at a time, so each pointer is tested before use.
    for (const TCapacityReceteKalem* line : lines)
      tree << (line ? line->ReceteSeviyesi + " " + line->Ham_Kodu + " " +
                          QString::number(line->MALIYET_YUZDESI)
                    : "-");
    return tree;
  }

  TCapacityOptions options;
  TStringRecordEngine strings;
  // Declared last, so the engine is destroyed before the options and strings it was given. It is
  // also built before the constructor body sets the options.
  std::unique_ptr<TCapacityReceteGetirEngine> engine =
      std::make_unique<TCapacityReceteGetirEngine>(options, nullptr, strings);
};

TEST_F(RecipeFetch, AllLevelsCarryTheirPlaceAndCostShareDown) {
  engine->InitializeEngineForDDMRP({"MASA-01|#|"});
  EXPECT_EQ(Tree("MASA-01"), QStringList({"1.1 AYAK 0", "1.2 TABLA 0.4", "1.2.1 LEVHA 0.2"}));
  EXPECT_EQ(engine->MamSayisi(), 2);

  AddRecipeLine(company, "TABLA", "MASA-01", 1, {{"OPNO", "0020"}});
  engine = std::make_unique<TCapacityReceteGetirEngine>(options, nullptr, strings);
  engine->InitializeEngineForDDMRP({"MASA-01|#|"});
  EXPECT_EQ(Tree("MASA-01"),
            QStringList({"1.1 AYAK 0", "1.2 TABLA 0.4", "1.2.1 LEVHA 0.2", "1.2.2 MASA-01 0"}))
      << "a recipe that holds its own product ends where the product comes again";
}

TEST_F(RecipeFetch, TheComparisonReportReadsAProductWithoutVariantOrWorkOrder) {
  engine->InitializeEngineForKarsilastirmaRaporu({"MASA-01|#||#||#|0"});
  EXPECT_EQ(Tree("MASA-01"), QStringList({"1.1 AYAK 0", "1.2 TABLA 0.4", "1.2.1 LEVHA 0.2"}));
}

TEST_F(RecipeFetch, ThePlanStartsTheTreeAndEachLevelIsReadOnce) {
  AddRecipeLine(company, "TABLA", "LEVHA", 2, {{"OPNO", "0010"}});  // the same line twice
  AddMrpStock(company, "YONGA", false);
  AddRecipeLine(company, "TABLA", "YONGA", 1, {{"OPNO", "0030"}, {"OPR_BIL", "Y"}});
  options.TumSeviyeler = false;
  engine->InitializeEngineForMrpRecete();
  EXPECT_EQ(Tree("MASA-01"), QStringList({"1.1 AYAK 0", "1.2 TABLA 0.4"}));
  // LEVHA keeps place 1.2.1 and share 0.2 from the tree of MASA-01, although TABLA is asked for by
  // itself.
  EXPECT_EQ(Tree("TABLA"), QStringList({"-", "1.2.1 LEVHA 0.2"}))
      << "read under the product's mark, with no by-product and the twin line once";
  EXPECT_EQ(Tree("AYAK"), QStringList()) << "a bought item has no recipe";
  EXPECT_EQ(Tree("MASA-01|IE-1"), QStringList());

  options.ReceteEngineOprBilType = obtBilesenAndYanUrun;
  options.ReceteyeHammaddeGetir = false;
  engine = std::make_unique<TCapacityReceteGetirEngine>(options, nullptr, strings);
  engine->InitializeEngineForMrpRecete();
  // Places count only the lines that are kept: without AYAK, TABLA moves from 1.2 to 1.1.
  EXPECT_EQ(Tree("MASA-01"), QStringList({"1.1 TABLA 0.4"})) << "raw materials are left out";
  EXPECT_EQ(Tree("TABLA"), QStringList({"-"}));
  EXPECT_EQ(engine->MamSayisi(), 2) << "but their products count";
}

TEST_F(RecipeFetch, AWorkOrderWithoutARecipeOfItsOwnTakesTheStandardOne) {
  options.TumSeviyeler = false;
  engine->InitializeEngineForMrpRecete();
  TPointerArray lines;
  // The product code is given in lower case and still finds MASA-01.
  engine->ReceteGetir(lines, "masa-01", "", 0, "IE-1", 0, "");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->Ham_Kodu, "AYAK");
}

// A fetch that ends while the database refuses to drop its work table ends quietly.
TEST_F(RecipeFetch, EndsWhenItsWorkTableCannotBeDropped) {
  engine->InitializeEngineForDDMRP({"MASA-01|#|"});
  ASSERT_FALSE(Tree("MASA-01").isEmpty());
  company.FailSql("DROP TABLE #TBLTEMPTABLE");
  // An exception leaving the destructor would end the whole process, so getting past reset() is
  // the real check.
  engine.reset();
  EXPECT_EQ(engine, nullptr);
}

// On Oracle an empty text is no value: the revision filter compares with the empty value that IsNull gives.
TEST_F(RecipeFetch, OnOracleTheRevisionFilterComparesWithTheEmptyValueOfItsNulls) {
  options.RevizyonKontrol = true;
  GV().DataBaseType = dtOracle;
  const QString sql = CapacityRecipeQuery({.temp = true}, options, {}, false);
  // The database type is global, so it is set back as soon as the text is built, ahead of the
  // checks and later tests.
  GV().DataBaseType = dtMsSQL;
  for (const char* compared : {"= ''", "<> ''", "IN ('',"})
    EXPECT_FALSE(sql.contains(compared)) << compared << " in\n" << sql.toStdString();
  EXPECT_TRUE(sql.contains("NOT IN ( CHR(0) , '00000000')"));
}

}  // namespace
