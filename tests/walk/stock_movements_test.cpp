#include "tests/walk/movements.h"

// Stock movements (18) on the demo's BAK-001, by keys.
class StockMovements : public MovementsDesktop {
 protected:
  void SetUp() override {
    MovementsDesktop::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SignIn();
    OpenMovements("BAK-001");
  }
};

// The clerk fills the direction, the warehouse and the quantity before the price.
TEST_F(StockMovements, TheKindIsFollowedByTheDirectionTheWarehouseTheQuantityAndThePrice) {
  StartRow("WALK-1");
  Key("Right");  // Çıkış
  Key("Tab");
  Type("1");
  Key("Tab");
  Type("24");
  Key("Tab");
  Type("10");
  Key("F5");
  EXPECT_TRUE(
      WaitForValue("SELECT STHAR_GCKOD, DEPO_KODU, STHAR_GCMIK, STHAR_NF FROM TBLSTHAR WHERE FISNO = "
                   "'WALK-1' AND DEPO_KODU = 1 AND STHAR_GCMIK = 24 AND STHAR_NF = 10",
                   "C"));
}

// After a saved row, the next one typed and then cancelled by F6 leaves nothing to lose: Ctrl+W closes the
// screen without asking.
TEST_F(StockMovements, CtrlWAfterF6ClosesWithoutAsking) {
  StartRow("WALK-2");
  Key("Tab");
  Type("1");
  Key("Tab");
  Type("5");
  Key("F5");
  ASSERT_TRUE(WaitForValue("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = 'WALK-2'", "1"));
  Settle();
  Key("Tab");
  Type("WALK-3");
  Key("F6");
  Settle();
  Key("ctrl+w");
  EXPECT_EQ(Message(3000), "");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = 'WALK-3'"), "0");
}
