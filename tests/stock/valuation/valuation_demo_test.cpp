#include "reporting/output/report_form.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/reports.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

using ValuationDemo = DemoTest;

TEST_F(ValuationDemo, ValuesTheGoodsAtAChosenCost) {
  auto report = Open(164);
  report.Fill({{"MalTipi", "Ağırlıklı Ortalama"}});
  report.Screenshot("free_cost_form");
  TRaporForm& form = FinishedReport(report);
  ScreenDriver(form).Screenshot("free_cost_report");
  EXPECT_THAT(BookRows(*form.RaporBook), Contains(HasSubstr("BAK-001|Baldo Pirinç 1 kg|AD|")));
}

}  // namespace
