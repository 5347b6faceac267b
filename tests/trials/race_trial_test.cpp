#include <QCoreApplication>
#include <QProcess>

#include "suite/company/data_folder.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/trials/trial_support.h"

namespace {

constexpr int kProcesses = 8;
constexpr int kIssuesEach = 3;
constexpr int kUnits = 10;
constexpr char kFolderVariable[] = "KAVREL_RACE_FOLDER";

class RaceWorker : public Trial {};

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

TEST(Races, EightProcessesIssueTheLastTenUnitsExactlyOnce) {
  Company company;
  AddStock(company, "A");
  AddWarehouse(company, 1, kStopsOnNegative);
  AddReceipt(company, "A", 1, kUnits);
  StopOnNegativeBalance(company);

  std::vector<std::unique_ptr<QProcess>> workers;
  for (int process = 0; process < kProcesses; ++process) {
    auto& worker = *workers.emplace_back(std::make_unique<QProcess>());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kFolderVariable, company.Folder().Path());
    worker.setProcessEnvironment(environment);
    worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    worker.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RaceWorker.IssuesOneUnitAtATime"});
  }
  for (auto& worker : workers) {
    ASSERT_TRUE(worker->waitForFinished(120'000)) << "a process hangs";
    EXPECT_EQ(worker->exitStatus(), QProcess::NormalExit);
  }

  EXPECT_EQ(company.Count("TBLSTHAR", "STHAR_GCKOD = 'C'"), kUnits);
  EXPECT_EQ(Balance(company, "A", 1), 0);
}
