#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "tests/walk/desktop.h"

namespace {

// The widest stretch of a line of pixels in which the two pictures differ, gaps of a few pixels (between the
// letters and words of a text) bridged.
int WidestChange(const QImage& one, const QImage& other) {
  constexpr int kGap = 12;
  int widest = 0;
  for (int y = 0; y < std::min(one.height(), other.height()); ++y) {
    int start = -1;
    int last = -1;
    for (int x = 0; x < std::min(one.width(), other.width()); ++x) {
      if (one.pixel(x, y) == other.pixel(x, y)) continue;
      if (start < 0 || x - last > kGap) start = x;
      last = x;
      widest = std::max(widest, last - start + 1);
    }
  }
  return widest;
}

}  // namespace

// The older counting of the second company (DEMO_UFRS), whose warehouses stop negative balances: the count
// entry (80) and the posting of its differences (86), by keys.
class OlderCounts : public Desktop {
 protected:
  void SetUp() override {
    Desktop::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    UseCompany("DEMO_UFRS");
    SignIn();
  }

  // On 80, from the count date to the row's stock code, past the header and its defaults.
  void ToTheStock() {
    Open("80");
    Retype("01012027");
    Key("Tab Tab Tab Tab Tab Tab");
  }
  // The stock, its warehouse and, past the project, the quantity.
  void TypeRow(const QString& stock, const QString& quantity) {
    Type(stock);
    Key("Tab");
    Retype("1");
    Key("Tab Tab ctrl+a");
    if (quantity.startsWith('-')) Key("minus");
    Type(quantity.mid(quantity.startsWith('-') ? 1 : 0));
  }
};

// A stock's name is shown whole beside its code, not cut by the field beside it: a long name put in the place
// of a short one changes the screen over the long name's whole width.
TEST_F(OlderCounts, AStocksNameIsShownWhole) {
  const QString name = "Bulaşık Makinesi Tableti 50'li";
  Open("80");
  Retype("15012027");  // a day without counts
  Key("Tab Tab Tab Tab Tab Tab");
  Type("TEM-002");
  Key("Tab");
  Settle();
  const QImage long_name = WindowPicture("older_counts_long_name");
  Key("shift+Tab");
  Retype("BAK-001");
  Key("Tab");
  Settle();
  const QImage short_name = WindowPicture("older_counts_short_name");
  EXPECT_GE(WidestChange(long_name, short_name), QFontMetrics(QFont()).horizontalAdvance(name) * 9 / 10);
}

// A count below zero is refused and said; nothing is stored.
TEST_F(OlderCounts, ACountBelowZeroIsRefused) {
  ToTheStock();
  TypeRow("BAK-002", "-999");
  Key("F5");
  EXPECT_EQ(Answer(), "Miktar sıfırdan küçük olamaz.");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLSAYIM WHERE MIKTAR < 0"), "0");
}

// After F5 the next stock code goes into Stok Kodu, not into the quantity of the row just saved.
TEST_F(OlderCounts, AfterASaveTheNextCodeGoesIntoStokKodu) {
  ToTheStock();
  TypeRow("BAK-005", "40");
  Key("F5");
  ASSERT_TRUE(WaitForValue("SELECT MIKTAR FROM TBLSAYIM WHERE STOK_KODU = 'BAK-005'", "40.00000000"));
  Settle();
  Type("BAK-006");
  EXPECT_EQ(Copy("ctrl+a"), "BAK-006");
  Screenshot("older_counts_after_save");
}

// 86 ends by saying that it wrote the differences, and names the stock whose surplus it left out while
// "(-)ler Giriş İşlensin" is off.
TEST_F(OlderCounts, PostingTheDifferencesSaysWhatItDidAndNamesTheSurplus) {
  // BAK-005 counted far above its balance in warehouse 1.
  Rows(
      "INSERT INTO TBLSAYIM (SUBE_KODU, TARIH, STOK_KODU, DEPO_KODU, CEVRIM, MIKTAR, KAYITYAPANKUL, "
      "KAYITTARIHI) VALUES (1, '2027-01-01', 'BAK-005', 1, 0, 5000, 'ADMIN', '2027-01-01')");
  Open("86");
  Screenshot("older_counts_86");
  Retype("01012027");  // the count date has the focus
  Key("Tab");
  Retype("1");
  Key("Tab");
  Retype("2");
  Key("alt+t");
  const QString said = Answer("Return", 60000);
  EXPECT_TRUE(said.startsWith("Sayım farkları hareketlere işlendi.")) << said.toStdString();
  EXPECT_TRUE(said.contains("1 satırda sayılan, kayıtlı bakiyeden fazla (BAK-005)")) << said.toStdString();
  EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLSTHAR WHERE STOK_KODU = 'BAK-002' AND DEPO_KODU = 1 AND "
                  "STHAR_HTUR = 'A' AND STHAR_GCKOD = 'C' AND STHAR_GCMIK = 126"),
            "1");
}

// The carry-over (272), the count deletion (82) and the cancelling of the differences' movements (275) open
// over the middle of the desktop, the wide one as the small ones.
TEST_F(OlderCounts, TheCountDialogsOpenOverTheDesktopsMiddle) {
  const QPoint middle = ActiveGeometry().center();
  for (const auto& [program, title] : {std::pair{"272", "Sayımdan Devir İşleme"},
                                       {"82", "Sayım İptali"},
                                       {"275", "Sayım Farkı Satış Hareket İptali"}}) {
    Open(program);
    ASSERT_TRUE(WaitForWindow(title)) << ActiveTitle().toStdString();
    Settle();
    const QRect dialog = ActiveGeometry();
    Screenshot(QString("older_counts_dialog_") + program);
    EXPECT_LE(std::abs(dialog.center().x() - middle.x()), 40) << program;
    EXPECT_LE(std::abs(dialog.center().y() - middle.y()), 60) << program;
    Key("Escape");
    ASSERT_TRUE(WaitForWindow(" – Kavrel Stok", true)) << ActiveTitle().toStdString();
  }
}
