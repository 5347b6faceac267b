#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;

constexpr int kLastPriceReport = 162;

// A received 10 at 2 and issued 4; B issued 3 that it never received; C never moved. A's second unit is a box
// of 12, B's has no ratio.
class LastPriceReport : public CompanyTest {
 protected:
  LastPriceReport() {
    AddWarehouse(company, 1);
    AddStock(company, "A", {{"OLCU_BR2", "KOLI"}, {"PAY_1", 1}, {"PAYDA_1", 12}});
    AddStock(company, "B", {{"OLCU_BR2", "PAKET"}, {"PAY_1", 0}, {"PAYDA_1", 0}});
    AddStock(company, "C");
    AddReceipt(company, "A", 1, 10, {{"STHAR_NF", 2}, {"STHAR_BF", 2.5}});
    AddIssue(company, "A", 1, 4, {{"STHAR_NF", 3}});
    AddIssue(company, "B", 1, 3, {{"STHAR_NF", 1}});
  }
};

TEST_F(LastPriceReport, ValuesTheBalanceAtTheLastPrice) {
  const std::vector<std::string> rows = ReportRows(Open(kLastPriceReport));
  EXPECT_THAT(rows, Contains("A|Stok A|AD|2|6|12|10|20|4|12"));
  // A balance below nothing is worth nothing.
  EXPECT_THAT(rows, Contains("B|Stok B|AD|0|-3|0|0|0|3|3"));
  EXPECT_THAT(rows, Not(Contains(StartsWith("C|"))));
  EXPECT_EQ(rows.back(), "||||3|12|10|20|7|15");
}

// Over all branches the totals are every branch's and the price that of the latest receipt of any of them.
TEST_F(LastPriceReport, OverAllBranchesValuesTheTotalsAtTheLatestReceipt) {
  company.Branch(2);
  AddWarehouse(company, 12, {{"SUBE_KODU", 2}});
  AddReceipt(company, "A", 12, 5,
             {{"SUBE_KODU", 2}, {"STHAR_NF", 4}, {"STHAR_BF", 4}, {"STHAR_TARIH", "2099-01-01"}});
  const std::vector<std::string> rows = ReportRows(Open(kLastPriceReport), {{"cbSubeDahilmi", true}});
  EXPECT_THAT(rows, Contains("A|Stok A|AD|4|11|44|15|40|4|12")) << testing::PrintToString(rows);
}

TEST_F(LastPriceReport, ConvertsToTheChosenUnitAndTheGrossPrice) {
  const std::vector<std::string> rows =
      ReportRows(Open(kLastPriceReport), {{"OlcuBirimi", "2"}, {"FiatTipi", "Brüt"}});
  EXPECT_THAT(rows, Contains(StartsWith("A|Stok A|KOLI|30|0,5|")));
  // Without a ratio the quantities stay in the first unit.
  EXPECT_THAT(rows, Contains(StartsWith("B|Stok B|PAKET|0|-3|")));
}

}  // namespace
