#include "tests/walk/desktop.h"

// Stok Aylık İcmali (160), the summary over all stocks of the branch, for a year typed over the current one.
class MonthlySummary : public Desktop {};

// The sheet is the typed year's: its January holds what the branch's stocks received in January 2026.
// The summary ends with its total line and then the grand total, both named "Toplam".
TEST_F(MonthlySummary, TheSheetIsOfTheYearTyped) {
  const QString received = Value(
      "SELECT CAST(SUM(STHAR_GCMIK) AS INT) FROM STHAR WHERE STHAR_GCKOD = 'G' AND STHAR_HTUR <> 'E' AND "
      "STHAR_TARIH BETWEEN '2026-01-01' AND '2026-01-31' AND SUBE_KODU = 1 AND STOK_KODU IN (SELECT "
      "STOK_KODU FROM STOKANA WHERE DEPO_KODU = 0 AND SUBE_KODU = 1)");
  ASSERT_FALSE(received.isEmpty());
  SignIn({"open", "160"});
  Retype("2026");  // the year has the focus
  Key("alt+r");
  QString sheet;
  ASSERT_TRUE(WaitFor([&] { return (sheet = Copy("ctrl+a")).contains("Ocak\t"); }, 30000));
  EXPECT_TRUE(sheet.contains("\nOcak\t" + received + "\t")) << sheet.toStdString();
  EXPECT_EQ(sheet.count("\nToplam\t"), 2) << sheet.toStdString();
}
