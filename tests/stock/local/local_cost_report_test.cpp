/*
 * Checks how the local cost report values one stock warehouse by warehouse between 1 March and 31
 * December 2025. Rows fills in the same period and warehouse range for each test and takes the
 * cost type as an argument, so the tests differ only in that type and in a few choices. One test
 * drives the screen by hand instead, because there no report may start.
 */
#include "reporting/prequery/pre_query_form.h"
#include "tests/support/company_test.h"
#include "tests/support/messages.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

constexpr int kLocalCosts = 274;
constexpr int kFifo = 2;
constexpr int kPurchasePrice = 6;
constexpr int kBalanceAmount = 17;

// Stock A, bought at 10: 10 came into warehouse 1 before March, then 4 at 12 on 30 days and out 6 at 20 on
// 60 days; 5 came into warehouse 2 at 8. Warehouse 3 saw nothing.
class LocalCostReport : public CompanyTest {
 protected:
  LocalCostReport() {
    for (const int warehouse : {1, 2, 3}) AddWarehouse(company, warehouse);
    AddStock(company, "A", {{"ALIS_FIAT1", 10}});
    AddReceipt(company, "A", 1, 10, {{"STHAR_NF", 10}, {"STHAR_TARIH", "2025-01-10"}});
    AddReceipt(company, "A", 1, 4,
               {{"STHAR_NF", 12}, {"STHAR_HTUR", "I"}, {"STHAR_ODEGUN", 30}, {"STHAR_TARIH", "2025-03-01"}});
    AddIssue(company, "A", 1, 6,
             {{"STHAR_NF", 20}, {"STHAR_HTUR", "J"}, {"STHAR_ODEGUN", 60}, {"STHAR_TARIH", "2025-04-01"}});
    AddReceipt(company, "A", 2, 5, {{"STHAR_NF", 8}, {"STHAR_TARIH", "2025-05-01"}});
    // This one carries no price, so it adds 3 to the quantity and nothing to the amount. Its
    // movement type marks it as the transfer that cbDepDahil can leave out.
    AddReceipt(company, "A", 2, 3, {{"STHAR_HTUR", "B"}, {"C_YEDEK6", "D"}, {"STHAR_TARIH", "2025-05-02"}});
  }

  std::vector<std::string> Rows(int cost_type, std::vector<ScreenDriver::Entry> entries = {}) {
    // The list is taken by value, so the caller's stays as it was. The common entries go in front,
    // leaving the test's own choices after them.
    entries.insert(entries.begin(), {{"tarih__1", "01.03.2025"},
                                     {"tarih__2", "31.12.2025"},
                                     {"depo__1", 1},
                                     {"depo__2", 3},
                                     {"MalTipi", cost_type}});
    return ReportRows(Open(kLocalCosts), entries);
  }
};

TEST_F(LocalCostReport, ValuesEachWarehouseOfAStock) {
  // Warehouse 1 reads: opening 10 worth 100, in 4 worth 48, out 6 worth 120, net -2, balance 8,
  // then 8 at the purchase price of 10 is 80, and the 30 and 60 days. Warehouse 2 takes in 5 + 3 =
  // 8 for 40, yet its balance is valued at 80.
  EXPECT_THAT(Rows(kPurchasePrice), IsSupersetOf({"A|Stok A|1|AD|10|100|4|48|6|120|-2|8|10|80|30|60|0",
                                                  "A|Stok A|2|AD|0|0|8|40|0|0|8|8|10|80|0|0|0"}));
}

// A warehouse code that is no number starts no report, and says so where it stands.
TEST_F(LocalCostReport, AWarehouseCodeThatIsNoNumberStartsNothing) {
  auto screen = Open(kLocalCosts);
  screen.Fill({{"depo__1", 1}, {"depo__2", ""}, {"MalTipi", kPurchasePrice}});
  // ReportRows expects a finished report, so the button is pressed directly here.
  screen.Click("RaporBtn1");
  EXPECT_THAT(messages, Showed(kCommon, -93602));
  EXPECT_EQ(screen.Form<TOnSorguForm>().ActiveRaporForm(), nullptr);
  EXPECT_EQ(screen.Focused(), "depo__2");
}

TEST_F(LocalCostReport, ValuesTheBalanceByItsOwnAmounts) {
  // Here the unit cost comes from the warehouse's own amounts: 40 / 8 = 5, where the purchase
  // price would give 10.
  EXPECT_THAT(Rows(kBalanceAmount), Contains("A|Stok A|2|AD|0|0|8|40|0|0|8|8|5|40|0|0|0"));
}

TEST_F(LocalCostReport, LeavesTransfersOutOfTheAveragesOnRequest) {
  // Without the transfer the receipts are 5 for 40; with it they are 8 for the same 40, which
  // lowers the average from 8 to 5.
  EXPECT_THAT(Rows(kFifo, {{"cbDepDahil", false}}), Contains(testing::StartsWith("A|Stok A|2|AD|0|0|5|40|")));
  EXPECT_THAT(Rows(kFifo), Contains(testing::StartsWith("A|Stok A|2|AD|0|0|8|40|")));
}

TEST_F(LocalCostReport, ListsTheQuietWarehousesOnlyOnRequest) {
  EXPECT_THAT(Rows(kPurchasePrice), Not(Contains(testing::StartsWith("A|Stok A|3|"))));
  EXPECT_THAT(Rows(kPurchasePrice, {{"hrkGorStok", false}}),
              Contains(testing::StartsWith("A|Stok A|3|AD|0|0|")));
  // Warehouse 3 has no movement and hence a zero balance, so refusing zero balances drops it again
  // even when quiet warehouses are asked for.
  EXPECT_THAT(Rows(kPurchasePrice, {{"hrkGorStok", false}, {"bakiyesifir", false}}),
              Not(Contains(testing::StartsWith("A|Stok A|3|"))));
}

}  // namespace
