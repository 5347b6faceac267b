#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"
#include "tests/support/waybills.h"

namespace {

using testing::ElementsAre;

constexpr int kWarningList = 211;

// Card levels: A minimum 10, B minimum 5, C none but its usage row says 20, D minimum 6 with a usage row for
// another warehouse only; E maximum 3; F no levels at all. Open sales orders of A: 2.
class StockWarningList : public CompanyTest {
 protected:
  StockWarningList() {
    AddWarehouse(company, 1);
    AddStock(company, "A", {{"ASGARI_STOK", 10}, {"AZAMI_STOK", 100}});
    AddStock(company, "B", {{"ASGARI_STOK", 5}, {"AZAMI_STOK", 100}});
    AddStock(company, "C", {{"AZAMI_STOK", 100}});
    AddStock(company, "D", {{"ASGARI_STOK", 6}, {"AZAMI_STOK", 100}});
    AddStock(company, "E", {{"AZAMI_STOK", 3}});
    AddStock(company, "F");
    for (const auto& [code, quantity] : {std::pair{"A", 4}, {"B", 5}, {"C", 8}, {"D", 5}, {"E", 9}, {"F", 1}})
      AddReceipt(company, code, 1, quantity, {{"STHAR_NF", 2.5}});
    const auto usage = [this](const char* code, int warehouse, double minimum) {
      company.Insert(
          "TBLSTOKMADABC",
          {{"STOK_KODU", code}, {"SUBE_KODU", 1}, {"DEPO_KODU", warehouse}, {"ASGARI_STOK", minimum}});
    };
    usage("C", 0, 20);
    usage("D", 2, 50);
    // An open purchase order of 2 for A, counted from the order line: the summary row stores no order total.
    AddOrderLine(company, "SAS1", "S01", 1, "A", 2, 0, {{"STHAR_GCKOD", "G"}, {"STHAR_FTIRSIP", "7"}});
  }

  std::vector<std::string> Rows(const std::vector<ScreenDriver::Entry>& entries = {}) {
    return ReportRows(Open(kWarningList), entries);
  }
};

TEST_F(StockWarningList, ListsTheShortagesAgainstTheUsageRowOrTheCard) {
  EXPECT_THAT(Rows(), ElementsAre("Stok Kodu|Stok Adı|Birim|Asgari Stok|Bakiye|Eksik|Açık Satış Siparişi|"
                                  "Son Giriş Net Fiyatı|Eksik Tutarı",
                                  "A|Stok A|AD|10|4|6|2|2,5|15", "C|Stok C|AD|20|8|12|0|2,5|30",
                                  "D|Stok D|AD|6|5|1|0|2,5|2,5", "|||36|17|19|2||47,5"));
}

// What a stock received without a variant is weighed against its level on a row of its own.
TEST_F(StockWarningList, WithVariantsWhatMovedWithoutOneIsWeighedOnItsOwnRow) {
  TurnOnVariants(company);
  AddVariantCode(company, "V1", "A", {});
  AddReceipt(company, "A", 1, 3, {{"STHAR_NF", 2.5}, {"YAPKOD", "V1"}});
  AddOrderLine(company, "SAS1", "S01", 2, "A", 5, 0,
               {{"STHAR_GCKOD", "G"}, {"STHAR_FTIRSIP", "7"}, {"YAPKOD", "V1"}});
  const std::vector<std::string> rows = Rows();
  // The order of 5 for V1 is V1's alone.
  EXPECT_THAT(rows, testing::IsSupersetOf(
                        {"A|Stok A|||AD|10|4|6|2|2,5|15", "A|Stok A|V1|Kod V1|AD|10|3|7|5|2,5|17,5"}))
      << testing::PrintToString(rows);
}

// C's usage row has no maximum, and outweighs the card's 100.
TEST_F(StockWarningList, ListsTheExcessesAboveTheMaximum) {
  EXPECT_THAT(Rows({{"stokmiktari", "Fazla"}}),
              ElementsAre(testing::StartsWith("Stok Kodu|Stok Adı|Birim|Azami Stok|Bakiye|Fazla|"),
                          "C|Stok C|AD|0|8|8|0|2,5|20", "E|Stok E|AD|3|9|6|0|2,5|15",
                          "F|Stok F|AD|0|1|1|0|2,5|2,5", "|||3|18|15|0||37,5"));
}

// With the branches included each branch's row shows the open orders of its own branch, and the total counts
// each once: A's order of 2 stands in branch 1, none in branch 2.
TEST_F(StockWarningList, EachBranchRowShowsItsOwnOpenOrders) {
  AddWarehouse(company, 12, {{"SUBE_KODU", 2}});
  AddReceipt(company, "A", 12, 3, {{"SUBE_KODU", 2}, {"STHAR_NF", 2.5}});
  const std::vector<std::string> rows = Rows({{"subeler", true}});
  EXPECT_THAT(rows, testing::Contains("A|Stok A|AD|10|4|6|2|2,5|15"));
  EXPECT_THAT(rows, testing::Contains("A|Stok A|AD|10|3|7|0|2,5|17,5"));
  EXPECT_THAT(rows.back(), testing::EndsWith("|2||65"));
}

}  // namespace

namespace {

using DemoWarningList = DemoTest;

TEST_F(DemoWarningList, MeasuresThePackagingAgainstItsUsageRows) {
  const std::vector<std::string> rows = ReportRows(Open(kWarningList));
  EXPECT_THAT(rows, testing::Contains(testing::StartsWith("AMB-001|")));
  for (const std::string& row : rows)
    if (row.starts_with("AMB-001|")) EXPECT_THAT(row, testing::HasSubstr("|PK|5000|156|4844|"));
}

}  // namespace
