#include "tests/walk/desktop.h"

// A movement of the demo's configurable stock TSH-001 on 18, whose row needs one of the stock's configuration
// codes.
class VariantMovements : public Desktop {};

TEST_F(VariantMovements, ARowWithoutARightCodeIsRefusedInWords) {
  SignIn();
  Open("18");
  Type("TSH-001");
  Key("Return");
  Settle();
  Key("Tab");
  Type("WALK-V");
  Key("Tab Tab");  // the kind, whose currency the demo asks for
  ASSERT_TRUE(WaitForWindow("Döviz Bilgileri")) << ActiveTitle().toStdString();
  Key("Return");
  ASSERT_TRUE(WaitForWindow(" – Kavrel Stok", true));
  Settle();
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
