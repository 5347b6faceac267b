/*
 * Runs the local balance report over four stocks in two warehouses and compares its rows as text,
 * cells joined by a bar. The fixture supplies the movements, and each test changes the choices on
 * the screen or the stock definitions before asking for the rows. Since mostly subsets are
 * compared, further rows in the report do not fail a test.
 */
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

constexpr int kLocalBalances = 182;

// A has receipts of 10 in warehouse 1 and 4 in warehouse 2 and an issue of 3 from warehouse 1; B has never
// moved; C has come and gone; D has 3 and 12.
class LocalBalanceList : public CompanyTest {
 protected:
  LocalBalanceList() {
    AddWarehouse(company, 1);
    AddWarehouse(company, 2);
    for (const char* code : {"A", "B", "C", "D"}) AddStock(company, code);
    AddReceipt(company, "A", 1, 10);
    AddReceipt(company, "A", 2, 4);
    AddIssue(company, "A", 1, 3);
    AddReceipt(company, "C", 2, 5);
    AddIssue(company, "C", 2, 5);
    AddReceipt(company, "D", 1, 3);
    AddReceipt(company, "D", 2, 12);
    // This receipt of 100 lies far in the past, and the expected balance of D in warehouse 2 stays
    // 12, so it must not be counted.
    AddReceipt(company, "D", 2, 100, {{"STHAR_TARIH", "2001-01-01"}});
  }

  std::vector<std::string> Rows(const std::vector<ScreenDriver::Entry>& entries = {}) {
    return ReportRows(Open(kLocalBalances), entries);
  }
};

TEST_F(LocalBalanceList, ShowsEachWarehouseInItsColumnWithTotals) {
  // The last row totals the columns: 7 + 0 + 0 + 3 = 10 and 4 + 0 + 0 + 12 = 16.
  EXPECT_THAT(Rows(), IsSupersetOf({"Ölçü Birimi : 1", "Stok Kodu|Stok Adı|Ölçü Birimi|1.Depo|2.Depo",
                                    "|||(Depo 1)|(Depo 2)", "A|Stok A|AD|7|4", "B|Stok B|AD|0|0",
                                    "C|Stok C|AD|0|0", "D|Stok D|AD|3|12", "|||10|16"}));
}

TEST_F(LocalBalanceList, LeavesOutWhatTheChoicesExclude) {
  // The range of 5 to 10 is held against single warehouses, not the stock's total: A stays because
  // of its 7, though its total is 11, while D has 3 and 12, both outside.
  const std::vector<std::string> rows =
      Rows({{"hrkGormemisStok", false}, {"sifirBakiye", false}, {"Bakbas", 5}, {"bakson", 10}});
  EXPECT_THAT(rows, Contains("A|Stok A|AD|7|4"));
  for (const char* stock : {"B|", "C|", "D|"}) EXPECT_THAT(rows, Not(Contains(testing::StartsWith(stock))));
  // Starting at warehouse 2 removes the column of warehouse 1 altogether.
  EXPECT_THAT(Rows({{"depo__1", 2}}), Contains("A|Stok A|AD|4"));
}

// What a stock moved without a variant has a row of its own beside its variants', and the totals count it.
TEST_F(LocalBalanceList, WithVariantsWhatMovedWithoutOneHasARowAndIsTotalled) {
  TurnOnVariants(company);
  AddVariantCode(company, "V1", "A", {});
  AddReceipt(company, "A", 2, 6, {{"YAPKOD", "V1"}});
  const std::vector<std::string> rows = Rows();
  // The 6 of the variant joins the second total: 4 + 6 + 12 = 22.
  EXPECT_THAT(rows, IsSupersetOf({"A|Stok A|||AD|7|4", "A|Stok A|V1|Kod V1|AD|0|6", "|||||10|22"}))
      << testing::PrintToString(rows);
}

TEST_F(LocalBalanceList, ConvertsToTheChosenUnit) {
  // A converts by 12 / 1, so 7 and 4 become 84 and 48. D has a zero divisor, and its 3 and 12 must
  // come through unconverted.
  company.Update("TBLSTSABIT", {{"PAY_1", 12}, {"PAYDA_1", 1}}, "STOK_KODU = 'A'");
  company.Update("TBLSTSABIT", {{"PAY_1", 12}, {"PAYDA_1", 0}}, "STOK_KODU = 'D'");
  const std::vector<std::string> rows = Rows({{"OlcuBr", 1}});
  EXPECT_THAT(rows, IsSupersetOf({"A|Stok A||84|48", "D|Stok D||3|12"}));
}

TEST_F(LocalBalanceList, SaysSoWhenTheRangeHasNoWarehouse) {
  EXPECT_THAT(Rows({{"depo__1", 5}, {"depo__2", 9}}), Not(Contains(testing::StartsWith("A|"))));
}

}  // namespace
