#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;

constexpr int kBranchBalances = 228;

// A is held in the head office (10), in branch 2 (4) and in branch 4 (3); B came and went in branch 2; C
// moved only the year before; D never moved. A sells at 5.
class BranchBalanceList : public CompanyTest {
 protected:
  BranchBalanceList() {
    AddWarehouse(company, 1);
    for (const int branch : {2, 4}) AddWarehouse(company, 10 + branch, {{"SUBE_KODU", branch}});
    AddStock(company, "A", {{"SATIS_FIAT1", 5}});
    for (const char* code : {"B", "C", "D"}) AddStock(company, code);
    AddReceipt(company, "A", 1, 10, {{"STHAR_TARIH", "2026-02-01"}});
    AddReceipt(company, "A", 12, 4, {{"SUBE_KODU", 2}, {"STHAR_TARIH", "2026-02-01"}});
    AddReceipt(company, "A", 14, 3, {{"SUBE_KODU", 4}, {"STHAR_TARIH", "2026-02-01"}});
    AddReceipt(company, "B", 12, 2, {{"SUBE_KODU", 2}, {"STHAR_TARIH", "2026-02-01"}});
    AddIssue(company, "B", 12, 2, {{"SUBE_KODU", 2}, {"STHAR_TARIH", "2026-02-02"}});
    AddReceipt(company, "C", 1, 6, {{"STHAR_TARIH", "2025-06-01"}});
  }

  std::vector<std::string> Rows(const std::vector<ScreenDriver::Entry>& entries = {}) {
    std::vector<ScreenDriver::Entry> all{
        {"tarih__1", "01.03.2026"}, {"tarih__2", "31.12.2026"}, {"Sube__1", 2}, {"Sube__2", 5}};
    all.insert(all.end(), entries.begin(), entries.end());
    return ReportRows(Open(kBranchBalances), all);
  }
};

TEST_F(BranchBalanceList, ShowsTheHeadOfficeAndTheBranchesThatMoved) {
  const std::vector<std::string> rows = Rows();
  EXPECT_EQ(rows.front(), "Stok Kodu|Stok Adı|Birim|Merkez|Şube 2|Şube 4|Toplam Bakiye|Fiyat|Toplam Tutar");
  EXPECT_THAT(rows, Contains("A|Stok A|AD|10|4|3|17|5|85"));
  EXPECT_THAT(rows, Contains("B|Stok B|AD|0|0|0|0|0|0"));
  // C's movement lies before the start's year: it is a stock without movements here.
  EXPECT_THAT(rows, Contains(StartsWith("C|")));
  EXPECT_EQ(rows.back(), "Toplam|||10|4|3|17|5|85");
}

TEST_F(BranchBalanceList, LeavesOutZeroBalancesAndUnmovedStocksWhenAsked) {
  const std::vector<std::string> rows = Rows({{"sifirBakiye", false}, {"hrkGormemisStok", false}});
  EXPECT_THAT(rows, Contains(StartsWith("A|")));
  for (const char* left_out : {"B|", "C|", "D|"}) EXPECT_THAT(rows, Not(Contains(StartsWith(left_out))));
  // The zero-balance box does not decide about a stock without movements.
  EXPECT_THAT(Rows({{"sifirBakiye", false}}), Contains(StartsWith("D|")));
}

// Sums by the order's groups bring their own totals, and the report's total line stands aside.
TEST_F(BranchBalanceList, LeavesItsTotalLineToTheSumsOfTheOrder) {
  ScreenDriver screen = Open(kBranchBalances);
  OrderBy(screen, "STOK_KODU", {.subtotal = true});
  const std::vector<std::string> rows = ReportRows(
      screen, {{"tarih__1", "01.03.2026"}, {"tarih__2", "31.12.2026"}, {"Sube__1", 2}, {"Sube__2", 5}});
  EXPECT_THAT(rows, Not(Contains("Toplam|||10|4|3|17|5|85"))) << testing::PrintToString(rows);
}

}  // namespace
