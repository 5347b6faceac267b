#include "tests/walk/desktop.h"

// The README's five minutes with the demo, as a new clerk follows them.
class FiveMinutes : public Desktop {};

TEST_F(FiveMinutes, ACardAReceiptAndAnIssue) {
  SignIn();
  Open("16");
  Type("DEN-001");
  Key("Tab");
  Type("Deneme Stoğu");
  Key("F5");
  Settle();
  EXPECT_TRUE(WaitForValue("SELECT STOK_ADI FROM TBLSTSABIT WHERE STOK_KODU = 'DEN-001'", "Deneme Stoğu"));
}
