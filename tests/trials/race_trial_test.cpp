#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "suite/company/data_folder.h"
#include "tests/support/book_rows.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/trials/trial_support.h"

namespace {

constexpr int kProcesses = 8;
constexpr int kIssuesEach = 3;
constexpr int kUnits = 10;
constexpr char kFolderVariable[] = "KAVREL_RACE_FOLDER";

class RaceWorker : public Trial {};

constexpr char kStopFile[] = "stop-posting";
constexpr int kMostPostings = 2000;
constexpr int kDateRangeSummary = 186;
constexpr double kPrice = 2.5;

// The stocks that the postings take in turns, and what each had before.
const QStringList kTakenInTurns{"A", "B"};
constexpr int kBefore = 10;

int DaySerial(const QDate& day) { return static_cast<int>(QDate(1899, 12, 30).daysTo(day)); }

}  // namespace

// Run by the race below in processes of its own: issues one unit at a time through the movement screen.
TEST_F(RaceWorker, IssuesOneUnitAtATime) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only inside the race";
  messages.AllowErrors();
  company.emplace(Company::kShared, folder);
  auto screen = Open(18);
  screen.Fill("STOK_KODU", "A");
  for (int issue = 0; issue < kIssuesEach; ++issue) {
    screen.Fill({{"STHAR_GCKOD", "C"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}, {"FISNO", "R"}});
    screen.Save();
  }
}

// Run by the race below: receives one unit of A, then of B, and so on, until it is told to stop. Says which
// postings it has seen stored, and which it has not.
TEST_F(RaceWorker, ReceivesInTurnsUntilStopped) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only inside the race";
  messages.AllowErrors();
  company.emplace(Company::kShared, folder);
  auto screen = Open(18);
  for (int posting = 0; posting < kMostPostings && !QFile::exists(QDir(folder).filePath(kStopFile));
       ++posting) {
    const QString voucher = QString("P%1").arg(posting);
    messages.Clear();
    screen.Fill("STOK_KODU", kTakenInTurns[posting % 2]);
    screen.Fill({{"STHAR_GCKOD", "G"},
                 {"DEPO_KODU", 1},
                 {"sthar_gcmik", 1},
                 {"STHAR_NF", kPrice},
                 {"FISNO", voucher}});
    screen.Save();
    const bool stored = company->Count("TBLSTHAR", "FISNO = '" + voucher + "'") == 1;
    std::printf("%s %s %s\n", stored ? "STORED" : "REFUSED", qPrintable(voucher),
                qPrintable(messages.Notices().join(" / ").simplified()));
    std::fflush(stdout);
  }
}

// The date-range summary runs unattended, as the scheduler runs it, while the movements of its stocks are
// posted. Each run ends, and shows the stocks as the ledger stood after some number of postings.
TEST(Races, AReportRunsWhileAnotherProcessPosts) {
  constexpr int kReports = 4;
  Company company;
  AddWarehouse(company, 1);
  for (const QString& stock : kTakenInTurns) {
    AddStock(company, stock);
    AddReceipt(company, stock, 1, kBefore, {{"STHAR_NF", kPrice}});
  }
  const QDate today = QDate::currentDate();
  const int draft = company.Int(QString("EXEC KSP_RAPORTASLAKEKLE %1, 'Yarış', '{\"tutar_yazsin\": true, "
                                        "\"tarih__1\": %2, \"tarih__2\": %3}' "
                                        "SELECT MAX(RAPFORDATA_SIRANO) FROM RAPORTASLAK")
                                    .arg(kDateRangeSummary)
                                    .arg(DaySerial(today.addDays(-30)))
                                    .arg(DaySerial(today.addDays(30))));
  ASSERT_GT(draft, 0);
  const QDir folder(company.Folder().Path());

  const auto poster =
      StartWorker("RaceWorker.ReceivesInTurnsUntilStopped", {{kFolderVariable, folder.path()}});
  // The reports begin once the poster has stored its first posting, however long a busy machine takes to
  // start it.
  QByteArray posted;
  for (const QDeadlineTimer start(180'000); !posted.contains("STORED ") && !start.hasExpired();)
    if (poster->waitForReadyRead(1000)) posted += poster->readAllStandardOutput();
  ASSERT_TRUE(posted.contains("STORED ")) << "the poster stored nothing";

  std::vector<std::vector<std::string>> reports;
  for (int report = 0; report < kReports; ++report) {
    QProcess host;
    QProcessEnvironment host_environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KAVREL_PASSWORD"})
      host_environment.remove(name);
    host.setProcessEnvironment(host_environment);
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.setChildProcessModifier([] { setsid(); });
    const QString out = folder.filePath(QString("report%1.xlsx").arg(report));
    host.start(QCoreApplication::applicationDirPath() + "/../kavrel",
               {"--data", folder.path(), "--company", company.Name(), "--language", "en", "report", "--draft",
                QString::number(draft), "--out", out});
    ASSERT_TRUE(host.waitForFinished(120'000)) << "the report hangs";
    EXPECT_EQ(host.exitCode(), 0) << "report " << report << " failed";
    reports.push_back(WorkbookRows(out));
  }
  QFile(folder.filePath(kStopFile)).open(QIODevice::WriteOnly);
  ASSERT_TRUE(poster->waitForFinished(120'000)) << "the poster hangs";
  EXPECT_EQ(poster->exitCode(), 0);

  int stored = 0;
  for (const QString& line : QString::fromUtf8(posted + poster->readAllStandardOutput()).split('\n')) {
    if (line.startsWith("STORED ")) ++stored;
    EXPECT_FALSE(line.startsWith("REFUSED ")) << line.toStdString();
  }
  ASSERT_GT(stored, 0);
  int last_seen = 0;
  for (size_t report = 0; report < reports.size(); ++report) {
    SCOPED_TRACE("report " + std::to_string(report));
    // A row ends with the quantity and amount carried over, received, issued and left.
    std::vector<int> received;
    for (const QString& stock : kTakenInTurns) {
      const auto row = std::ranges::find_if(reports[report], [&](const std::string& line) {
        return QString::fromStdString(line).startsWith(stock + '|');
      });
      ASSERT_NE(row, reports[report].end()) << "no row of " << stock.toStdString();
      const QStringList cells = QString::fromStdString(*row).split('|');
      ASSERT_GE(cells.size(), 8);
      const auto figure = [&](int from_end) {
        return QString(cells[cells.size() - from_end]).replace(u',', u'.').toDouble();
      };
      EXPECT_EQ(figure(6), figure(2)) << *row;
      EXPECT_EQ(figure(6) * kPrice, figure(5)) << *row;
      EXPECT_EQ(figure(2) * kPrice, figure(1)) << *row;
      received.push_back(static_cast<int>(figure(6)) - kBefore);
    }
    // After n postings A has received ceil(n / 2) and B floor(n / 2).
    const int seen = received[0] + received[1];
    EXPECT_EQ(received[0], (seen + 1) / 2);
    EXPECT_GE(seen, last_seen) << "a report saw fewer postings than the one before it";
    EXPECT_LE(seen, stored);
    last_seen = seen;
  }
  EXPECT_GT(last_seen, 0) << "no report ran while the postings did";
}

TEST(Races, EightProcessesIssueTheLastTenUnitsExactlyOnce) {
  Company company;
  AddStock(company, "A");
  AddWarehouse(company, 1, kStopsOnNegative);
  AddReceipt(company, "A", 1, kUnits);
  StopOnNegativeBalance(company);

  std::vector<std::unique_ptr<QProcess>> workers;
  for (int process = 0; process < kProcesses; ++process) {
    workers.push_back(
        StartWorker("RaceWorker.IssuesOneUnitAtATime", {{kFolderVariable, company.Folder().Path()}}));
  }
  for (auto& worker : workers) {
    ASSERT_TRUE(worker->waitForFinished(120'000)) << "a process hangs";
    EXPECT_EQ(worker->exitStatus(), QProcess::NormalExit);
  }

  EXPECT_EQ(company.Count("TBLSTHAR", "STHAR_GCKOD = 'C'"), kUnits);
  EXPECT_EQ(Balance(company, "A", 1), 0);
}
