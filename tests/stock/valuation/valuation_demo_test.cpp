/*
 * Runs the valuation report 164 and the cost of goods sold voucher 324 over the demo company and
 * checks the book shown and the ledger rows written. The voucher's range follows the current date,
 * so its helpers work out both the dates and the ledger key anew at each run. Reports are filled
 * by a thread, and their books are read only after it has finished.
 */
#include <QApplication>

#include "reporting/output/report_form.h"
#include "reporting/prequery/report_thread.h"
#include "suite/company/data_folder.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/messages.h"
#include "tests/support/reports.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

using ValuationDemo = DemoTest;

// The first run only shows the report. The second ticks mahsub as well, and that is the run whose
// four ledger rows are counted.
TEST_F(ValuationDemo, ValuesTheGoodsAtAChosenCostAndOffsetsThem) {
  auto report = Open(164);
  report.Fill({{"MalTipi", "Ağırlıklı Ortalama"}});
  report.Screenshot("free_cost_form");
  TRaporForm& form = FinishedReport(report);
  ScreenDriver(form).Screenshot("free_cost_report");
  EXPECT_THAT(BookRows(*form.RaporBook), Contains(HasSubstr("BAK-001|Baldo Pirinç 1 kg|AD|")));

  // The answer is set before the report is started, so that it is there when the run asks.
  messages.Yes();
  auto offset = Open(164);
  offset.Fill({{"MalTipi", "Ağırlıklı Ortalama"}, {"mahsub", true}});
  ScreenDriver(FinishedReport(offset)).Screenshot("free_cost_offset");
  EXPECT_EQ(company.Count("TBLMUHAGEC", "ENTEGREFKEY LIKE ' 400_12SAT.MAL.MAL'"), 4);
}

// Over the demo's year of movements, which ends on the day the demo is made.
void FillTheDemoYear(ScreenDriver& voucher) {
  const QDate start = DemoHistoryStart();
  voucher.Fill({{"BasTarih", start.toString("dd.MM.yyyy")},
                {"BitTarih", QDate::currentDate().toString("dd.MM.yyyy")}});
}

// The voucher is keyed by the month of the range's last day.
QString PostedKey() {
  // The month is padded to two digits, so March gives ' 403____SAT.MAL.MAL.'. In LIKE each
  // underscore stands for exactly one character, whatever it is.
  return QString("ENTEGREFKEY LIKE ' 4%1____SAT.MAL.MAL.'")
      .arg(QDate::currentDate().month(), 2, 10, QChar('0'));
}

TEST_F(ValuationDemo, PostsTheCostOfGoodsSold) {
  auto voucher = Open(324);
  FillTheDemoYear(voucher);
  voucher.Screenshot("cogs_voucher_form");
  voucher.Click("RaporBtn1");
  // The range moves with the day of the run, so no exact number of rows is expected.
  EXPECT_GT(company.Count("TBLMUHAGEC", PostedKey()), 0);

  // Posted straight into the ledger, the vouchers are listed.
  company.Set("TBLPARAM", {{"MUHENTEG", 1}, {"MUHCEVRIMICI", 1}});
  auto posted = Open(324);
  FillTheDemoYear(posted);
  posted.Click("RaporBtn1");
  TRaporForm* list = nullptr;
  // The screen does not hand back the list it opens, so it is looked for among the application's
  // windows. The cast gives null for windows of other types, and hidden report forms are passed
  // over.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* form = dynamic_cast<TRaporForm*>(widget); form && form->isVisible()) list = form;
  ASSERT_NE(list, nullptr);
  // Both conditions are needed before the book is read: the report says it is done and its thread
  // is gone.
  ScreenDriver(*list).WaitUntil([&] { return list->Bitti && !RaporThreadBul(list); });
  ScreenDriver(*list).Screenshot("cogs_voucher_demo_list");
  EXPECT_THAT(BookRows(*list->RaporBook), Contains(HasSubstr("|Satılan Malın Maliyeti Mahsubu|")));
}

}  // namespace
