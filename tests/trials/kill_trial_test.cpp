/*
 * Kills processes while they post stock movements and checks that each voucher they reported is
 * still stored and that the ledger has no problems. The trial prepares a company folder per worker
 * and passes it through the environment. The worker prints a voucher number only once it has
 * counted its row, and the trial reads those lines back after the kill.
 */
#include <QRandomGenerator>
#include <QThread>

#include "suite/company/data_folder.h"
#include "tests/support/ledger.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/trials/trial_support.h"

namespace {

constexpr int kKills = 200;
constexpr int kAtOnce = 8;
constexpr char kFolderVariable[] = "KAVREL_KILL_FOLDER";

class PostingWorker : public Trial {};

}  // namespace

// Run by the trial below: posts receipts and issues, and says which it has seen stored.
TEST_F(PostingWorker, PostsUntilKilled) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only inside the trial";
  messages.AllowErrors();
  company.emplace(Company::kShared, folder);
  auto screen = Open(18);
  screen.Fill("STOK_KODU", "A");
  for (int posting = 0;; ++posting) {
    const QString voucher = QString("K%1").arg(posting);
    screen.Fill({{"STHAR_GCKOD", posting % 3 == 2 ? "C" : "G"},
                 {"DEPO_KODU", 1 + posting % 2},
                 {"sthar_gcmik", 1 + posting % 5},
                 {"STHAR_NF", 2.5},
                 {"FISNO", voucher}});
    screen.Save();
    if (company->Count("TBLSTHAR", "FISNO = '" + voucher + "'") == 1) {
      // Without the flush, confirmed vouchers would sit in the buffer and die with the process. A
      // kill between saving and printing leaves a stored row that nobody confirmed, which the
      // trial accepts.
      std::printf("%s\n", qPrintable(voucher));
      std::fflush(stdout);
    }
  }
}

TEST(Killed, APostingProcessKilledAtRandomLosesNothingThatItConfirmed) {
  QRandomGenerator random(20261228);
  int confirmed = 0;
  for (int round = 0; round < kKills / kAtOnce; ++round) {
    std::vector<std::unique_ptr<Company>> companies;
    // Declared after the companies, so the processes are destroyed before the folders they work
    // in.
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int process = 0; process < kAtOnce; ++process) {
      auto& company = *companies.emplace_back(std::make_unique<Company>());
      AddStock(company, "A");
      AddWarehouse(company, 1);
      AddWarehouse(company, 2);
      // A killed worker's last words are of no interest.
      workers.push_back(
          StartWorker("PostingWorker.PostsUntilKilled", {{kFolderVariable, company.Folder().Path()}}, false));
    }
    for (auto& worker : workers) {
      // The waits add up: each is 18 to 112 ms, so the eighth worker is killed 144 to 896 ms after
      // this loop starts.
      QThread::msleep(random.bounded(150, 900) / kAtOnce);
      worker->kill();
    }
    for (size_t process = 0; process < workers.size(); ++process) {
      workers[process]->waitForFinished(10'000);
      Company& company = *companies[process];
      // Other output of the test process is skipped by its first letter; the increment is never
      // zero and only counts.
      for (const QByteArray& line : workers[process]->readAllStandardOutput().split('\n'))
        if (line.startsWith('K') && ++confirmed)
          EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = '" + QString::fromLatin1(line) + "'"), 1)
              << line.toStdString() << " was confirmed and is gone";
      EXPECT_THAT(LedgerProblems(company), testing::IsEmpty());
    }
  }
  // Most processes were killed in the middle of their work, not before it.
  EXPECT_GT(confirmed, kKills);
}
