/*
 * Runs the general summary over three movements and checks its lines: a month, quantity and amount
 * in, then quantity and amount out. The fixture books the movements, and a test may then narrow
 * the kinds or set a company parameter before it reads the rows.
 */
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr int kGeneralSummary = 190;

// A carry-over of 10 at 2 in January, an invoiced issue of 4 at 5 (cost 3) and a cost row of 7 in March.
class GeneralSummary : public CompanyTest {
 protected:
  GeneralSummary() {
    AddWarehouse(company, 1);
    AddStock(company, "A");
    AddReceipt(company, "A", 1, 10, {{"STHAR_HTUR", "A"}, {"STHAR_TARIH", "2026-01-02"}, {"STHAR_NF", 2}});
    AddIssue(company, "A", 1, 4,
             {{"STHAR_HTUR", "I"}, {"STHAR_TARIH", "2026-03-05"}, {"STHAR_NF", 5}, {"STHAR_IAF", 3}});
    AddReceipt(company, "A", 1, 0, {{"STHAR_HTUR", "E"}, {"STHAR_TARIH", "2026-03-20"}, {"STHAR_NF", 7}});
  }
};

TEST_F(GeneralSummary, SumsEveryMonthAndAddsTheCostRowsToWhatCameIn) {
  const std::vector<std::string> rows = ReportRows(Open(kGeneralSummary));
  EXPECT_THAT(rows, Contains("Ocak|10|20|0|0"));
  EXPECT_THAT(rows, Contains("Mart|0|7|4|20"));
  EXPECT_THAT(rows, Contains("Şubat|0|0|0|0"));
  // Amount in: 10 x 2 carried over + 7 of the cost row = 27.
  EXPECT_EQ(rows.back(), "Toplam|10|27|4|20");
}

TEST_F(GeneralSummary, LeavesTheCostsOutOfARangeWithoutThem) {
  const std::vector<std::string> rows = ReportRows(Open(kGeneralSummary), {{"Tip__1", "F"}, {"Tip__2", "M"}});
  EXPECT_THAT(rows, Contains("Mart|0|0|4|20"));
  EXPECT_EQ(rows.back(), "Toplam|0|0|4|20");
}

TEST_F(GeneralSummary, ValuesAnInvoicedIssueAtItsCostUnderSpecialCosting) {
  // The 4 issued now count at their STHAR_IAF of 3, 12 instead of 20.
  company.Set("TBLSTOKPARAM", {{"OZEL_MALIYET", "E"}});
  EXPECT_THAT(ReportRows(Open(kGeneralSummary)), Contains("Mart|0|7|4|12"));
}

}  // namespace
