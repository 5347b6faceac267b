/*
 * Runs the stock movements report on a small set of postings and compares its rows, as text joined
 * by bars, with quantities and values worked out by hand. The fixture's constructor posts the
 * movements before each test body, and Rows then opens the report for March 2027 with the grouping
 * asked for. The tests look at the rows by stock, at the link behind the warehouse in the header
 * and at the sums by group and unit.
 */
#include "forms/links/form_link.h"
#include "forms/links/link_factory.h"
#include "reporting/output/report_form.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

constexpr int kAverageMovements = 204;

// D is bought 10 at 5.00 in March and sells 4; E, of the same group, is bought 2 at 7.00.
class AverageCostMovements : public CompanyTest {
 protected:
  AverageCostMovements() {
    AddWarehouse(company, 1);
    AddStock(company, "D", {{"GRUP_KODU", "G1"}, {"OLCU_BR1", "AD"}});
    AddStock(company, "E", {{"GRUP_KODU", "G1"}, {"OLCU_BR1", "AD"}});
    const auto on = [](const char* date, double price, double cost = 0) {
      return Cells{{"STHAR_TARIH", date},
                   {"STHAR_NF", price},
                   {"STHAR_BF", price},
                   {"STHAR_IAF", cost},
                   {"STHAR_HTUR", "J"}};
    };
    AddReceipt(company, "D", 1, 10, on("2027-03-01", 5, 5));
    AddIssue(company, "D", 1, 4, on("2027-03-10", 9, 5));
    AddReceipt(company, "E", 1, 2, on("2027-03-02", 7, 7));
  }

  std::vector<std::string> Rows(int grouping) {
    return ReportRows(Open(kAverageMovements),
                      {{"tarih__1", "01.03.2027"}, {"tarih__2", "31.03.2027"}, {"gruplama", grouping}});
  }
};

TEST_F(AverageCostMovements, SplitsTheMovementsByKindAndValuesWhatRemains) {
  // The issue of D is valued at its cost of 5 and not at its price of 9: 50 in less 4 x 5 = 20 out
  // leaves 6 worth 30.
  EXPECT_THAT(Rows(0), testing::IsSupersetOf({"D|Stok D|0|0|10|50|0|0|0|0|0|0|4|20|0|0|0|0|0|0|6|30",
                                              "E|Stok E|0|0|2|14|0|0|0|0|0|0|0|0|0|0|0|0|0|0|2|14"}));
}

TEST_F(AverageCostMovements, TheWarehouseOfTheHeaderOpensItsCard) {
  TRaporForm& form = FinishedReport(
      Open(kAverageMovements), {{"tarih__1", "01.03.2027"}, {"tarih__2", "31.03.2027"}, {"depo_kodu", "1"}});
  EXPECT_EQ(form.LinkAt(1, 2).ToString(), TKavFormlinkFactory::GetKavLink(ActDepoKodu, {"1"}).ToString());
}

TEST_F(AverageCostMovements, SumsTheStocksOfAGroupAndUnit) {
  const std::vector<std::string> rows = Rows(1);
  // D and E share G1 and AD, so they merge: 50 + 14 = 64 came in and 30 + 14 = 44 remains.
  EXPECT_THAT(rows, testing::Contains("G1+AD||0|0|12|64|0|0|0|0|0|0|4|20|0|0|0|0|0|0|8|44"));
  EXPECT_EQ(company.Count("TMP_STORTMHR"), 0);
}

}  // namespace
