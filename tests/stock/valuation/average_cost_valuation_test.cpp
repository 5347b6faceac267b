/*
 * Checks the average cost valuation of stock by running the report over posted receipts, issues
 * and a price difference. The constructor posts the movements, and each test reads the same ones
 * through another date range. What lies before the start date must move into the opening columns
 * while the closing balance stays the same.
 */
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::IsSupersetOf;

constexpr int kAverageCostValuation = 202;

// B comes in twice in March and goes out twice; C comes in once and has its value lowered by a price
// difference.
class AverageCostValuation : public CompanyTest {
 protected:
  AverageCostValuation() {
    AddWarehouse(company, 1);
    AddStock(company, "B");
    AddStock(company, "C");
    const auto on = [](const char* date, double price, double cost = 0, const char* kind = "J") {
      return Cells{{"STHAR_TARIH", date},
                   {"STHAR_NF", price},
                   {"STHAR_BF", price},
                   {"STHAR_IAF", cost},
                   {"STHAR_HTUR", kind}};
    };
    AddReceipt(company, "B", 1, 10, on("2027-03-01", 5));
    AddReceipt(company, "B", 1, 5, on("2027-03-11", 8));
    AddIssue(company, "B", 1, 6, on("2027-03-21", 10, 6));
    AddIssue(company, "B", 1, 6, on("2027-03-31", 10, 6));
    AddReceipt(company, "B", 1, 100, on("2026-12-31", 1));  // of the year before: not read
    AddReceipt(company, "C", 1, 10, on("2027-03-05", 10));
    AddReceipt(company, "C", 1, 0, on("2027-03-06", -9, 0, "E"));
  }
};

TEST_F(AverageCostValuation, ValuesWhatRemainsAndLowersItByANegativePriceDifference) {
  const std::vector<std::string> rows =
      ReportRows(Open(kAverageCostValuation), {{"tarih__1", "01.03.2027"}, {"tarih__2", "31.03.2027"}});
  // B receives 10 x 5 + 5 x 8 = 90 for 15, an average of 6; the 12 issued cost 72 and sold for
  // 120, leaving 3 worth 18. C's row without a quantity takes 9 off the value alone, 100 to 91.
  EXPECT_THAT(rows, IsSupersetOf({"B|Stok B|0|0|15|90|15|90|0|0|0|15|90|12|72|120|3|18",
                                  "C|Stok C|0|0|10|100|10|100|0|0|-9|10|91|0|0|0|10|91",
                                  "||0|0|25|190|25|190|0|0|-9|25|181|12|72|120|13|109"}));
}

TEST_F(AverageCostValuation, CarriesOverWhatMovedBeforeTheStartDate) {
  const std::vector<std::string> rows =
      ReportRows(Open(kAverageCostValuation), {{"tarih__1", "15.03.2027"}, {"tarih__2", "31.03.2027"}});
  // Both March receipts now open the period as 15 worth 90. Were the 100 of December 2026 read,
  // the opening quantity would be 115.
  EXPECT_THAT(rows, testing::Contains("B|Stok B|15|90|0|0|15|90|0|0|0|15|90|12|72|120|3|18"));
}

}  // namespace
