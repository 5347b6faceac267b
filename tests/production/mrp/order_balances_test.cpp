/*
 * Fills one company with open orders, work orders and requests for stock A, then asks a single
 * engine for the balances inside a date window. Each FindIt call sets the engine's current answer,
 * which the three quantity getters then read. The tests cover the sums, the switches that leave a
 * kind of document out, the remembered windows and the excluded work orders.
 */
#include "production/mrp/order_balances.h"

#include "tests/support/company_test.h"
#include "tests/support/mrp.h"
#include "tests/support/stock_cards.h"

namespace {

// Stock A has an open purchase order of 8, a work order with 5 of 10 still to make, and a request of 7 of
// which 2 were ordered, all due on 3 March; and the same again due in April.
class OrderBalances : public CompanyTest {
 protected:
  OrderBalances() {
    AddStock(company, "A");
    // The due date is also part of the work order number, so the two rows are IE2027-03-03 and
    // IE2027-04-03; the exclusion test relies on these numbers.
    for (const char* due : {"2027-03-03", "2027-04-03"}) {
      AddPurchaseOrder(company, "A", "TED-01", 8, due);
      company.Insert("TBLISEMRI", {{"ISEMRINO", QString("IE") + due},
                                   {"STOK_KODU", "A"},
                                   {"MIKTAR", 10},
                                   {"URETILEN", 5},
                                   {"TESLIM_TARIHI", due}});
      company.Insert("TBLTEKLIFTRA", {{"SUBE_KODU", 1},
                                      {"STOK_KODU", "A"},
                                      {"STHAR_FTIRSIP", "C"},
                                      {"STHAR_GCKOD", "G"},
                                      {"STHAR_GCMIK", 7},
                                      {"FIRMA_DOVTUT", 2},
                                      {"STHAR_TARIH", due}});
    }
  }

  TSipEngine engine{nullptr};
};

TEST_F(OrderBalances, CountWhatIsStillOpenInTheWindowAndRememberIt) {
  // Only March's documents fall in this window: 8 on order, 10 - 5 = 5 to make and 7 - 2 = 5
  // requested.
  engine.FindIt("A", {}, EncodeDate(2027, 3, 1), EncodeDate(2027, 3, 31), 0, true, true, {}, {}, {}, {}, true,
                {});
  EXPECT_EQ(engine.SipMiktar(), 8);
  EXPECT_EQ(engine.IsemMiktar(), 5);
  EXPECT_EQ(engine.TalepMiktar(), 5);

  engine.FindIt("A", {}, EncodeDate(2027, 3, 1), EncodeDate(2027, 4, 30), 0, false, true, {}, {}, {}, {},
                false, {});
  EXPECT_EQ(engine.SipMiktar(), 16) << "both days count";
  EXPECT_EQ(engine.IsemMiktar(), 0) << "what is not asked for is 0";

  // With its rows gone the order balance could no longer come out as 8 from the database, so the
  // repeated March window must be answered from memory, although April was asked for in between.
  company.Execute("DELETE FROM TBLSIPATRA");
  engine.FindIt("A", {}, EncodeDate(2027, 3, 1), EncodeDate(2027, 3, 31), 0, true, true, {}, {}, {}, {}, true,
                {});
  EXPECT_EQ(engine.SipMiktar(), 8) << "a window is read once a run";
}

TEST_F(OrderBalances, LeaveOutTheExcludedWorkOrders) {
  // The window holds 5 + 5 still to make; naming April's work order in both places leaves March's
  // 5.
  engine.FindIt("A", {}, EncodeDate(2027, 3, 1), EncodeDate(2027, 4, 30), 0, true, false, {}, {},
                "IE2027-04-03", "IE2027-04-03", false, {});
  EXPECT_EQ(engine.IsemMiktar(), 5);
}

}  // namespace
