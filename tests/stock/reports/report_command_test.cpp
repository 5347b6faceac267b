#include <unistd.h>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/book_rows.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ContainsRegex;
using testing::EndsWith;
using testing::StartsWith;

// The host in a process of its own, on a data folder that starts as the demo.
class ReportCommand : public testing::Test {
 protected:
  int Run(const QStringList& arguments, const QByteArray& input = {}, QString* output = nullptr,
          int timeout_ms = 200'000) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KAVREL_PASSWORD"})
      environment.remove(name);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(work.path());
    process.setChildProcessModifier([] { setsid(); });
    process.start(QCoreApplication::applicationDirPath() + "/../kavrel",
                  QStringList{"--data", "data", "--language", "en"} + arguments);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(timeout_ms));
    if (output) *output = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitCode();
  }

  QString Path(const QString& name) const { return work.filePath(name); }

  QTemporaryDir work;
};

// A stock with Turkish letters, 10 at 5 carried over into 2024, 4 at 6 in and 3 at 8 out, and a draft of the
// date-range summary for 2024 with amounts.
constexpr char kSetUp[] = R"(
INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, ISLETME_KODU, OLCU_BR1) VALUES ('ÇŞ-1', 'Şekerli Çığ Ürünü', 1, 'KG')
INSERT INTO TBLSTSABITEK (STOK_KODU) VALUES ('ÇŞ-1')
INSERT INTO TBLSTHAR (SUBE_KODU, STOK_KODU, DEPO_KODU, STHAR_TARIH, STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK, STHAR_NF)
  VALUES (1, 'ÇŞ-1', 1, '20231220', 'A', 'G', 10, 5), (1, 'ÇŞ-1', 1, '20240201', 'D', 'G', 4, 6),
         (1, 'ÇŞ-1', 1, '20240301', 'D', 'C', 3, 8)
EXEC KSP_RAPORTASLAKEKLE 186, 'Çığ', '{"tutar_yazsin": true, "tarih__1": 45292, "tarih__2": 45657, "Stok_kodu_edit": "ÇŞ-1"}'
SELECT MAX(RAPFORDATA_SIRANO) FROM RAPORTASLAK
)";

}  // namespace

TEST_F(ReportCommand, WritesADraftThatOtherProgramsRead) {
  QString output;
  ASSERT_EQ(Run({"sql"}, kSetUp, &output), 0);
  const QString draft = output.split('\n').value(1).trimmed();
  ASSERT_EQ(Run({"report", "--draft", draft, "--out", "r.xlsx"}), 0);
  ASSERT_EQ(Run({"report", "--draft", draft, "--out", "r.pdf"}), 0);

  // The demo's variants may add columns between the name and the unit.
  EXPECT_THAT(WorkbookRows(Path("r.xlsx")),
              Contains(AllOf(StartsWith("ÇŞ-1|Şekerli Çığ Ürünü|"), EndsWith("|KG|10|50|4|24|3|24|11|50"))));
  EXPECT_THAT(PdfText(Path("r.pdf")), ContainsRegex("ÇŞ-1 Şekerli Çığ Ürünü .*KG 10.00 50.00 4.00 24.00 3.00 "
                                                    "24.00 11.00 50.00"));
}

// A draft saved for the printer writes the file that was asked for, and asks for no printer on the way.
TEST_F(ReportCommand, WritesADraftSavedForThePrinterToItsFile) {
  QString output;
  ASSERT_EQ(
      Run({"sql"}, QByteArray(kSetUp).replace(R"("tutar_yazsin": true)", R"("EkranYazici": 1, "Kopya": 2)"),
          &output),
      0);
  const QString draft = output.split('\n').value(1).trimmed();
  ASSERT_EQ(Run({"report", "--draft", draft, "--out", "r.pdf"}, {}, nullptr, 60'000), 0);
  EXPECT_THAT(PdfText(Path("r.pdf")), ContainsRegex("ÇŞ-1 Şekerli Çığ Ürünü .*KG 10.00 "));
}

TEST_F(ReportCommand, WritesNoFileForAnUnknownDraft) {
  EXPECT_NE(Run({"report", "--draft", "999", "--out", "r.pdf"}), 0);
  EXPECT_FALSE(QFile::exists(Path("r.pdf")));
}
