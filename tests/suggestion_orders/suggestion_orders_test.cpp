/*
 * Turns the day's suggestions into purchase orders, both by calling RunSuggestionOrders directly
 * and by working the dialog of program 311, and reads the result back from the database. The
 * fixture's constructor stores four suggestions for two suppliers, so a test adds its own rows
 * before it starts a run. Success shows in two places that have to agree: the order lines in
 * SIPATRA and the order number written back to the suggestion in REPLANISH. The direct runs are
 * limited to a range of stock codes, while the dialog tests enter none, which is why MAL-09 is
 * left alone in one and ordered in the other.
 */
#include "suggestion_orders/suggestion_orders.h"

#include <QStatusBar>
#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "platform/ui/containers.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

// Today's suggestions: S01 MAL-01 8 (of 9 suggested), MAL-03 0 and MAL-09 5; S02 MAL-04 4, bought in dollars
// at 10 while the dollar is 30. MAL-01 is bought at 20. The last purchase order was 00000041; orders are
// stored with their numbers padded to 15 digits.
class SuggestionOrders : public CompanyTest {
 protected:
  SuggestionOrders() {
    company.Account("S01").Account("S02");
    AddWarehouse(company, 1);
    AddStock(company, "MAL-01", {{"ALIS_FIAT1", 20}});
    AddStock(company, "MAL-03", {{"ALIS_FIAT1", 3}});
    AddStock(company, "MAL-04", {{"ALIS_FIAT1", 10}, {"ALIS_DOV_TIP", 1}});
    AddStock(company, "MAL-09", {{"ALIS_FIAT1", 9}});
    // Ties currency 1 to 30 for today. All four rates are equal, so the expected 10 * 30 = 300
    // doesn't depend on which of them the order uses.
    company.Execute(
        "INSERT INTO YTLDOVIZ (SIRA, TARIH, DOV_ALIS, DOV_SATIS, EFF_ALIS, EFF_SATIS) VALUES (1, '" + Day() +
        "', 30, 30, 30, 30)");
    // The next number is this one plus one. It is stored with 8 digits on purpose unlike the 15 of
    // the orders, so the tests also see the padding.
    company.Insert("TBLFATUNO", {{"SUBE_KODU", GV().Kavrel_Sube()}, {"TIP", "7"}, {"NUMARA", "00000041"}});
    // The suggested and the ordered quantity differ only here, which shows that an order takes
    // SIP_MIK (8) and not KAVREL_MIK (9).
    Suggest("S01", "MAL-01", 9, 8);
    Suggest("S01", "MAL-03", 0, 0);
    Suggest("S01", "MAL-09", 5, 5);
    Suggest("S02", "MAL-04", 4, 4);
  }

  static QString Day() { return FormatDateTime("yyyy-mm-dd", Today()); }

  // Leaves SIPARIS_NO out, so the suggestion counts as not yet ordered and reads NULL until a run
  // takes it up.
  void Suggest(const char* supplier, const char* stock, double suggested, double to_order) {
    company.Insert("TBLREPLANISH", {{"TARIH", Day()},
                                    {"SUBE_KODU", GV().Kavrel_Sube()},
                                    {"DEPO_KODU", 1},
                                    {"SATICI_KODU", supplier},
                                    {"STOK_KODU", stock},
                                    {"KAVREL_MIK", suggested},
                                    {"SIP_MIK", to_order}});
  }

  // Both ends of the range belong to it: MAL-01 and, where a test adds it, MAL-05 are ordered,
  // while MAL-09 lies beyond.
  SuggestionOrderResult Run() {
    THataForm errors(true);
    return RunSuggestionOrders({.suggestion_date = Today(),
                                .order_date = Today(),
                                .ranges = {{"REPLANISH.STOK_KODU", "MAL-01", "MAL-05"}}},
                               errors);
  }
};

TEST_F(SuggestionOrders, MakeAnOrderForEachSupplierAndMarkTheSuggestionsThatItTookUp) {
  const SuggestionOrderResult result = Run();
  using Order = std::pair<QString, QString>;
  // Numbers go on from 41 in the order of the suppliers, one for each order and not for each line.
  EXPECT_THAT(result.orders, ElementsAre(Order{"S01", "000000000000042"}, Order{"S02", "000000000000043"}));
  // MAL-04 costs 10 dollars * 30 = 300 in lira and keeps the 10 beside it; MAL-01 has no currency
  // price, hence the 0. MAL-03, with nothing to order, gets no line.
  EXPECT_THAT(company.Rows("SELECT FISNO, STOK_KODU, STHAR_GCMIK, STHAR_NF, STHAR_DOVFIAT, STHAR_GCKOD FROM "
                           "SIPATRA ORDER BY FISNO"),
              ElementsAre("000000000000042|MAL-01|8|20|0|G", "000000000000043|MAL-04|4|300|10|G"));
  // MAL-03 is marked with its supplier's order although it has no line there, so a quantity of
  // zero counts as dealt with. MAL-09 is out of range and stays open.
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, SIPARIS_NO FROM REPLANISH ORDER BY STOK_KODU"),
              ElementsAre("MAL-01|000000000000042", "MAL-03|000000000000042", "MAL-04|000000000000043",
                          "MAL-09|NULL"));
  EXPECT_TRUE(Run().orders.empty()) << "what has an order is not ordered again";
}

// A purchase list's price is in the list row's currency, not the card's: MAL-04, bought in dollars, has a
// list price of 300 in lira; MAL-05, bought in lira, one of 10 dollars, which is 300 at 30.
TEST_F(SuggestionOrders, AListPriceIsTakenInTheCurrencyOfItsRow) {
  GV().Fiat_Sistemi = true;
  // The card's 7 differs from the list's price, so a line priced from the card would show.
  AddStock(company, "MAL-05", {{"ALIS_FIAT1", 7}});
  Suggest("S02", "MAL-05", 4, 4);
  // Currency 0 is lira and 1 the dollar. The early starting date puts both prices in force today.
  for (const auto& [stock, price, currency] : {std::tuple{"MAL-04", 300, 0}, {"MAL-05", 10, 1}})
    company.Insert("TBLSTOKFIAT", {{"STOKKODU", stock},
                                   {"A_S", "A"},
                                   {"FIYAT1", price},
                                   {"FIYATDOVIZTIPI", currency},
                                   {"BASTAR", "2020-01-01"}});
  Run();
  // MAL-04 stays at 300 and isn't multiplied by 30 because its card is in dollars; MAL-05 becomes
  // 10 * 30 = 300. ISNULL lets a lira line hold either NULL or 0 as its currency.
  EXPECT_THAT(
      company.Rows("SELECT STOK_KODU, STHAR_GCMIK, STHAR_NF, STHAR_DOVFIAT, ISNULL(STHAR_DOVTIP, 0) FROM "
                   "SIPATRA WHERE STOK_KODU IN ('MAL-04', 'MAL-05') ORDER BY STOK_KODU"),
      ElementsAre("MAL-04|4|300|0|0", "MAL-05|4|300|10|1"));
}

TEST_F(SuggestionOrders, TheLastRangeLeadsToTheDatesOfTheOrder) {
  // The handler is set before RunProgram, as the dialog is worked while the program runs.
  ExpectDialog([](ScreenDriver& dialog) {
    ASSERT_TRUE(dialog.Focus("Fiyat__2"));
    dialog.Press(Qt::Key_Tab);
    EXPECT_EQ(dialog.Get<TPageControl>("PageControl1").ActivePageIndex(), 1);
    dialog.Click("CikBtn");
  });
  company.RunProgram(311);
}

// A suggestion without a supplier is passed over in silence; a supplier that is no account is named once,
// however many suggestions it has, and the others are still ordered.
TEST_F(SuggestionOrders, ASuggestionWithoutASupplierIsPassedOverAndAnUnknownSupplierNamedOnce) {
  AddStock(company, "MAL-02", {{"ALIS_FIAT1", 2}});
  Suggest("", "MAL-02", 3, 3);
  // Two suggestions for the same unknown supplier, so that a message for each suggestion would be
  // counted twice below.
  Suggest("S09", "MAL-02", 1, 1);
  Suggest("S09", "MAL-03", 1, 1);
  messages.AllowErrors();
  ExpectDialog([](ScreenDriver& dialog) { dialog.Click("OkBtn"); });
  company.RunProgram(311);
  EXPECT_THAT(messages.Texts(), testing::Contains(GetMessageText(-98939, "S09")));
  EXPECT_EQ(std::ranges::count(messages.Texts(), GetMessageText(-98939, "S09")), 1);
  EXPECT_THAT(messages.Texts(), testing::Not(testing::Contains(GetMessageText(-98939, ""))));
  // Neither is marked with an order, unlike MAL-03 of S01, whose quantity of zero was taken up
  // with a valid supplier.
  EXPECT_THAT(
      company.Rows("SELECT SATICI_KODU, STOK_KODU, SIPARIS_NO FROM REPLANISH WHERE STOK_KODU = 'MAL-02' "
                   "ORDER BY SATICI_KODU"),
      ElementsAre("|MAL-02|NULL", "S09|MAL-02|NULL"));
  EXPECT_EQ(company.Count("TBLSIPAMAS"), 2) << "S01 and S02";
}

// The buttons are on the second page; the first says so, and Esc leaves it.
TEST_F(SuggestionOrders, TheFirstPageSaysWhereTheButtonsAreAndEscLeavesIt) {
  // Set inside the handler and checked at the end, since the expectations in a handler that didn't
  // run would prove nothing.
  bool shown = false;
  ExpectDialog([&](ScreenDriver& dialog) {
    shown = true;
    EXPECT_EQ(dialog.Get<QStatusBar>("RepStBAr").currentMessage(), GetMessageText(3312));
    dialog.Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.Get<TPageControl>("PageControl1").ActivePageIndex(), 1);
    EXPECT_EQ(dialog.Get<QStatusBar>("RepStBAr").currentMessage(), "");
    // From the second page Ctrl+Tab wraps round to the first, so that Esc is pressed there.
    dialog.Press(Qt::Key_Tab, Qt::ControlModifier);
    dialog.Press(Qt::Key_Escape);
  });
  company.RunProgram(311);
  EXPECT_TRUE(shown);
  EXPECT_EQ(company.Count("TBLSIPAMAS"), 0);
}

TEST_F(SuggestionOrders, OpensAsADialogOfTheMenu) {
  ExpectDialog([](ScreenDriver& dialog) {
    // The test enters no date, so the dialog's own dates have to find today's suggestions.
    dialog.Click("TabSheet2");
    dialog.Screenshot("suggestion_orders");
    dialog.Click("OkBtn");
  });
  company.RunProgram(311);
  // Without ranges MAL-09 is ordered too.
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, SIPARIS_NO FROM REPLANISH ORDER BY STOK_KODU"),
              ElementsAre("MAL-01|000000000000042", "MAL-03|000000000000042", "MAL-04|000000000000043",
                          "MAL-09|000000000000042"));
}

}  // namespace
