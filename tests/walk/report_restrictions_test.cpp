#include <QFile>
#include <QRegularExpression>

#include "tests/walk/desktop.h"

// A restriction of a report (158, Stok Hareketleri Dökümü), by keys, kept as a draft and run from the command
// line.
class ReportRestrictions : public Desktop {
 protected:
  // On the report's restrictions, a restriction of Stok Kodu opened in the condition window with the value
  // typed; the window stays open.
  void TypeAStockCodeRestriction(const QString& value) {
    Key("ctrl+Tab ctrl+Tab");  // Kısıtlar
    Settle();
    Key("alt+e");  // Ekle: the first field, Stok Kodu
    Key("Tab Tab");
    Key("Return");  // the restriction opens in the condition window
    Settle();
    Key("Tab");
    Type(value);
  }
};

TEST_F(ReportRestrictions, EnterOpensARestrictionAndAltTStoresIt) {
  SignIn({"open", "158"});
  TypeAStockCodeRestriction("BAK-001");
  Key("alt+t");  // Tamam
  Settle();
  Key("alt+s");  // Sakla
  ASSERT_TRUE(WaitForWindow("Rapor Taslak Bilgileri")) << ActiveTitle().toStdString();
  Type("Walk");
  Key("alt+k");
  const QString saved = Answer();
  const QRegularExpressionMatch number =
      QRegularExpression("Taslak (\\d+) numarasıyla saklandı").match(saved);
  ASSERT_TRUE(number.hasMatch()) << saved.toStdString();

  const QString out = data_folder() + "/walk.json";
  Command({"report", "--draft", number.captured(1), "--out", out});
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString report = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(report.contains("BAK-001"));
  EXPECT_FALSE(report.contains("BAK-002")) << "the restriction was not kept";
}

// While the condition is open the report's buttons are off: Alt+R runs nothing, and types no "r" into the
// value either.
TEST_F(ReportRestrictions, AnAltKeyOfAButtonThatIsOffTypesNothing) {
  SignIn({"open", "158"});
  TypeAStockCodeRestriction("BAK-001");
  Key("alt+r");
  Settle();
  EXPECT_EQ(Copy("ctrl+a"), "BAK-001");
}
