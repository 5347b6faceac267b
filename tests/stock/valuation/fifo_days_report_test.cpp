#include "stock/valuation/fifo_days_report.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::IsSupersetOf;

constexpr int kFifoDays = 315;

TEST(FifoLayersTest, AverageOverWhatTheLayersCover) {
  FifoLayers layers;
  layers.Add(10, 10);
  layers.Add(20, 5);
  EXPECT_EQ(layers.Take(30, 12), 18);  // (10 x 20 + 2 x 10) / 12
  EXPECT_EQ(layers.Take(40, 10), 20);  // only the 3 left are covered
  EXPECT_TRUE(layers.Empty());

  // Read in another order, the receipts are still used up oldest first.
  layers.Add(20, 5);
  layers.Add(10, 10);
  EXPECT_EQ(layers.Take(30, 12), 18);
}

// B comes in 10 on 1 March and 5 on 11 March, and goes out 6 on 21 and 31 March.
class FifoDays : public CompanyTest {
 protected:
  FifoDays() {
    AddWarehouse(company, 1);
    AddStock(company, "B");
    AddReceipt(company, "B", 1, 10, {{"STHAR_TARIH", "2027-03-01"}});
    AddReceipt(company, "B", 1, 5, {{"STHAR_TARIH", "2027-03-11"}});
    AddIssue(company, "B", 1, 6, {{"STHAR_TARIH", "2027-03-21"}});
    AddIssue(company, "B", 1, 6, {{"STHAR_TARIH", "2027-03-31"}});
    AddIssue(company, "B", 1, 1, {{"STHAR_TARIH", "2027-03-31"}, {"STHAR_FTIRSIP", "A"}});
  }
};

TEST_F(FifoDays, TellsAndStoresTheDaysOfEachIssue) {
  const std::vector<std::string> rows =
      ReportRows(Open(kFifoDays), {{"Bastar", "01.03.2027"}, {"bittar", "31.03.2027"}, {"durmagun", true}});
  EXPECT_THAT(rows, IsSupersetOf({"B|Stok B|AD|21.03.2027|6|20", "B|Stok B|AD|31.03.2027|6|27"}));
  EXPECT_EQ(rows.size(), 3u);
  EXPECT_THAT(company.Rows("SELECT CEVRIM FROM STHAR WHERE STHAR_GCKOD = 'C' ORDER BY INCKEYNO"),
              testing::ElementsAre("20", "27", "0"));
}

// With variants, what came and went without a variant is matched on the stock's row without one, and each
// variant's movements on its own row: every issue is told once.
TEST_F(FifoDays, WithVariantsEachIssueIsToldOnceOnItsOwnRow) {
  TurnOnVariants(company);
  AddVariantCode(company, "V1", "B", {});
  AddReceipt(company, "B", 1, 4, {{"STHAR_TARIH", "2027-03-05"}, {"YAPKOD", "V1"}});
  AddIssue(company, "B", 1, 2, {{"STHAR_TARIH", "2027-03-25"}, {"YAPKOD", "V1"}});
  const std::vector<std::string> rows =
      ReportRows(Open(kFifoDays), {{"Bastar", "01.03.2027"}, {"bittar", "31.03.2027"}, {"durmagun", true}});
  EXPECT_THAT(rows, testing::UnorderedElementsAre(testing::_, "B|Stok B|||AD|21.03.2027|6|20",
                                                  "B|Stok B|||AD|31.03.2027|6|27",
                                                  "B|Stok B|V1|Kod V1|AD|25.03.2027|2|20"))
      << testing::PrintToString(rows);
  EXPECT_THAT(company.Rows("SELECT CEVRIM FROM STHAR WHERE STHAR_GCKOD = 'C' ORDER BY INCKEYNO"),
              testing::ElementsAre("20", "27", "0", "20"));
}

}  // namespace
