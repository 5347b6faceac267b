#include "reporting/output/report_form.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/messages.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::Contains;

constexpr int kLifo = 166;
constexpr int kFifo = 168;

// B comes in 10 at 5.00 on 1 March and 5 at 8.00 on 11 March, and goes out 6 on 21 and 31 March.
class LayerReport : public CompanyTest {
 protected:
  LayerReport() {
    AddWarehouse(company, 1);
    AddStock(company, "B");
    const auto on = [](const char* date, double price) {
      return Cells{{"STHAR_TARIH", date}, {"STHAR_NF", price}, {"STHAR_BF", price}, {"STHAR_HTUR", "J"}};
    };
    AddReceipt(company, "B", 1, 10, on("2027-03-01", 5));
    AddReceipt(company, "B", 1, 5, on("2027-03-11", 8));
    AddIssue(company, "B", 1, 6, on("2027-03-21", 10));
    AddIssue(company, "B", 1, 6, on("2027-03-31", 10));
  }

  std::vector<std::string> Rows(int program) {
    return ReportRows(Open(program),
                      {{"Tarih__1", "01.03.2027"}, {"Tarih__2", "31.03.2027"}, {"BazTarih", "31.03.2027"}});
  }
};

TEST_F(LayerReport, ListsTheLayersLeftFirstInOrLastIn) {
  const std::vector<std::string> fifo = Rows(kFifo);
  EXPECT_THAT(fifo, Contains("|||11.03.2027|3|8|24|20"));
  EXPECT_THAT(fifo, Contains("Stok Değeri|24"));
  EXPECT_THAT(fifo, Contains("Durma Günü|20"));
  const std::vector<std::string> lifo = Rows(kLifo);
  EXPECT_THAT(lifo, Contains("|||01.03.2027|3|5|15|30"));
}

// Dates and numbers are written as the user's language writes them.
TEST_F(LayerReport, WritesTheDatesAndTheAverageAgeInTheLanguage) {
  company.SetLanguage(Language::kEnglish);
  TRaporForm& form = FinishedReport(
      Open(kFifo), {{"Tarih__1", "01/03/2027"}, {"Tarih__2", "31/03/2027"}, {"BazTarih", "01/04/2027"}});
  const std::vector<std::string> rows = ShownRows(*form.RaporBook);
  EXPECT_THAT(rows, Contains("|||11/03/2027|3.00|8.0000|24.00|21"));
  EXPECT_THAT(rows, Contains("Days in Stock|21.00"));
}

}  // namespace

namespace {

// Without the view of the extra costs the report says so as it opens, before any run.
TEST_F(LayerReport, SaysAtOnceWhenTheExtraCostsCannotBeRead) {
  company.Execute("DROP VIEW STHAREKMALIYET");
  messages.AllowErrors();
  Open(kFifo);
  EXPECT_THAT(messages, Showed(kStock, 2561));
}

}  // namespace
