/*
 * Fills five valuation-like movements of stock E, runs the cancel screen for March 2027 and reads
 * back the rows that are left. Only the note, the date and the voucher number differ in a way that
 * matters, so each surviving row shows one condition that spares it.
 */
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

constexpr int kInflationCancel = 201;

class InflationCancel : public CompanyTest {
 protected:
  InflationCancel() {
    company.Set("TBLMUHAPRM", {{"DOVIZLI_MUHASEBE", "F"}});  // the company keeps a currency of adjustment
    AddWarehouse(company, 1);
    AddStock(company, "E");
    // Without a number the QVariant is null, so FISNO is stored as NULL and the query below shows
    // it as "-".
    const auto valuation = [](const char* date, const char* note, const QVariant& number = {}) {
      return Cells{{"STHAR_TARIH", date}, {"STHAR_HTUR", "E"}, {"STHAR_ACIKLAMA", note}, {"FISNO", number}};
    };
    AddReceipt(company, "E", 1, 0, valuation("2027-03-01", "DEGERLEME"));
    AddIssue(company, "E", 1, 0, valuation("2027-03-01", "IADE DEGERLEME"));
    AddReceipt(company, "E", 1, 0, valuation("2027-03-01", "DEGERLEME", "F-1"));
    AddReceipt(company, "E", 1, 0, valuation("2027-03-02", "FIYAT FARKI"));
    AddReceipt(company, "E", 1, 0, valuation("2027-04-01", "DEGERLEME"));
  }
};

// Both March rows without a voucher number go, the return's note included. F-1 stays for its
// number, FIYAT FARKI for its note and the last row for its April date.
TEST_F(InflationCancel, RemovesTheValuationRowsOfTheMonthAlone) {
  auto screen = Open(kInflationCancel);
  screen.Fill({{"AyKodu", 3}, {"YilKodu", 2027}});
  screen.Click("RaporBtn1");
  EXPECT_THAT(messages, Showed(kStock, 2029));
  EXPECT_THAT(company.Rows("SELECT STHAR_ACIKLAMA, ISNULL(FISNO, '-') FROM STHAR ORDER BY INCKEYNO"),
              testing::ElementsAre("DEGERLEME|F-1", "FIYAT FARKI|-", "DEGERLEME|-"));
}

}  // namespace
