/*
 * Checks two sales reports on the same movements of March 2026: one shows a stock's last two days
 * of sales, the other splits its sales by branch. The fixture books the movements in
 * branch-neutral form, and the branch tests add a sale of branch 2. Those tests also set the head
 * office and the branch list in GV() before they open the report, and variants are likewise turned
 * on first. The rows are compared as text, with cells parted by bars.
 */
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;

constexpr int kSalesStatistics = 317;
constexpr int kBranchSales = 332;

// Pads the day to two digits, so 2 gives 2026-03-02.
QString Day(int day) { return QString("2026-03-%1").arg(day, 2, 10, QChar('0')); }

// A came in on the 2nd and was sold on the 5th and, twice, on the 9th; B only went out to production.
class SalesReports : public CompanyTest {
 protected:
  SalesReports() {
    AddWarehouse(company, 1);
    AddStock(company, "A");
    AddStock(company, "B");
    AddReceipt(company, "A", 1, 20, {{"STHAR_TARIH", Day(2)}, {"STHAR_NF", 4}});
    AddIssue(company, "A", 1, 3, {{"STHAR_TARIH", Day(5)}, {"STHAR_HTUR", "J"}, {"STHAR_NF", 10}});
    AddIssue(company, "A", 1, 2, {{"STHAR_TARIH", Day(9)}, {"STHAR_HTUR", "J"}, {"STHAR_NF", 10}});
    // Falls on the same day as the sale above, so the two must add up to 6 for the 9th. Its net
    // price of 11 and gross price of 12 differ, which lets a test tell which of them was used.
    AddIssue(company, "A", 1, 4,
             {{"STHAR_TARIH", Day(9)}, {"STHAR_HTUR", "I"}, {"STHAR_NF", 11}, {"STHAR_BF", 12}});
    AddReceipt(company, "B", 1, 5, {{"STHAR_TARIH", Day(2)}});
    // Takes B's whole 5 out again under kind C, so B has movements in the range but no sale.
    AddIssue(company, "B", 1, 5, {{"STHAR_TARIH", Day(3)}, {"STHAR_HTUR", "C"}});
  }
};

TEST_F(SalesReports, ListTheLastAndThePreviousDayOfSalesOfWhatWasSold) {
  const std::vector<std::string> rows =
      ReportRows(Open(kSalesStatistics), {{"Tarih__1", "01.03.2026"}, {"Tarih__2", "31.03.2026"}});
  // 20 came in and 3 + 2 + 4 = 9 were sold, which leaves 11. The last day of sales is the 9th with
  // 2 + 4 = 6, the one before it the 5th with 3.
  EXPECT_THAT(rows, Contains("A|Stok A|20|9|11|02.03.2026|09.03.2026|6|05.03.2026|3|9"));
  EXPECT_THAT(rows, Not(Contains(StartsWith("B|")))) << "only sales of the kinds H to K count";
  // The 20 received is A's alone: the 5 that B received stay out of the total, as B has no line.
  // The dates are left blank.
  EXPECT_EQ(rows.back(), "||20|9|11|||6||3|9");
}

TEST_F(SalesReports, SplitEachStocksSalesByBranch) {
  GV().MerkezKodu = 1;
  GV().SubelerListesi = {2};
  // SUBE_KODU puts this sale under branch 2 although it leaves from warehouse 1, so the split
  // follows the movement's branch and not the warehouse.
  AddIssue(company, "A", 1, 1,
           {{"STHAR_TARIH", Day(9)}, {"STHAR_HTUR", "J"}, {"STHAR_NF", 10}, {"SUBE_KODU", 2}});
  const std::vector<std::string> rows = ReportRows(Open(kBranchSales), {{"Tar__1", "01.03.2026"},
                                                                        {"Tar__2", "31.03.2026"},
                                                                        {"Sube__1", 1},
                                                                        {"Sube__2", 2},
                                                                        {"HarGorCB", true}});
  // 9 of the head office and 1 of branch 2; net 3 x 10 + 2 x 10 + 4 x 11, and 10.
  EXPECT_THAT(rows, Contains("A|Stok A||||||||10|104|9|94|1|10"));
  EXPECT_THAT(rows, Not(Contains(StartsWith("B|"))));
  EXPECT_EQ(rows.back(), "|||||||||10|104|9|94|1|10");
  // Without the box an unsold stock is listed with nothing.
  EXPECT_THAT(ReportRows(Open(kBranchSales), {{"Tar__1", "01.03.2026"},
                                              {"Tar__2", "31.03.2026"},
                                              {"Sube__1", 1},
                                              {"Sube__2", 2},
                                              {"FiyatTip", "Brüt"}}),
              testing::AllOf(Contains("A|Stok A||||||||10|108|9|98|1|10"), Contains("B|Stok B||||||||0|0")));
  // A date that is no date keeps the focus.
  ScreenDriver screen = Open(kBranchSales);
  EXPECT_EQ(screen.Form().windowTitle(), "Merkez/Şube Satış Analizi Raporu");
  // Fill returns false when the edit refuses the value, here an empty date.
  EXPECT_FALSE(screen.Fill("Tar__2", ""));
  EXPECT_EQ(screen.Focused(), "Tar__2");
  // A branch edit left empty says why it keeps the focus.
  ASSERT_TRUE(screen.Fill("Tar__2", "31.03.2026"));
  // The refusal of the empty branch shows an error message, so errors are allowed before the edit
  // is filled.
  messages.AllowErrors();
  EXPECT_FALSE(screen.Fill("Sube__1", ""));
  EXPECT_EQ(screen.Focused(), "Sube__1");
  EXPECT_THAT(messages, ShowedText(GetMessageText(-97991)));
}

// Sums by the order's groups carry each branch's quantity and amount under its own columns.
TEST_F(SalesReports, SumTheBranchesUnderTheirColumnsInTheOrdersGroups) {
  GV().MerkezKodu = 1;
  GV().SubelerListesi = {2};
  AddIssue(company, "A", 1, 1,
           {{"STHAR_TARIH", Day(9)}, {"STHAR_HTUR", "J"}, {"STHAR_NF", 10}, {"SUBE_KODU", 2}});
  ScreenDriver screen = Open(kBranchSales);
  // The order is set on this very screen, which then goes to ReportRows; a newly opened one would
  // not have it.
  OrderBy(screen, "STOK_KODU", {.subtotal = true});
  const std::vector<std::string> rows = ReportRows(screen, {{"Tar__1", "01.03.2026"},
                                                            {"Tar__2", "31.03.2026"},
                                                            {"Sube__1", 1},
                                                            {"Sube__2", 2},
                                                            {"HarGorCB", true}});
  EXPECT_THAT(rows, Contains("A|Stok A||||||||10|104|9|94|1|10"));
  // Stops the test here if rows are missing, since the index size() - 2 below would wrap around on
  // a shorter list.
  ASSERT_GE(rows.size(), 3u);
  EXPECT_THAT(rows.back(), testing::EndsWith("|10|104|9|94|1|10")) << testing::PrintToString(rows);
  // A is the one stock sold, so its group's sum and the grand total below it carry the same
  // figures.
  EXPECT_THAT(rows[rows.size() - 2], testing::EndsWith("|10|104|9|94|1|10")) << testing::PrintToString(rows);
}

// With variants the stock view has a row for each warehouse; a stock is still listed, and summed, once.
TEST_F(SalesReports, ListEachStockOnceWhateverItsWarehouses) {
  TurnOnVariants(company);
  AddWarehouse(company, 2);
  // A second warehouse with a movement of A gives the stock view two rows for A, the case that
  // could list it twice.
  AddReceipt(company, "A", 2, 1, {{"STHAR_TARIH", Day(2)}});
  const std::vector<std::string> rows =
      ReportRows(Open(kBranchSales),
                 {{"Tar__1", "01.03.2026"}, {"Tar__2", "31.03.2026"}, {"Sube__1", 1}, {"Sube__2", 1}});
  EXPECT_THAT(rows, Contains(StartsWith("A|Stok A|")));
  EXPECT_EQ(
      std::count_if(rows.begin(), rows.end(), [](const std::string& row) { return row.starts_with("A|"); }),
      1);
  // The sums stay at A's 9 sold for 3 x 10 + 2 x 10 + 4 x 11 = 94; counted once for each warehouse
  // they would be 18 and 188.
  EXPECT_THAT(rows.back(), StartsWith("|||||||||||9|94"));
}

}  // namespace
