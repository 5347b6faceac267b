/*
 * Checks how the need for one component is shared between it and its alternative under the
 * policies B, Y and O. Plan() builds a line for 100 products and asks the manager, while the last
 * test goes through the recipe engine instead. Both work on the same balances, which start from
 * the receipts and remember what earlier calls promised, so the order of calls within a test
 * matters until the balances are reset.
 */
#include "production/mrp/alternatives.h"

#include "core/baselib/texts.h"
#include "production/mrp/carried_balance.h"
#include "production/mrp/order_balances.h"
#include "production/mrp/recipe_engine.h"
#include "production/mrp/stock_planning.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/mrp.h"

namespace {

// A line of 1 COMP for each PRD, COMP at priority 1 with 30 in stock, and ALT at priority 2 with 50.
class ComponentAlternatives : public CompanyTest {
 protected:
  ComponentAlternatives() {
    AddWarehouse(company, 1);
    AddMrpStock(company, "PRD", true);
    AddMrpStock(company, "COMP", false);
    AddMrpStock(company, "ALT", false);
    AddReceipt(company, "COMP", 1, 30);
    AddReceipt(company, "ALT", 1, 50);
    balances.BakiyeKontrol = true;
    // The four objects are handed over by address although they are declared after balances; this
    // works because the constructor body runs only once all members exist.
    balances.Initialize(&index, &lines, &orders, &stocks);
  }

  void Alternative(const char* kind, double quantity, double ratio = 0) {
    company.Insert("TBLSTOKURMALT", {{"MAMULKODU", "PRD"},
                                     {"BILESENKODU", "COMP"},
                                     {"ALTKODU", "ALT"},
                                     {"OPNO", "0010"},
                                     {"ONCELIK", 2},
                                     {"MIKTAR", quantity},
                                     {"MIKTAR_KAT_SABIT", kind},
                                     {"PLANLAMA_ORANI", ratio}});
  }

  // What a line of the given policy gives for 100 products.
  QStringList Plan(QChar policy, double ratio = 100) {
    THamMadde line;
    line.Kod = "COMP";
    line.MamKod = "PRD";
    line.OpNo = "0010";
    line.Miktar = 1;
    line.Oncelik = 1;
    line.PLOran = ratio;
    line.MrpAltPol = policy;
    THamMaddeList result;
    // False means that the line has no alternatives, and the caller has to plan it itself.
    if (!manager.GetAlternatives(line, result, 100, EncodeDate(2027, 3, 10), false, {}, "PRD", {}, true))
      return {"no alternatives"};
    QStringList planned;
    for (const auto& r : result) planned << r->Kod + "=" + QString::number(r->SarfMiktari);
    return planned;
  }

  TStringRecordEngine strings;
  TBakiyeEngine balances{strings};
  TStokCariEngine stocks{u'O', strings, false, {}, 0, nullptr};
  TSipEngine orders{nullptr};
  TMrpIndex index;
  TMrpTree lines;
  TMrpAlterNative manager{&balances, strings};
};

TEST_F(ComponentAlternatives, ByBalanceTakeWhatEachHasAndPutTheRestOnTheFirst) {
  Alternative("K", 1);
  // COMP gives its 30 and ALT its 50; the missing 20 goes on the first, so COMP comes to 30 + 20 =
  // 50.
  EXPECT_EQ(Plan(u'B'), QStringList({"COMP=50", "ALT=50"}));
  EXPECT_EQ(Plan(u'B'), QStringList({"COMP=100"})) << "the balances are promised for the run";
}

TEST_F(ComponentAlternatives, SingleSourceTakesTheWholeNeedFromOneSource) {
  Alternative("K", 1);
  EXPECT_EQ(Plan(u'Y'), QStringList({"COMP=100"})) << "no source covers 100: the first one gets it";
  // Frees what the call above promised, so the next one starts again from 30 and 50.
  manager.BakiyeBilgileriniSifirla();
  company.Execute("UPDATE TBLSTOKURMALT SET MIKTAR = 0.4");
  // ALT now needs 100 x 0.4 = 40, which its 50 covers, while COMP would need 100 and has 30.
  EXPECT_EQ(Plan(u'Y'), QStringList({"ALT=40"}));
}

TEST_F(ComponentAlternatives, ByRatioSplitsWithoutBalances) {
  Alternative("S", 1, 40);
  // COMP gets 60 % of 100 although only 30 is in stock.
  EXPECT_EQ(Plan(u'O', 60), QStringList({"COMP=60", "ALT=40"}));
}

TEST_F(ComponentAlternatives, AComponentWithoutAlternativesIsLeftToTheCaller) {
  EXPECT_EQ(Plan(u'B'), QStringList({"no alternatives"}));
}

// Whether the product has alternative recipes is asked of the product in its own variant: a product of
// variant V with an alternative recipe keeps the line for that recipe, even where the component has no
// variant.
TEST_F(ComponentAlternatives, TheRecipesOfAProductAreCountedInTheProductsOwnVariant) {
  Alternative("K", 1);
  // The alternative is copied to variant V, so V has the same choice of components as the product
  // without a variant. What keeps its line whole is the alternative recipe stored below.
  company.Execute(
      "INSERT INTO TBLSTOKURMALT (MAMULKODU, MAMYAPKOD, BILESENKODU, ALTKODU, OPNO, ONCELIK, MIKTAR, "
      "MIKTAR_KAT_SABIT, PLANLAMA_ORANI) SELECT MAMULKODU, 'V', BILESENKODU, ALTKODU, OPNO, ONCELIK, "
      "MIKTAR, MIKTAR_KAT_SABIT, PLANLAMA_ORANI FROM TBLSTOKURMALT");
  company.Insert("TBLESNSTMAS", {{"STOKKODU", "PRD"}, {"YAPKOD", "V"}, {"MAMULMU", "E"}});
  company.Insert("TBLALTREC", {{"ALTERNATIF_KODU", 1},
                               {"MAMUL_KODU", "PRD"},
                               {"MAMYAPKOD", "V"},
                               {"HAM_KODU", "COMP"},
                               {"MIKTAR", 1}});
  TStokUrmEngine engine{
      &balances, false, strings, EncodeDate(2027, 3, 1), EncodeDate(2027, 3, 31), "", false, false, false,
      true,      false, false};
  // The product's variant goes in twice, in the line and as an argument, while the component's own
  // variant stays unset, which is the case under test.
  const auto planned = [&](const QString& variant) {
    THamMadde line;
    line.Kod = "COMP";
    line.MamKod = "PRD";
    line.MamYapKod = variant;
    line.OpNo = "0010";
    line.Miktar = 1;
    line.PLOran = 100;
    line.MrpAltPol = u'B';
    line.GecSonDurum = u'E';
    QStringList components;
    for (const auto& r : engine.GetPreparedReceteItems(line, "", 100, EncodeDate(2027, 3, 10), "PRD", variant,
                                                       false, nullptr, &stocks))
      components << r->Kod + "=" + QString::number(r->SarfMiktari);
    return components;
  };
  // V is planned first and must leave the balances untouched, or the next call could not still
  // share out 30 and 50.
  EXPECT_EQ(planned("V"), QStringList({"COMP=100"}));
  EXPECT_EQ(planned(""), QStringList({"COMP=50", "ALT=50"}));
}

}  // namespace
