#include "suite/company/data_folder.h"
#include "tests/trials/trial_support.h"
#include "trade/library/document_numbers.h"

namespace {

constexpr int kClerks = 4;
constexpr int kNumbersEach = 100;
constexpr char kFolderVariable[] = "KAVREL_NUMBER_RACE_FOLDER";
constexpr char kClerkVariable[] = "KAVREL_NUMBER_RACE_CLERK";

class NumberClerk : public Trial {};

QString NumberOf(int clerk, int document) {
  return QString("A%1%2").arg(clerk).arg(document, 13, 10, QChar(u'0'));
}

}  // namespace

// Run by the race below in processes of its own: stores numbers of series A as fast as it can.
TEST_F(NumberClerk, StoresTheLastNumbers) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only inside the race";
  company.emplace(Company::kShared, folder);
  const int clerk = qEnvironmentVariableIntValue(kClerkVariable);
  for (int document = 1; document <= kNumbersEach; ++document)
    if (!SonFaturaNoKaydet('A', true, afSFat, NumberOf(clerk, document)))
      std::printf("REFUSED %d\n", document);
}

// Clerks who save documents at once, starting on an empty number table, leave one row of the series, which
// holds the number that one of them stored last.
TEST(Races, ClerksStoringNumbersAtOnceLeaveOneRow) {
  Company company;
  std::vector<std::unique_ptr<QProcess>> clerks;
  for (int clerk = 1; clerk <= kClerks; ++clerk) {
    clerks.push_back(
        StartWorker("NumberClerk.StoresTheLastNumbers",
                    {{kFolderVariable, company.Folder().Path()}, {kClerkVariable, QString::number(clerk)}}));
  }
  QStringList last;
  for (int clerk = 1; clerk <= kClerks; ++clerk) {
    QProcess& process = *clerks[clerk - 1];
    ASSERT_TRUE(process.waitForFinished(180'000)) << "clerk " << clerk << " hangs";
    EXPECT_EQ(process.exitCode(), 0) << "clerk " << clerk << " failed";
    const QByteArray output = process.readAllStandardOutput();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << "clerk " << clerk << ": " << output.toStdString();
    EXPECT_FALSE(output.contains("REFUSED")) << "clerk " << clerk << " lost a number";
    last << NumberOf(clerk, kNumbersEach);
  }
  const QStringList rows = company.Rows("SELECT SUBE_KODU, TIP, SERI, ALTTIP, NUMARA FROM TBLFATUNO");
  ASSERT_EQ(rows.size(), 1) << rows.join("\n").toStdString();
  EXPECT_TRUE(last.contains(rows[0].section('|', 4))) << rows[0].toStdString();
  EXPECT_TRUE(rows[0].startsWith("1|1|A|NULL|")) << rows[0].toStdString();
}
