#include "tests/walk/desktop.h"

// Fiyat Listesi Karşılaştırma (349) on the second company (DEMO_UFRS), by keys.
class PriceListCompare : public Desktop {};

// Rapor without Alış/Satış says that the side is to be chosen, and gives its box the focus; chosen there,
// the comparison lists the company's sales lists.
TEST_F(PriceListCompare, TheSideIsAskedForBeforeTheComparisonOpens) {
  UseCompany("DEMO_UFRS");
  SignIn();
  Open("349");
  Key("alt+r");
  EXPECT_EQ(Answer(), "Karşılaştırılacak fiyat listelerinin Alış/Satış tipini seçiniz.");
  Settle();
  Key("Down Down");  // S- Satış Fiyatı
  Key("alt+r");
  ASSERT_TRUE(WaitForWindow("Fiyat Listesi Karşılaştırma", true)) << ActiveTitle().toStdString();
  Settle();
  WindowPicture("price_list_compare");
  Key("Escape");
}
