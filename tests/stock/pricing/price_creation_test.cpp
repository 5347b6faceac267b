#include "stock/pricing/screens/price_creation.h"

#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

class PriceCreation : public CompanyTest {
 protected:
  PriceCreation() {
    AddWarehouse(company, 1);
    AddStock(company, "A", {{"ALIS_FIAT1", 55}});
    AddStock(company, "B", {{"ALIS_FIAT1", 40}});
    AddReceipt(company, "A", 1, 5, {{"STHAR_NF", 60.00}, {"STHAR_BF", 61}, {"STHAR_TARIH", "2026-03-10"}});
    AddReceipt(company, "A", 1, 5, {{"STHAR_NF", 58.50}, {"STHAR_BF", 59}, {"STHAR_TARIH", "2026-03-20"}});
    AddReceipt(company, "A", 1, 1,
               {{"STHAR_NF", 50.00}, {"STHAR_BF", 50}, {"STHAR_TARIH", "2026-03-25"}, {"STHAR_HTUR", "L"}});
  }

  double Number(const QString& sql) const { return company.Number(sql); }
};

TEST_F(PriceCreation, TheLastReceiptPricesTheCardAndAStockWithoutOneKeepsItsPrice) {
  FiyatOlustur({.kind = 0, .returns = false, .card_price = 0, .stocks = "Select Stok_Kodu From Stokana"});
  EXPECT_DOUBLE_EQ(Number("SELECT SON_GIR_NET_FIAT FROM TBLSTOKPH WHERE STOK_KODU = 'A' AND DEPO_KODU = 0"),
                   58.50);
  EXPECT_DOUBLE_EQ(Number("SELECT SON_GIR_BR_FIAT FROM TBLSTOKPH WHERE STOK_KODU = 'A' AND DEPO_KODU = 0"),
                   59);
  EXPECT_DOUBLE_EQ(Number("SELECT ALIS_FIAT1 FROM TBLSTSABIT WHERE STOK_KODU = 'A'"), 58.50);
  EXPECT_DOUBLE_EQ(Number("SELECT ALIS_FIAT1 FROM TBLSTSABIT WHERE STOK_KODU = 'B'"), 40);
}

TEST_F(PriceCreation, TheHighestOrTheReturnWhenNothingElseIsThere) {
  FiyatOlustur({.kind = 1, .stocks = "Select Stok_Kodu From Stokana"});
  EXPECT_DOUBLE_EQ(Number("SELECT SON_GIR_NET_FIAT FROM TBLSTOKPH WHERE STOK_KODU = 'A' AND DEPO_KODU = 0"),
                   60);
  // With returns counted, the return is the last receipt only while no purchase price is known.
  company.Execute("UPDATE TBLSTOKPH SET SON_GIR_NET_FIAT = 0");
  FiyatOlustur({.kind = 0, .returns = true, .stocks = "Select Stok_Kodu From Stokana"});
  EXPECT_DOUBLE_EQ(Number("SELECT SON_GIR_NET_FIAT FROM TBLSTOKPH WHERE STOK_KODU = 'A' AND DEPO_KODU = 0"),
                   50);
}

TEST_F(PriceCreation, AFailureChangesNothing) {
  company.Execute("UPDATE TBLSTOKPH SET SON_GIR_NET_FIAT = 1");
  company.FailSql("UPDATE STSabit");
  EXPECT_THROW(
      FiyatOlustur({.kind = 0, .returns = false, .card_price = 0, .stocks = "Select Stok_Kodu From Stokana"}),
      Exception);
  EXPECT_EQ(company.Count("TBLSTOKPH", "SON_GIR_NET_FIAT <> 1"), 0);
}

// The purchase price's choices show, in their frame, only while the cards' prices are to be written; the run
// says that it is done in an information box.
TEST_F(PriceCreation, TheRunWritesTheCardsPriceWhenAskedAndSaysItIsDone) {
  ScreenDriver screen = Open(242);
  EXPECT_FALSE(screen.IsVisible("AlisFiyat_GB"));
  screen.Fill("AlisFiyYaz_CB", true);
  EXPECT_TRUE(screen.IsVisible("AlisFiyat_GB"));
  screen.Click("RaporBtn1");
  EXPECT_EQ(messages.KindOf(GetMessageText(995)), mkInformation);
  EXPECT_DOUBLE_EQ(Number("SELECT ALIS_FIAT1 FROM TBLSTSABIT WHERE STOK_KODU = 'A'"), 58.50);
}

// By keys: "Son Sat.Al.+Tarih" stores the last purchase price with its date on the cards' extension and, when
// asked, on the card; a stock whose only receipt does not count keeps what it had.
TEST_F(PriceCreation, TheLastPurchasePriceIsStoredWithItsDate) {
  AddStock(company, "C", {{"ALIS_FIAT1", 30}});
  AddReceipt(company, "C", 1, 2, {{"STHAR_NF", 20.00}, {"STHAR_BF", 20}, {"STHAR_HTUR", "L"}});
  ScreenDriver screen = Open(242);
  ASSERT_TRUE(
      screen.Fill({{"FiyatTip_RG", GetMessageText(916)}, {"cbIade", false}, {"AlisFiyYaz_CB", true}}));
  EXPECT_TRUE(screen.IsEnabled("SubeDahil_CB"));
  screen.Click("RaporBtn1");
  EXPECT_EQ(messages.KindOf(GetMessageText(995)), mkInformation);
  EXPECT_THAT(
      company.Rows("SELECT STOK_KODU, SON_SATAL_FIAT, SON_SATAL_TAR FROM TBLSTSABITEK WHERE STOK_KODU "
                   "IN ('A', 'C') ORDER BY 1"),
      testing::ElementsAre("A|58.5|2026-03-20", "C|0|NULL"));
  EXPECT_THAT(
      company.Rows("SELECT ALIS_FIAT1 FROM TBLSTSABIT WHERE STOK_KODU IN ('A', 'C') ORDER BY STOK_KODU"),
      testing::ElementsAre("58.5", "30"));
}

TEST_F(PriceCreation, TheProgramOpens) {
  ScreenDriver screen = Open(242);
  EXPECT_FALSE(screen.IsEnabled("SubeDahil_CB"));
  screen.Screenshot("price-creation");
  screen.Close();
}

}  // namespace
