#include "tests/support/company_test.h"
#include "tests/support/messages.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kInflationValuation = 200;

// The currency of adjustment 2 is an index that rose from 200 at the end of February to 206 at the end of
// March. E came in 10 at 5.00 in January and 4 went out at 9.00 in February at a cost of 5.00.
class InflationValuation : public CompanyTest {
 protected:
  InflationValuation() {
    company.Set("TBLMUHAPRM", {{"DOVIZLI_MUHASEBE", "F"}});
    company.Set("TBLPARAM", {{"FIRMA_DOV_TIPI", 2}});
    company.Insert("YTLDOVIZ", {{"SIRA", 2}, {"TARIH", "2027-02-28"}, {"DOV_ALIS", 200}});
    company.Insert("YTLDOVIZ", {{"SIRA", 2}, {"TARIH", "2027-03-31"}, {"DOV_ALIS", 206}});
    AddWarehouse(company, 1);
    AddStock(company, "E");
    AddReceipt(company, "E", 1, 10, {{"STHAR_TARIH", "2027-01-10"}, {"FIRMA_DOVTUT", 5}});
    AddIssue(company, "E", 1, 4,
             {{"STHAR_TARIH", "2027-02-20"}, {"STHAR_NF", 9}, {"FIRMA_DOVTUT", 9}, {"FIRMA_DOVMAL", 5}});
  }

  void Run() {
    auto screen = Open(kInflationValuation);
    screen.Fill({{"AyKodu__1", 1}, {"AyKodu__2", 3}, {"YilKodu", 2027}});
    screen.Click("RaporBtn1");
  }
};

TEST_F(InflationValuation, ValuesTheQuartersStockByTheLastMonthsInflation) {
  Run();
  EXPECT_THAT(messages, Showed(kStock, 1904));
  EXPECT_THAT(
      company.Rows("SELECT STHAR_GCKOD, STHAR_TARIH, ROUND(FIRMA_DOVTUT, 4), ROUND(FIRMA_DOVMAL, 4) FROM "
                   "STHAR WHERE STHAR_ACIKLAMA = 'DEGERLEME' ORDER BY STHAR_GCKOD DESC"),
      ElementsAre("G|2027-03-01|1.5|0", "C|2027-03-01|1.08|0.6"));

  // Again only after the question; the cancel of the month takes both rows away.
  messages.No();
  Run();
  EXPECT_THAT(messages, Showed(kStock, 1903));
  EXPECT_EQ(company.Count("STHAR", "STHAR_ACIKLAMA = 'DEGERLEME'"), 2);
  auto cancel = Open(201);
  cancel.Fill({{"AyKodu", 3}, {"YilKodu", 2027}});
  cancel.Click("RaporBtn1");
  EXPECT_EQ(company.Count("STHAR", "STHAR_ACIKLAMA = 'DEGERLEME'"), 0);
}

// Under inflation accounting the last month's movements of a term are first brought back to their cash price
// by the month's interest rate (currency 3, 3% a month): 10.60 on 60 days is 10.00, and a term within the
// company's minimum of days is left as it was.
TEST_F(InflationValuation, TheLastMonthsTermsAreDiscountedByTheInterestRate) {
  company.Set(
      "TBLMUHAPRM",
      {{"DOVIZLI_MUHASEBE", "E"}, {"YEDEK8", "H"}, {"AYLIKYILLIK", "A"}, {"ORANDOVTIP", 3}, {"MINGUN", 10}});
  company.Insert("YTLDOVIZ", {{"SIRA", 3}, {"TARIH", "2027-03-31"}, {"DOV_ALIS", 3}});
  AddReceipt(company, "E", 1, 1,
             {{"STHAR_TARIH", "2027-03-10"}, {"FIRMA_DOVTUT", 10.6}, {"STHAR_ODEGUN", 60}});
  AddReceipt(company, "E", 1, 1,
             {{"STHAR_TARIH", "2027-03-11"}, {"FIRMA_DOVTUT", 10.6}, {"STHAR_ODEGUN", 10}});
  Run();
  EXPECT_THAT(company.Rows("SELECT ROUND(FIRMA_DOVTUT, 4) FROM STHAR WHERE STHAR_TARIH >= '2027-03-10' AND "
                           "STHAR_TARIH <= '2027-03-11' ORDER BY STHAR_TARIH"),
              ElementsAre("10", "10.6"));
}

// A company whose year starts in October values October to January across the new year.
TEST_F(InflationValuation, ValuesAPeriodAcrossTheNewYear) {
  company.Set("TBLMUHAPRM", {{"BASAY", 10}});
  company.Insert("YTLDOVIZ", {{"SIRA", 2}, {"TARIH", "2026-12-31"}, {"DOV_ALIS", 200}});
  company.Insert("YTLDOVIZ", {{"SIRA", 2}, {"TARIH", "2027-01-31"}, {"DOV_ALIS", 210}});
  AddStock(company, "F");
  AddReceipt(company, "F", 1, 10, {{"STHAR_TARIH", "2026-11-05"}, {"FIRMA_DOVTUT", 5}});
  auto screen = Open(kInflationValuation);
  EXPECT_EQ(screen.Text("AyKodu__1"), "10");
  screen.Fill({{"AyKodu__2", 1}, {"YilKodu", 2027}});
  screen.Click("RaporBtn1");
  EXPECT_THAT(messages, Showed(kStock, 1904));
  EXPECT_THAT(company.Rows("SELECT STHAR_GCKOD, STHAR_TARIH, ROUND(FIRMA_DOVTUT, 4) FROM STHAR "
                           "WHERE STHAR_ACIKLAMA = 'DEGERLEME' AND STOK_KODU = 'F'"),
              ElementsAre("G|2027-01-01|2.5"));
}

// A run that fails part-way keeps nothing of itself, and says why.
TEST_F(InflationValuation, ARunThatFailsKeepsNoneOfItsRows) {
  messages.AllowErrors();
  company.FailSql("INSERT INTO STHAR", 2);
  Run();
  EXPECT_EQ(company.Count("STHAR", "STHAR_ACIKLAMA = 'DEGERLEME'"), 0);
  EXPECT_THAT(messages, testing::Not(Showed(kStock, 1904)));
  EXPECT_FALSE(messages.Empty());
}

}  // namespace
