/*
 * Drives the dialog that reads a currency, an amount and a rate and works out the local amount.
 * The fixture gives one account its own dollar rates, 29 for buying and 30 for selling, so the
 * rate on screen shows which kind was used. One test follows how the type and the date each reread
 * the rate, the other checks that cancelling leaves the caller's variables alone.
 */
#include "finance/papers/currency_reading.h"

#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

// Account C1 has rates of its own for the dollar and sells at them by choice of its card.
class CurrencyReading : public CompanyTest {
 protected:
  CurrencyReading() {
    company.Account("C1")
        .Execute("DELETE FROM TBLCASABITEK")
        .Insert("TBLCASABITEK", {{"CARI_KOD", "C1"}, {"DOVIZ_CEVRIM", 3}})
        .Insert("CARIKUR", {{"CARI_KOD", "C1"},
                            {"DOVIZ_TIPI", 1},
                            {"BASTARIH", "2027-01-01"},
                            {"BITTARIH", "2027-01-31"},
                            {"DOV_ALIS", 29},
                            {"DOV_SATIS", 30}});
  }
};

TEST_F(CurrencyReading, TheTypeTakesTheAccountsOwnKindAndTheDateTheChosenOne) {
  int currency = 0;
  double amount = 0;
  double local = 0;
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"doviz_tipi", 1}, {"Tarih", "10.01.2027"}});
    EXPECT_EQ(dialog.Number("kur"), 30);
    // Chooses a kind other than the account's own. Entering the type again then goes back to the
    // selling rate, while entering the date keeps this choice.
    dialog.Fill("cevrim_tipi", 0);
    dialog.Fill("doviz_tipi", 1);
    EXPECT_EQ(dialog.Number("kur"), 30) << "leaving the type reads the account's rate in its own kind";
    dialog.Fill("Tarih", "10.01.2027");
    EXPECT_EQ(dialog.Number("kur"), 29) << "leaving the date reads it in the kind chosen";
    dialog.Fill("tutar", 100.0);
    dialog.Click("tamam");
  });
  DovizBilgisiOku(currency, amount, local, true, 0, "C1");
  // The date was left last, so the buying rate counts: 100 x 29 = 2900.
  EXPECT_EQ(std::tuple(currency, amount, local), std::tuple(1, 100.0, 2900.0));
}

TEST_F(CurrencyReading, CancellingHandsBackTheAmountsItWasGiven) {
  int currency = 0;
  double amount = 0;
  double local = 70;
  ExpectDialog([](ScreenDriver& dialog) {
    // The date is entered again after the amount, so the rate is read once more with 100 already
    // in place. The 70 passed in must still survive the cancel.
    dialog.Fill({{"doviz_tipi", 1}, {"Tarih", "10.01.2027"}, {"tutar", 100.0}, {"Tarih", "10.01.2027"}});
    dialog.Click("iptal");
  });
  DovizBilgisiOku(currency, amount, local, true, 0, "C1");
  EXPECT_EQ(std::tuple(currency, amount, local), std::tuple(0, 0.0, 70.0));
}

}  // namespace
