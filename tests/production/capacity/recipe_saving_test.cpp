/*
 * Replaces a product's recipe by an alternative one and checks the stored lines and stock masters
 * afterwards. Replace() reads the alternative through the recipe engine, then deletes the old
 * lines, saves the new ones and writes the header inside one transaction. A failure on the way
 * must leave everything as it was, which the tests see by comparing Recipe() and Masters() before
 * and after. The header step is also called by itself, to see which arguments it refuses.
 */
#include "core/baselib/texts.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "production/capacity/capacity_options.h"
#include "production/capacity/recipe_fetch.h"
#include "tests/support/company_test.h"
#include "tests/support/mrp.h"

namespace {

using testing::ElementsAre;

// MASA-01 has the alternative recipe 1: oak legs in place of AYAK, and the same TABLA.
class RecipeSaving : public CompanyTest {
 protected:
  RecipeSaving() {
    AddTablePlant(company);
    AddMrpStock(company, "AYAK-MESE", false);
    for (const auto& [component, number] : {std::pair{"AYAK-MESE", "0010"}, {"TABLA", "0020"}})
      company.Insert("TBLALTREC", {{"ALTERNATIF_KODU", 1},
                                   {"MAMUL_KODU", "MASA-01"},
                                   {"HAM_KODU", component},
                                   {"MIKTAR", 4},
                                   {"OPNO", number}});
    // All three start as components, so a flag that Replace() has to clear can be told from one it
    // has to keep.
    company.Execute("UPDATE TBLESNSTMAS SET BILESENMI = 'E' WHERE STOKKODU IN ('AYAK', 'TABLA', 'LEVHA')");
    // The plan names alternative 1, the same number that Replace() passes to ReceteGetir.
    company.Execute("UPDATE TBLMRPPLAN SET ALTRECNO = 1");
  }

  // Replaces MASA-01's recipe by its alternative, as the production programs do.
  void Replace(TOprBilType kinds = obtBilesen) {
    TCapacityOptions options;
    options.ForAltRec = options.ReceteyeHammaddeGetir = true;
    options.ReceteEngineOprBilType = kinds;
    TStringRecordEngine strings;
    TCapacityReceteGetirEngine recipes(options, nullptr, strings);
    recipes.InitializeEngineForMrpRecete();
    TPointerArray lines;
    recipes.ReceteGetir(lines, "MASA-01", "", 1, "", 0, "");
    Transaction transaction;
    TXQuery q;
    // The old lines go first, since deleting after the save would take the new lines too.
    TCapacityReceteGetirEngine::ReceteSil("MASA-01", "", false, q);
    TCapacityReceteGetirEngine::ReceteKalemleriKaydet("MASA-01", "", lines, q);
    TCapacityReceteGetirEngine::KaydetUstBilgiler("MASA-01", "", 0, "E", "", q);
    // An exception from a step above skips Commit, and the transaction is then undone.
    transaction.Commit();
  }

  QStringList Recipe() const {
    return company.Rows("SELECT HAM_KODU, OPNO FROM TBLSTOKURM WHERE MAMUL_KODU = 'MASA-01' ORDER BY OPNO");
  }
  QStringList Masters() const {
    return company.Rows(
        "SELECT STOKKODU, MAMULMU, BILESENMI, OTOREC, XFORMUL_TOPLAMI FROM TBLESNSTMAS ORDER BY STOKKODU");
  }
};

TEST_F(RecipeSaving, AnAlternativeReplacesTheRecipeWholeOrNotAtAll) {
  const QStringList recipe = Recipe(), masters = Masters();
  // The failure strikes while the new lines are saved, after the old ones were deleted, so only
  // the rollback can bring them back.
  company.FailSql("Insert Into STOKURM", 2);
  EXPECT_ANY_THROW(Replace());
  EXPECT_EQ(Recipe(), recipe);
  EXPECT_EQ(Masters(), masters);

  Replace();
  EXPECT_THAT(Recipe(), ElementsAre("AYAK-MESE|0010", "TABLA|0020"));
  // TABLA keeps its component flag because the new recipe holds it too, and LEVHA because TABLA
  // still uses it; AYAK-MESE gains the flag.
  EXPECT_THAT(Masters(), ElementsAre("AYAK|H|H|H|1", "AYAK-MESE|H|E|H|1", "LEVHA|H|E|H|1", "MASA-01|E|H|E|1",
                                     "TABLA|E|E|H|1"))
      << "AYAK is no component any more, and the product's header is written";
}

// Where the recipe takes every kind of line, an operation of the alternative comes into it as it stands.
TEST_F(RecipeSaving, AnAlternativesOperationComesIntoTheRecipe) {
  company.Insert("TBLALTREC", {{"ALTERNATIF_KODU", 1},
                               {"MAMUL_KODU", "MASA-01"},
                               {"HAM_KODU", "MONTAJ"},
                               {"MIKTAR", 1},
                               {"OPNO", "0030"},
                               {"OPR_BIL", "O"}});
  Replace(obtHepsi);
  // The two lines stored without an OPR_BIL come out as B, while the operation keeps its O.
  EXPECT_THAT(
      company.Rows("SELECT HAM_KODU, OPNO, OPR_BIL FROM TBLSTOKURM WHERE MAMUL_KODU = 'MASA-01' ORDER BY "
                   "OPNO"),
      ElementsAre("AYAK-MESE|0010|B", "TABLA|0020|B", "MONTAJ|0030|O"));
}

TEST_F(RecipeSaving, TheHeaderChecksWhatItIsGiven) {
  TXQuery q;
  EXPECT_ANY_THROW(TCapacityReceteGetirEngine::KaydetUstBilgiler("YOK", "", 1, "", "", q));
  EXPECT_ANY_THROW(TCapacityReceteGetirEngine::KaydetUstBilgiler("MASA-01", "", 1, "", "KG", q));
  EXPECT_ANY_THROW(TCapacityReceteGetirEngine::KaydetUstBilgiler("MASA-01", "", 1, "X", "", q));
  EXPECT_ANY_THROW(TCapacityReceteGetirEngine::KaydetUstBilgiler("MASA-01", "V1", 1, "", "", q));
  // Apart from the amount, each refused call above differs from this accepted one in a single
  // argument.
  TCapacityReceteGetirEngine::KaydetUstBilgiler("MASA-01", "", 2.5, "", "", q);
  EXPECT_EQ(company.Text("SELECT XFORMUL_TOPLAMI FROM TBLESNSTMAS WHERE STOKKODU = 'MASA-01'"), "2.5");
}

}  // namespace
