/*
 * Tests the price a stock card gives for a price type, which is named by a letter or its number,
 * with conversion to the main unit and VAT where the type asks for them.
 */
#include "trade/library/price_by_type.h"

#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"

namespace {

using PriceByType = CompanyTest;

TEST_F(PriceByType, ListPricesInTheMainUnitWithAndWithoutVat) {
  AddStock(company, "A",
           {{"SATIS_FIAT1", 100},
            {"SATIS_FIAT2", 80},
            {"ALIS_FIAT1", 60},
            {"KDV_ORANI", 20},
            {"FIAT_BIRIMI", "2"},
            {"PAY_1", 12},
            {"PAYDA_1", 1},
            {"DOV_SATIS_FIAT", 3.5}});
  const TXQuery card("SELECT * FROM STSABIT WHERE STOK_KODU = 'A'");
  const auto price = [&](QChar letter) {
    return StokFiyatTipineGore({.type = FiyatTipiHarfi(letter), .stock = "A"}, card);
  };
  EXPECT_EQ(price('G'), 60);
  // The card's sales prices are per second unit, so they are multiplied by 12 / 1: 100 gives 1200
  // and 80 gives 960. L adds 20% VAT to 1200. The purchase price under G stays at 60.
  EXPECT_EQ(price('H'), 1200);
  EXPECT_EQ(price('I'), 960);
  EXPECT_EQ(price('L'), 1440);
  EXPECT_EQ(price('Q'), 3.5);
  EXPECT_EQ(price('R'), 0);
  EXPECT_EQ(FiyatTipiHarfi('Z'), 0);

  company.Update("TBLSTSABIT", {{"KDV_ORANI", 0.5}});
  const TXQuery low_rate("SELECT * FROM STSABIT WHERE STOK_KODU = 'A'");
  // A VAT rate below 1 adds nothing, so type 12, the letter L, stays at 1200.
  EXPECT_EQ(StokFiyatTipineGore({.type = 12, .stock = "A"}, low_rate), 1200);
  company.Update("TBLSTSABIT", {{"FIAT_BIRIMI", "7"}});
  const TXQuery odd_unit("SELECT * FROM STSABIT WHERE STOK_KODU = 'A'");
  EXPECT_EQ(StokFiyatTipineGore({.type = 8, .stock = "A"}, odd_unit), 0);
}

}  // namespace
