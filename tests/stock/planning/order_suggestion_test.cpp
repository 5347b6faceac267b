#include "stock/planning/order_suggestion.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"
#include "tests/support/waybills.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kOrderSuggestion = 309;

TEST(SuggestOrder, RaisesToTheMinimumAndToWholeLotsOnlyWhenSomethingIsAskedFor) {
  // 10 used x 3, less 12 in stock, 5 on order and 2 on the way, plus 4 for customers and 6 of safety.
  const SuggestionInputs base{
      .usage = 10, .coefficient = 3, .in_stock = 12, .on_order = 7, .customer_orders = 4, .safety_stock = 6};
  struct Case {
    SuggestionInputs inputs;
    double suggested, to_order;
  };
  const auto with = [&](auto change) {
    SuggestionInputs inputs = base;
    change(inputs);
    return inputs;
  };
  for (const Case& c : std::vector<Case>{
           {base, 21, 21},
           {with([](auto& i) { i.minimum_order = 25; }), 25, 25},
           {with([](auto& i) { i.fixed_lot = true, i.lot_size = 12; }), 24, 24},
           {with([](auto& i) { i.fixed_lot = true, i.lot_size = 12, i.usage = 11; }), 24, 24},
           {with([](auto& i) { i.fixed_lot = true, i.lot_size = 12, i.usage = 5; }), 12, 12},
           {with([](auto& i) { i.usage = 7.5, i.safety_stock = 0; }), 8, 8},        // 7.5 goes up
           {with([](auto& i) { i.usage = 22.47 / 3, i.safety_stock = 0; }), 7, 7},  // 7.47 down
           {with([](auto& i) { i.usage = 4, i.safety_stock = 0, i.minimum_order = 25; }), -3, 0},
       }) {
    const Suggestion suggestion = SuggestOrder(c.inputs);
    EXPECT_NEAR(suggestion.suggested, c.suggested, 1e-9) << c.suggested;
    EXPECT_EQ(suggestion.to_order, c.to_order) << c.suggested;
  }
}

// MAL-01 uses 20 in class B, whose coefficient is 2, and has 30 in stock, 12 on a purchase order and 5 on a
// customer's order; its usage row keeps a safety stock of 6 where the card has 18.
class OrderSuggestion : public CompanyTest {
 protected:
  OrderSuggestion() {
    company.Insert("TBLREPPARAM", {{"FIYAT", 3}, {"BOLEN", 3}});
    company.Insert("TBLSTOKABC", {{"ABCKODU", "B"}, {"TUTAR", 200}, {"KATSAYI", 2}});
    AddWarehouse(company, 1);
    AddStock(company, "MAL-01", {{"SATICI_KODU", "S01"}, {"ASGARI_STOK", 18}});
    AddReceipt(company, "MAL-01", 1, 30);
    AddSalesOrder(company, "SIP1", "C001", "2026-03-01");
    AddOrderLine(company, "SIP1", "C001", 1, "MAL-01", 5, 0);
    AddOrderLine(company, "SAS1", "S01", 1, "MAL-01", 12, 0, {{"STHAR_GCKOD", "G"}, {"STHAR_FTIRSIP", "7"}});
    company.Insert("TBLSTOKMADABC", {{"STOK_KODU", "MAL-01"},
                                     {"SUBE_KODU", GV().Kavrel_Sube()},
                                     {"DEPO_KODU", 0},
                                     {"MAD", 20},
                                     {"ASGARI_STOK", 6},
                                     {"ABC_KODU", "B"}});
  }

  QStringList Suggestions() const {
    return company.Rows(
        "SELECT STOK_KODU, SATICI_KODU, STOKBAK, SATBAK, MUSBAK, SOQ, KAVREL_MIK, SIP_MIK FROM REPLANISH "
        "ORDER BY INCKEYNO");
  }

  void Run() { Open(kOrderSuggestion).Click("RaporBtn1"); }
};

TEST_F(OrderSuggestion, AsksForWhatUsageAndCustomersNeedBeyondStockAndOrders) {
  Run();
  // 40 - 42 + 5 + 6.
  EXPECT_THAT(Suggestions(), ElementsAre("MAL-01|S01|30|12|5|2|9|9"));
  company.Execute("UPDATE TBLSTSABIT SET MIN_SIP_MIKTAR = 10 WHERE STOK_KODU = 'MAL-01'");
  Run();
  EXPECT_THAT(Suggestions(), ElementsAre("MAL-01|S01|30|12|5|2|10|10")) << "a second run replaces the first";
  company.Execute("UPDATE TBLSTSABIT SET SIP_POLITIKASI = 'S', LOT_SIZE = 12 WHERE STOK_KODU = 'MAL-01'");
  Run();
  EXPECT_THAT(Suggestions(), ElementsAre("MAL-01|S01|30|12|5|2|12|12"));
}

// The open orders are those of the order lines: the summary row's stored order totals are not kept up.
TEST_F(OrderSuggestion, CountsTheOpenOrdersFromTheirLines) {
  ASSERT_GT(company.Count("TBLSTOKPH", "STOK_KODU = 'MAL-01'"), 0);
  company.Execute("UPDATE TBLSTOKPH SET SAT_TOP_SIPARIS = 100, MUS_TOP_SIPARIS = 100");
  Run();
  EXPECT_THAT(Suggestions(), ElementsAre("MAL-01|S01|30|12|5|2|9|9"));
}

// Any of the quick restrictions narrows the stocks, code 3 as much as the group code.
TEST_F(OrderSuggestion, EveryQuickRestrictionNarrowsTheStocks) {
  company.Execute("UPDATE TBLSTSABIT SET KOD_3 = 'Y' WHERE STOK_KODU = 'MAL-01'");
  for (const auto& [code, suggested] : {std::pair{"X", 0}, {"Y", 1}}) {
    auto screen = Open(kOrderSuggestion);
    screen.Fill("kod3", code);
    screen.Click("RaporBtn1");
    EXPECT_EQ(Suggestions().size(), suggested) << code;
  }
}

TEST_F(OrderSuggestion, KeepsTheEarlierSuggestionOfARowThatCannotBeWritten) {
  Run();
  company.Execute("UPDATE TBLSTOKMADABC SET MAD = 30");
  // The new suggestion of 29 is refused.
  company.Execute("ALTER TABLE TBLREPLANISH ADD CONSTRAINT CK_TEST CHECK (SIP_MIK < 20)");
  Run();
  ASSERT_EQ(messages.Texts().size(), 1);
  EXPECT_THAT(messages.Texts()[0].toStdString(), HasSubstr("MAL-01 Kodlu Mal Kayıt Edilemedi"));
  EXPECT_THAT(Suggestions(), ElementsAre("MAL-01|S01|30|12|5|2|9|9"));
}

// Enter in the date presses Tamam: an empty date keeps the focus and says why, and nothing is written.
TEST_F(OrderSuggestion, AnEmptyDateKeepsTheFocusAndSaysWhy) {
  auto screen = Open(kOrderSuggestion);
  screen.Fill({{"Tarih", ""}});
  screen.Click("RaporBtn1");
  EXPECT_EQ(screen.Focused(), "Tarih");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97991)));
  EXPECT_EQ(company.Count("TBLREPLANISH"), 0);
}

// With the branches taken together the usage is that of the rows the usage run writes for them, the head
// office's, also where the session stands in another branch.
TEST_F(OrderSuggestion, TheBranchesTogetherReadTheHeadOfficesUsage) {
  GV().MerkezMi = true;
  GV().MerkezKodu = GV().Kavrel_Sube() + 1;
  company.Insert("TBLSTOKMADABC", {{"STOK_KODU", "MAL-01"},
                                   {"SUBE_KODU", GV().MerkezKodu},
                                   {"DEPO_KODU", 0},
                                   {"MAD", 30},
                                   {"ASGARI_STOK", 6},
                                   {"ABC_KODU", "B"}});
  auto screen = Open(kOrderSuggestion);
  screen.Fill(
      {{"SubeDah", true}, {"SubeAra__1", "0"}, {"SubeAra__2", "9"}, {"SubeGrup", GetMessageText(1856)}});
  screen.Click("RaporBtn1");
  // 30 used x 2 and the safety stock of 6; the head office holds and awaits nothing. The session's own row
  // of 20 would give 9.
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, SOQ, SIP_MIK FROM REPLANISH"), ElementsAre("MAL-01|2|66"));
}

// With variants each usage row is weighed against what its own variant holds and awaits, and what has no
// variant against what is held without one; each keeps its own suggestion.
TEST_F(OrderSuggestion, WithVariantsEachUsageRowIsWeighedOnItsOwn) {
  TurnOnVariants(company);
  AddVariantCode(company, "V1", "MAL-01", {});
  AddReceipt(company, "MAL-01", 1, 5, {{"YAPKOD", "V1"}});
  AddOrderLine(company, "SAS1", "S01", 2, "MAL-01", 3, 0,
               {{"STHAR_GCKOD", "G"}, {"STHAR_FTIRSIP", "7"}, {"YAPKOD", "V1"}});
  company.Insert("TBLSTOKMADABC", {{"STOK_KODU", "MAL-01"},
                                   {"SUBE_KODU", GV().Kavrel_Sube()},
                                   {"DEPO_KODU", 0},
                                   {"YAPKOD", "V1"},
                                   {"MAD", 10},
                                   {"ASGARI_STOK", 1},
                                   {"ABC_KODU", "B"}});
  Run();
  // Without a variant as before; V1: 10 used x 2, less 5 held and 3 on order, plus 1 of safety.
  EXPECT_THAT(company.Rows("SELECT YAPKOD, STOKBAK, SATBAK, MUSBAK, SIP_MIK FROM REPLANISH ORDER BY YAPKOD"),
              ElementsAre("NULL|30|12|5|9", "V1|5|3|0|13"));
}

}  // namespace
