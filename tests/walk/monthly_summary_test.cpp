#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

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

// The sheet printed to a PDF file is headed as the printing page set it: the report's title and the time of
// the run.
TEST_F(MonthlySummary, ThePrintedSheetCarriesThePagesHeading) {
  const QString pdf = data_folder() + "/icmal.pdf";
  SignIn({"open", "160"});
  Key("alt+r");
  ASSERT_TRUE(WaitFor([&] { return Copy("ctrl+a").contains("Ocak\t"); }, 30000));
  Key("ctrl+p");
  ASSERT_TRUE(WaitForWindow("Yazdır")) << ActiveTitle().toStdString();
  Key("alt+d");  // Çıktı dosyası, on the PDF printer
  Retype(pdf);
  Key("alt+y");  // Yazdır
  ASSERT_TRUE(WaitFor([&] { return QFileInfo(pdf).size() > 0; }, 30000));
  Settle();
  QProcess text;
  text.start("pdftotext", {"-layout", "-l", "1", pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(15000));
  const QString page = QString::fromUtf8(text.readAllStandardOutput());
  const QString heading = page.trimmed().section('\n', 0, 0);
  EXPECT_TRUE(heading.contains("Stok Aylık İcmali")) << page.toStdString();
  EXPECT_TRUE(heading.contains(QRegularExpression(R"(\d\d\.\d\d\.\d{4})"))) << page.toStdString();
}
