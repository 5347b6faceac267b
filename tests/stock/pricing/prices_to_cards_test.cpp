/*
 * Checks the way back, from price list rows to the prices on the stock cards. A request names the
 * rows either by list code or by side and date, chooses the cards by a query and switches each of
 * the four prices on or off; FiyatToStok then updates TBLSTSABIT. The last case covers what the
 * screen enables and refuses before a run.
 */
#include "stock/pricing/screens/prices_to_cards.h"

#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using PricesToCards = DemoTest;

TEST_F(PricesToCards, TheListsPricesGoToTheCardsAndARatioBecomesAnAmount) {
  // A negative price is a ratio of the first one: -10 against 200 has to reach the card as 20, ten
  // percent of 200.
  company.Insert("TBLSTOKFIAT", {{"STOKKODU", "BAK-005"},
                                 {"A_S", "S"},
                                 {"FIYATLISTEKODU", "ORAN"},
                                 {"BASTAR", "2026-01-01"},
                                 {"FIYAT1", 200},
                                 {"FIYAT3", -10},
                                 {"OLCUBR", 1},
                                 {"SUBE_KODU", -1}});
  // Leaves BAK-003 without any row, so that its card can be seen to keep its old price.
  company.Execute("DELETE FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-003'");
  const QString before = company.Text("SELECT SATIS_FIAT1 FROM TBLSTSABIT WHERE STOK_KODU = 'BAK-003'");
  PricesToCardsRequest request{
      .detailed = true, .code = "GENEL0000000001", .cards = "Select Stok_Kodu From Stokana"};
  // Only the first of the four prices is carried over.
  request.prices = {true, false, false, false};
  EXPECT_TRUE(FiyatToStok(request));
  EXPECT_DOUBLE_EQ(company.Number("SELECT SATIS_FIAT1 FROM TBLSTSABIT WHERE STOK_KODU = 'BAK-001'"), 83.70);
  EXPECT_EQ(company.Text("SELECT UPDATE_KODU FROM TBLSTSABIT WHERE STOK_KODU = 'BAK-001'"), "X");
  EXPECT_EQ(company.Text("SELECT SATIS_FIAT1 FROM TBLSTSABIT WHERE STOK_KODU = 'BAK-003'"), before)
      << "a card without a row keeps its price";

  request.code = "ORAN";
  request.prices = {true, true, true, true};
  EXPECT_TRUE(FiyatToStok(request));
  EXPECT_DOUBLE_EQ(company.Number("SELECT SATIS_FIAT3 FROM TBLSTSABIT WHERE STOK_KODU = 'BAK-005'"), 20);
}

TEST_F(PricesToCards, TheCurrentRowOfTheDateIsTaken) {
  // On 15 March the row of January has been overtaken by the one of February, and September has
  // not begun, so 12 is the current price.
  for (const auto& [start, price] : {std::pair{"2026-01-01", 10}, {"2026-02-01", 12}, {"2026-09-01", 14}})
    company.Insert("TBLSTOKFIAT",
                   {{"STOKKODU", "BAK-003"}, {"A_S", "A"}, {"BASTAR", start}, {"FIYAT1", price}});
  // The database function returns the key of the row, not the price, so the price is read through
  // INCKEYNO.
  EXPECT_EQ(company.Int("SELECT FIYAT1 FROM TBLSTOKFIAT WHERE INCKEYNO = "
                        "GUNCELFIYATSATIRGETIR('BAK-003', '2026-03-15', 'A', '', 'H')"),
            12);
  EXPECT_TRUE(company.Text("SELECT GUNCELFIYATSATIRGETIR('BAK-003', '2026-03-15', 'A', '', 'E')").isEmpty());
  // With purchase set, the rows of side A are read and the price goes to ALIS_FIAT1 instead of the
  // sales price.
  PricesToCardsRequest request{.purchase = true,
                               .date = EncodeDate(2026, 3, 15),
                               .current = true,
                               .cards = "Select Stok_Kodu From Stokana"};
  request.prices = {true, false, false, false};
  FiyatToStok(request);
  EXPECT_DOUBLE_EQ(company.Number("SELECT ALIS_FIAT1 FROM TBLSTSABIT WHERE STOK_KODU = 'BAK-003'"), 12);
}

// With detailed lists the date, the current prices and the group are shown disabled.
TEST_F(PricesToCards, TheProgramOpensOnTheDemo) {
  ScreenDriver screen = Open(318);
  EXPECT_FALSE(screen.IsVisible("RaporMenuBtn")) << "the report button only runs";
  EXPECT_TRUE(screen.IsEnabled("neFiyatListeKod"));
  for (const char* control : {"bastarih", "cbGuncel", "fiatgrup"}) {
    EXPECT_TRUE(screen.IsVisible(control)) << control;
    EXPECT_FALSE(screen.IsEnabled(control)) << control;
  }
  // A list code is refused while no side is chosen, even though this list exists.
  EXPECT_FALSE(screen.Fill("neFiyatListeKod", "GENEL0000000001"));
  EXPECT_THAT(messages, Showed(kCommon, 97434));
  screen.Fill({{"neFiyatListeKod", ""}, {"alsatgrup", GetMessageText(509)}});
  EXPECT_FALSE(screen.Fill("neFiyatListeKod", "YOK"));
  EXPECT_THAT(messages, ShowedText("YOK kodlu fiyat listesi bulunamadı."));
  screen.Fill("neFiyatListeKod", "");
  // After all four price boxes are clicked, the run is refused with a message and the focus goes
  // to the first of them.
  for (const char* price : {"fiat1", "fiat2", "fiat3", "fiat4"}) screen.Click(price);
  screen.Click("RaporBtn1");
  EXPECT_THAT(messages, Showed(kCommon, 97435));
  EXPECT_EQ(screen.Focused(), "fiat1");
  screen.Screenshot("prices-to-cards");
  screen.Close();
}

}  // namespace
