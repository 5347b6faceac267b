#include <QTemporaryDir>

#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

// 10 at 5 carried over into 2024, 4 at 6 in and 3 at 8 out within it.
class StockReports : public CompanyTest {
 protected:
  StockReports() {
    AddWarehouse(company, 1);
    AddStock(company, "A");
    AddReceipt(company, "A", 1, 10, {{"STHAR_NF", 5}, {"STHAR_HTUR", "A"}, {"STHAR_TARIH", "2023-12-20"}});
    AddReceipt(company, "A", 1, 4, {{"STHAR_NF", 6}, {"STHAR_TARIH", "2024-02-01"}});
    AddIssue(company, "A", 1, 3, {{"STHAR_NF", 8}, {"STHAR_TARIH", "2024-03-01"}});
  }

  static inline const std::vector<ScreenDriver::Entry> k2024 = {{"tarih__1", "01.01.2024"},
                                                                {"tarih__2", "31.12.2024"}};
};

}  // namespace

TEST_F(StockReports, DateRangeSummaryCarriesOverAndCloses) {
  std::vector<ScreenDriver::Entry> entries = k2024;
  entries.push_back({"tutar_yazsin", true});
  EXPECT_THAT(ReportRows(Open(186), entries), Contains("A|Stok A|AD|10|50|4|24|3|24|11|50"));
  EXPECT_THAT(ReportRows(Open(186), k2024), Contains("A|Stok A|AD|10|4|3|11"));
}
