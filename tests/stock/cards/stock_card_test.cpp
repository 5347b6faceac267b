/*
 * Checks what a branch sees of the stock cards and how a card's units convert. The first test
 * reads the same views before and after signing in to another branch, so its order of steps
 * matters; the second loads one card and does the arithmetic on its second unit.
 */
#include "stock/cards/stock_card.h"

#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"

namespace {

using StockCardRecord = CompanyTest;
using testing::ElementsAre;

TEST_F(StockCardRecord, ABranchSeesItsOwnAndTheCommonCardsThatAreNotClosedToIt) {
  company.Insert("TBLISLETMELER", {{"ISLETME_KODU", 2}}).Branch(2).Branch(3);
  AddStock(company, "CLOSED");
  AddStock(company, "COMMON");
  AddStock(company, "EVERYONE", {{"ISLETME_KODU", -1}});
  AddStock(company, "FOREIGN", {{"ISLETME_KODU", 2}});
  AddStock(company, "OWN", {{"SUBE_KODU", 2}});
  AddStock(company, "SISTER", {{"SUBE_KODU", 3}});
  company.Insert("TBLKODHARICHAR", {{"TABLENAME", "TBLSTSABIT"}, {"KOD", "CLOSED"}, {"SUBE_KODU", 2}});
  // The view is queried anew on each call, so the result follows whoever is signed in at that
  // moment.
  const auto codes = [](const QString& view) {
    return QueryStrings("SELECT STOK_KODU FROM " + view + " ORDER BY 1");
  };

  EXPECT_THAT(codes("STSABIT"), ElementsAre("CLOSED", "COMMON", "EVERYONE", "OWN", "SISTER"));
  company.SignIn("ADMIN", 2);
  // CLOSED is barred for branch 2 by its TBLKODHARICHAR row, and SISTER belongs to branch 3.
  // FOREIGN, of company 2, was missing from the first list already.
  EXPECT_THAT(codes("STSABIT"), ElementsAre("COMMON", "EVERYONE", "OWN"));
  EXPECT_EQ(codes("STSABITEK"), codes("STSABIT"));
  EXPECT_FALSE(FindStockCard("SISTER"));
}

TEST_F(StockCardRecord, ConvertsBetweenItsUnits) {
  AddStock(company, "A", {{"OLCU_BR2", "KOLI"}, {"PAYDA_1", 12}});

  const StockUnit box = FindStockCard("A")->units[1];

  // One box holds 12 main units: 2 boxes are 24, and 36 units are 3 boxes.
  EXPECT_EQ(box.ToMainUnit(2), 24);
  EXPECT_EQ(box.FromMainUnit(36), 3);
}

}  // namespace
