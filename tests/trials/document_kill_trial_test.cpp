#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "suite/company/data_folder.h"
#include "tests/support/ledger.h"
#include "tests/trials/trade_trial.h"
#include "tests/trials/trial_support.h"

namespace {

constexpr int kKills = 100;
constexpr int kAtOnce = 8;
constexpr int kBordros = 60;
constexpr char kFolderVariable[] = "KAVREL_DOCUMENT_KILL_FOLDER";

class DocumentWorker : public Trial {
 protected:
  // Opens the company of the trial; false outside it.
  bool OpenShared() {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty()) return false;
    messages.AllowErrors();
    company.emplace(Company::kShared, folder);
    Say("READY");
    return true;
  }

  static void Say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
  }
};

// Starts eight workers at a time on copies of the prepared company and kills each at a random moment of its
// work; `check` looks at what each left, with the lines that it printed.
void KillAtRandom(const char* worker_test, const std::function<void(Company&)>& prepare,
                  const std::function<void(Company&, const QStringList&)>& check) {
  QTemporaryDir prepared;
  {
    Company company;
    prepare(company);
    company.CopyFilesTo(prepared.path());
  }
  QRandomGenerator random(20270101);
  int confirmed = 0;
  for (int round = 0; round < kKills / kAtOnce + (kKills % kAtOnce ? 1 : 0); ++round) {
    const int at_once = std::min(kAtOnce, kKills - round * kAtOnce);
    std::vector<std::unique_ptr<Company>> companies;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int process = 0; process < at_once; ++process) {
      auto& company = *companies.emplace_back(std::make_unique<Company>(Company::kCopy, prepared.path()));
      workers.push_back(StartWorker(worker_test, {{kFolderVariable, company.Folder().Path()}}));
    }
    std::vector<QByteArray> output(workers.size());
    for (size_t process = 0; process < workers.size(); ++process) {
      QProcess& worker = *workers[process];
      while (!output[process].contains("READY\n") && worker.waitForReadyRead(60'000))
        output[process] += worker.readAllStandardOutput();
      QThread::msleep(random.bounded(0, 700) / kAtOnce);
      worker.kill();
    }
    for (size_t process = 0; process < workers.size(); ++process) {
      workers[process]->waitForFinished(10'000);
      output[process] += workers[process]->readAllStandardOutput();
      QStringList lines;
      for (const QString& line : QString::fromLatin1(output[process]).split('\n'))
        if (line.startsWith("DONE ")) lines << line.mid(5);
      confirmed += static_cast<int>(lines.size());
      Company& company = *companies[process];
      check(company, lines);
      EXPECT_THAT(LedgerProblems(company), testing::IsEmpty());
    }
  }
  // Most processes were killed in the middle of their work, not before it.
  EXPECT_GT(confirmed, kKills);
}

}  // namespace

// Run by the trial below: posts sales invoices, open and paid in cash in turns, and says which it has seen
// stored.
TEST_F(DocumentWorker, PostsInvoicesUntilKilled) {
  if (!OpenShared()) GTEST_SKIP() << "runs only inside the trial";
  for (int invoice = 0;; ++invoice) {
    const QString number =
        PostSalesInvoice(ProposedInvoiceNumber(), QString("C00%1").arg(1 + invoice % 8), invoice % 2 == 1);
    if (!number.isEmpty()) Say("DONE " + number);
  }
}

// Run by the trial below: completes the exit bordros one after another, and says which it has seen done.
TEST_F(DocumentWorker, CompletesBordrosUntilKilled) {
  if (!OpenShared()) GTEST_SKIP() << "runs only inside the trial";
  for (int bordro = 1; bordro <= kBordros; ++bordro)
    if (CompleteExitBordro(ExitBordroNumber(bordro)).isEmpty()) Say("DONE " + ExitBordroNumber(bordro));
}

TEST(Killed, AProcessPostingSalesInvoicesKilledAtRandomLeavesEachWholeOrNotAtAll) {
  KillAtRandom("DocumentWorker.PostsInvoicesUntilKilled", SalesTrade,
               [](Company& company, const QStringList& lines) {
                 for (const QString& number : lines)
                   EXPECT_EQ(company.Count("TBLFATUIRS", "FTIRSIP = '1' AND FATIRS_NO = '" + number + "'"), 1)
                       << number.toStdString() << " was confirmed and is gone";
                 EXPECT_THAT(InvoiceProblems(company), testing::IsEmpty());
               });
}

TEST(Killed, AProcessCompletingBordrosKilledAtRandomLeavesEachWholeOrNotAtAll) {
  KillAtRandom(
      "DocumentWorker.CompletesBordrosUntilKilled",
      [](Company& company) { OpenExitBordros(company, kBordros); },
      [](Company& company, const QStringList& lines) {
        for (const QString& bordro : lines)
          EXPECT_EQ(company.Count("TBLBORDROMAS", "BORDROTAMAMLANDI = 'E' AND BORDRONO = '" + bordro + "'"),
                    1)
              << bordro.toStdString() << " was confirmed and is not completed";
        EXPECT_THAT(BordroProblems(company), testing::IsEmpty());
      });
}
