#include "tests/walk/desktop.h"

// The README's five minutes with the demo, as a new clerk follows them.
class FiveMinutes : public Desktop {
 protected:
  // On 18, from the date: a row of the direction ("Left" for Giriş, "Right" for Çıkış) in warehouse 1.
  void Row(const char* direction, const QString& quantity, const QString& price = {}) {
    Key("Tab Tab Tab");
    ASSERT_TRUE(WaitForWindow("Döviz Bilgileri")) << ActiveTitle().toStdString();
    Key("Return");
    ASSERT_TRUE(WaitForWindow(" – Kavrel Stok", true));
    Settle();
    Key(direction);
    Key("Tab");
    Type("1");
    Key("Tab");
    Type(quantity);
    if (!price.isEmpty()) {
      Key("Tab");
      Type(price);
    }
    Key("F5");
  }

  QString Balance() const {
    return Value(
        "SELECT SUM(CASE STHAR_GCKOD WHEN 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END) FROM TBLSTHAR "
        "WHERE STOK_KODU = 'DEN-001' AND DEPO_KODU = 1");
  }
};

TEST_F(FiveMinutes, ACardAReceiptAndAnIssue) {
  SignIn();
  Open("16");
  Type("DEN-001");
  Key("Tab");
  Type("Deneme Stoğu");
  Key("F5");
  Settle();
  EXPECT_TRUE(WaitForValue("SELECT STOK_ADI FROM TBLSTSABIT WHERE STOK_KODU = 'DEN-001'", "Deneme Stoğu"));

  Open("18");
  Type("DEN-001");
  Key("Return");
  Settle();
  Row("Left", "24", "12,5");
  EXPECT_TRUE(WaitFor([this] { return Balance().toDouble() == 24; }, 15000)) << Balance().toStdString();
  Settle();
  Row("Right", "5");
  EXPECT_TRUE(WaitFor([this] { return Balance().toDouble() == 19; }, 15000)) << Balance().toStdString();
  Settle();
  // Warehouse 1 stops negative balances.
  Row("Right", "20");
  EXPECT_EQ(Answer(), "Stok bakiyesi eksiye düşüyor. İşleme devam edilemez.");
  EXPECT_EQ(Balance().toDouble(), 19);
}
