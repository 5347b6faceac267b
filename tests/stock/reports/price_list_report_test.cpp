#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kPriceList = 184;

// A sells at 10 a piece, a box being 12 pieces; B has no price; C sells at 7 by its third price, whose unit
// PAKET has no ratio.
class PriceListReport : public CompanyTest {
 protected:
  PriceListReport() {
    AddStock(company, "A",
             {{"SATIS_FIAT1", 10}, {"SATIS_FIAT3", 9}, {"OLCU_BR2", "KOLI"}, {"PAY_1", 1}, {"PAYDA_1", 12}});
    AddStock(company, "B");
    AddStock(company, "C", {{"SATIS_FIAT3", 7}, {"OLCU_BR3", "PAKET"}, {"PAY2", 0}, {"PAYDA2", 5}});
  }
};

TEST_F(PriceListReport, ListsTheChosenPriceInTheChosenUnit) {
  EXPECT_THAT(ReportRows(Open(kPriceList)), ElementsAre("Stok Kodu|Stok Adı|Birim|Fiyat", "A|Stok A|AD|10"));
  EXPECT_THAT(ReportRows(Open(kPriceList), {{"OlcuBirimi", "2"}}),
              ElementsAre(testing::_, "A|Stok A|KOLI|120"));
  // A unit without a ratio leaves the price as it is, under that unit's name.
  EXPECT_THAT(ReportRows(Open(kPriceList), {{"OlcuBirimi", "3"}, {"FiatTipi", "3"}}),
              ElementsAre(testing::_, "A|Stok A||9", "C|Stok C|PAKET|7"));
}

}  // namespace
