/*
 * Runs the dialog that asks how changed list prices are carried over, and checks the parameters it
 * returns. The filter tells the dialog the side of the list, the handler fills the controls, and
 * the call returns a result only after a valid btnUygula.
 */
#include "stock/pricing/lists/price_reflection.h"

#include "stock/pricing/lists/price_list_manager.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

class PriceReflection : public CompanyTest {
 protected:
  PriceReflection() {
    header->ListeFiyatTipi = lftAlis;
    filter.CurrStokFiyatMas = header.get();
  }

  // The fixture owns the header and the filter only points to it, so the header must outlive the
  // filter. Members are destroyed in reverse order, which makes this order of declaration matter.
  std::unique_ptr<TStokFiyatMas> header = CreateStokFiyatMas(true);
  TStokFiyatFilterData filter;
};

TEST_F(PriceReflection, APurchaseListAsksForItsPurchasePricesOnly) {
  ExpectDialog([](ScreenDriver& screen) {
    EXPECT_TRUE(screen.IsVisible("cbYansitAFiyat1"));
    EXPECT_FALSE(screen.IsVisible("cbYansitSFiyat1"));
    for (const char* control : {"cmbHesapTipAFiyat2_L", "cmbHesapTipAFiyat2", "cmbHesapDegerAFiyat2"}) {
      EXPECT_FALSE(screen.IsEnabled(control)) << control;
      screen.Fill("cbYansitAFiyat2", true);
      EXPECT_TRUE(screen.IsEnabled(control)) << control;
      screen.Fill("cbYansitAFiyat2", false);
    }
    screen.Fill("cbYansitAFiyat2", true);
    // A ticked price without a calculation kind is refused with a message and the dialog stays
    // open.
    screen.Click("btnUygula");  // no kind yet
    EXPECT_TRUE(screen.IsOpen());
    screen.Fill({{"cmbHesapTipAFiyat2", "3"}, {"cmbHesapDegerAFiyat2", "5"}});
    screen.Screenshot("price-reflection");
    screen.Click("btnUygula");
  });
  messages.AllowErrors();
  const auto parameters = FiyatYansitmaParametreleriAl(filter);
  ASSERT_TRUE(parameters);
  EXPECT_THAT(messages, Showed(255, 92810));
  EXPECT_FALSE(parameters->AFiyat[0].Yansit);
  // The array counts from 0, so the second price is index 1.
  EXPECT_TRUE(parameters->AFiyat[1].Yansit);
  EXPECT_EQ(parameters->AFiyat[1].HesapTip, fhtTutarArttir);
  EXPECT_EQ(parameters->AFiyat[1].HesapDeger, 5);
  EXPECT_FALSE(parameters->SFiyat[1].Yansit);

  ExpectDialog([](ScreenDriver& screen) { screen.Close(); });
  EXPECT_FALSE(FiyatYansitmaParametreleriAl(filter));
}

}  // namespace
