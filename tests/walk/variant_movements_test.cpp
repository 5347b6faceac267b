#include "tests/walk/movements.h"

// A movement of the demo's configurable stock TSH-001 on 18, whose row needs one of the stock's configuration
// codes.
class VariantMovements : public MovementsDesktop {};

TEST_F(VariantMovements, ARowWithoutARightCodeIsRefusedInWords) {
  SignIn();
  OpenMovements("TSH-001");
  ASSERT_NO_FATAL_FAILURE(StartRow("WALK-V"));
  Key("Tab");
  Type("1");
  Key("Tab");
  Type("3");
  Key("Tab");
  Type("50");
  Key("F5");
  EXPECT_EQ(Answer(), "Yapılandırılabilir bir stokta yapılandırma kodu boş geçilemez.");
  Settle();
  Type("TSH99999");  // the code has the focus now
  Key("F5");
  EXPECT_EQ(Answer(), "Yapılandırma kodu geçersiz.");
  Settle();
  Retype("TSH00002");
  Key("F5");
  EXPECT_TRUE(WaitForValue("SELECT YAPKOD FROM TBLSTHAR WHERE FISNO = 'WALK-V'", "TSH00002"));
}
