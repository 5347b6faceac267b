#include "tests/walk/desktop.h"

// Hızlı Fiyat Değişikliği (297) on the second company (DEMO_UFRS), by keys: the sales list of 01.01.2027
// copied to 01.03.2027 with Fiyat 1 ten percent up.
class QuickPriceChange : public Desktop {
 protected:
  void SetUp() override {
    Desktop::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    UseCompany("DEMO_UFRS");
    SignIn();
    Open("297");
  }
};

// Değiştir with a date missing names the date, which takes the focus: what is typed next goes into it.
TEST_F(QuickPriceChange, AMissingDateIsNamedAndTakesTheFocus) {
  Key("alt+d");
  EXPECT_EQ(Answer(), "\"Yeni Fiyat\" başlangıç tarihi geçerli değil.");
  Settle();
  Type("01032027");
  Key("alt+d");
  EXPECT_EQ(Answer(), "\"Eski Fiyat\" başlangıç tarihi geçerli değil.");
  Settle();
  Type("01012027");
  EXPECT_EQ(Copy("ctrl+a"), "01.01.2027");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLSTOKFIAT WHERE BASTAR = '2027-03-01'"), "0");
}

TEST_F(QuickPriceChange, ASalesListIsCopiedWithItsPricesChanged) {
  Type("01012027");      // Eski Fiyat's start date has the focus
  Key("Tab Tab Right");  // Satış
  Key("Tab Tab");
  Type("01032027");
  Key("Tab Tab Tab Right");  // Satış
  Key("ctrl+Tab ctrl+Tab");  // Değiştir
  Key("Tab alt+e");          // Fiyat 1 added
  Key("Tab Tab Tab space");  // its editor
  Settle();
  Type("Fiy");
  Key("Tab");
  Type("Yüz");
  Key("Tab");
  Type("10");
  Key("alt+t");
  Settle();
  Key("alt+d");
  EXPECT_EQ(Answer(), "İşlem tamamlandı.");
  const QString copied = Value(
      "SELECT FIYAT1 FROM TBLSTOKFIAT WHERE STOKKODU = 'AMB-001' AND A_S = 'S' AND BASTAR = '2027-03-01'");
  EXPECT_FALSE(copied.isEmpty());
  EXPECT_EQ(copied,
            Value("SELECT CAST(ROUND(FIYAT1 * 1.1, 4) AS DECIMAL(18, 8)) FROM TBLSTOKFIAT WHERE "
                  "STOKKODU = 'AMB-001' AND A_S = 'S' AND BASTAR = '2027-01-01' AND FIYATGRUBU IS NULL"));
}
