#include "tests/walk/desktop.h"

// The quick change of the stock cards (100): every card's first sales price set to a fixed 2, by keys.
class QuickChange : public Desktop {
 protected:
  // On the change page: Satış Fiyatı 1 chosen and its editor open, with "Hesap Tipi" Sabit Değer and the
  // value.
  void FixedValue(const QString& value, bool based_on) {
    Key("ctrl+Tab ctrl+Tab ctrl+Tab");  // Değiştir
    Settle();
    Key("Tab");
    Type("Satış F");
    Key("alt+e");  // Ekle
    Key("Tab Tab Tab space");
    Settle();
    if (based_on) Type("Sat");  // Hangi Sahaya Göre
    Key("Tab");
    Type("Sab");
    Key("Tab");
    Type(value);
    Key("alt+t");  // the entry's Tamam
  }

  QString Changed() const { return Value("SELECT COUNT(*) FROM TBLSTSABIT WHERE SATIS_FIAT1 = 2"); }
};

TEST_F(QuickChange, AFixedValueIsWrittenAndAMissingChoiceIsSaid) {
  SignIn();
  const QRect desktop = ActiveGeometry();
  Open("100");
  ASSERT_TRUE(WaitForWindow("Stok Hızlı Değişiklik")) << ActiveTitle().toStdString();
  // The window stands over the desktop's middle, not in the screen's corner.
  const QRect window = ActiveGeometry();
  EXPECT_TRUE(desktop.contains(window.center())) << window.x() << "," << window.y();
  EXPECT_LT((window.center() - desktop.center()).manhattanLength(), 60) << window.x() << "," << window.y();
  FixedValue("2", false);
  EXPECT_EQ(Answer(),
            "Hangi Sahaya Göre ve Hesap Tipi seçilmeden değişiklik saklanmaz; sabit bir değer için de.");
  // Back from the entry's Tamam to Hangi Sahaya Göre.
  Key("shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab");
  Type("Sat");
  Key("alt+t");
  Key("alt+d");  // Değiştir
  EXPECT_EQ(Answer(), "İşlem tamamlandı.");
  EXPECT_EQ(Changed(), Value("SELECT COUNT(*) FROM TBLSTSABIT"));
}
