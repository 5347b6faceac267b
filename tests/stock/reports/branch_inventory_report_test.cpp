/*
 * Runs the branch inventory report over a small company and checks its rows as text, with cells
 * parted by bars. The fixture books the stocks and receipts, then Rows opens the report for the
 * year 2026, so the tests differ in the entries they add. Each branch's quantity is valued at one
 * unit cost of the whole company.
 */
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::Contains;
using testing::Not;
using testing::StartsWith;

constexpr int kBranchInventory = 230;

// A came into the head office (10 at 4) and into branch 2 (5 at 4); B has a balance but cost nothing.
class BranchInventoryReport : public CompanyTest {
 protected:
  BranchInventoryReport() {
    AddWarehouse(company, 1);
    AddWarehouse(company, 12, {{"SUBE_KODU", 2}});
    // PAY_1 over PAYDA_1 is 1/5, so 5 AD make one KOLI.
    AddStock(company, "A", {{"OLCU_BR2", "KOLI"}, {"PAY_1", 1}, {"PAYDA_1", 5}});
    AddStock(company, "B");
    AddReceipt(company, "A", 1, 10, {{"STHAR_TARIH", "2026-02-01"}, {"STHAR_NF", 4}});
    AddReceipt(company, "A", 12, 5, {{"SUBE_KODU", 2}, {"STHAR_TARIH", "2026-02-01"}, {"STHAR_NF", 4}});
    AddReceipt(company, "B", 1, 3, {{"STHAR_TARIH", "2026-02-01"}});
  }

  std::vector<std::string> Rows(const std::vector<ScreenDriver::Entry>& entries = {}) {
    std::vector<ScreenDriver::Entry> all{{"Tarih__1", "01.01.2026"}, {"Tarih__2", "31.12.2026"}};
    all.insert(all.end(), entries.begin(), entries.end());
    return ReportRows(Open(kBranchInventory), all);
  }
};

TEST_F(BranchInventoryReport, ValuesEachBranchAtTheCompanysAverageCost) {
  const std::vector<std::string> rows = Rows();
  EXPECT_EQ(rows.front(),
            "Stok Kodu|Stok Adı|Birim|Toplam Bakiye|Birim Maliyet|Toplam Tutar|Merkez Bakiye|"
            "Merkez Tutar|2.Şube Bakiye|2.Şube Tutar");
  EXPECT_THAT(rows, Contains("A|Stok A|AD|15|4|60|10|40|5|20"));
  EXPECT_THAT(rows, Not(Contains(StartsWith("B|"))));
  // Unit costs are not summed, so that cell stays blank.
  EXPECT_EQ(rows.back(), "Toplam|||15||60|10|40|5|20");
}

TEST_F(BranchInventoryReport, ConvertsToTheSecondUnit) {
  // 15 AD / 5 = 3 KOLI, and the cost becomes 4 x 5 = 20, so the amount stays 60.
  EXPECT_THAT(Rows({{"OlcuBirimi", "2"}}), Contains("A|Stok A|KOLI|3|20|60|2|40|1|20"));
  // A unit that holds nothing of the first has no cost to convert: the stock is left out.
  company.Execute("UPDATE TBLSTSABIT SET PAY_1 = 0 WHERE STOK_KODU = 'A'");
  EXPECT_THAT(Rows({{"OlcuBirimi", "2"}}), Not(Contains(StartsWith("A|"))));
}

}  // namespace
