#include <sys/resource.h>

#include <QDir>
#include <QRegularExpression>
#include <csignal>

#include "suite/company/data_folder.h"
#include "tests/support/ledger.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/trials/trade_trial.h"
#include "tests/trials/trial_support.h"

namespace {

constexpr char kFolderVariable[] = "KAVREL_FULL_DISK_FOLDER";
// What a fresh process posts: "invoice" or a movement.
constexpr char kPostingVariable[] = "KAVREL_FULL_DISK_POSTING";
// What the files of the company may still grow by once the disk is full.
constexpr rlim_t kRoomLeft = 64 * 1024;
constexpr int kMostPostings = 3000;
constexpr int kRefusals = 5;

class FullDiskWorker : public Trial {
 protected:
  // Posts through the movement screen; true when a row of that voucher is stored.
  bool Post(ScreenDriver& screen, const QString& voucher, int posting) {
    messages.Clear();
    screen.Fill({{"STHAR_GCKOD", posting % 3 == 2 ? "C" : "G"},
                 {"DEPO_KODU", 1 + posting % 2},
                 {"sthar_gcmik", 1 + posting % 5},
                 {"STHAR_NF", 2.5},
                 {"FISNO", voucher},
                 {"STHAR_ACIKLAMA", QString(40, u'x')}});
    screen.Save();
    return company->Count("TBLSTHAR", "FISNO = '" + voucher + "'") == 1;
  }

  static void Say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
  }
};

// The largest file of the folder: no file may grow past it by more than the room left, as on a full disk.
rlim_t LargestFile(const QString& folder) {
  qint64 largest = 0;
  for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
    largest = std::max(largest, file.size());
  return static_cast<rlim_t>(largest);
}

void LimitFileSize(rlim_t size) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = std::min(size, limit.rlim_max);
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs a worker below on the company to its end, and gives what it said.
QString OutputOfWorker(const Company& company, const QString& test, const QString& posting = {}) {
  const auto worker =
      StartWorker(test, {{kFolderVariable, company.Folder().Path()}, {kPostingVariable, posting}});
  if (!worker->waitForFinished(300'000)) {
    ADD_FAILURE() << "the posting process hangs";
    return {};
  }
  EXPECT_EQ(worker->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(worker->exitCode(), 0);
  return QString::fromUtf8(worker->readAllStandardOutput());
}

}  // namespace

// Run by the trial below: fills the disk with postings, then posts once more after space is freed. Says which
// postings it has seen stored, and what the screen showed for those that were not.
TEST_F(FullDiskWorker, PostsUntilTheDiskIsFull) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only inside the trial";
  messages.AllowErrors();
  company.emplace(Company::kShared, folder);
  auto screen = Open(18);
  screen.Fill("STOK_KODU", "A");

  // A write past the limit fails as it does on a full disk, instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  LimitFileSize(LargestFile(folder) + kRoomLeft);
  int refused = 0;
  for (int posting = 0; posting < kMostPostings && refused < kRefusals; ++posting) {
    const QString voucher = QString("D%1").arg(posting);
    if (Post(screen, voucher, posting)) {
      Say("STORED " + voucher);
    } else {
      ++refused;
      Say("REFUSED " + voucher + " " + messages.Notices().join(" / ").simplified());
    }
  }

  LimitFileSize(RLIM_INFINITY);
  if (Post(screen, "AGAIN", 0)) Say("STORED AGAIN");
}

// Run by the trial below: posts sales invoices, open and paid in cash in turns, until the disk is full, then
// once more after space is freed.
TEST_F(FullDiskWorker, PostsInvoicesUntilTheDiskIsFull) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only inside the trial";
  messages.AllowErrors();
  company.emplace(Company::kShared, folder);
  // Says whether the invoice was stored, or what the posting listed and raised; true when stored.
  const auto post = [](int invoice) {
    QStringList errors;
    const QString number = PostSalesInvoice(ProposedInvoiceNumber(), QString("C00%1").arg(1 + invoice % 8),
                                            invoice % 2 == 1, &errors);
    Say(number.isEmpty()
            ? "REFUSED " + errors.filter(QRegularExpression("^(?!\\(Info\\))")).join(" / ").simplified()
            : "STORED " + number);
    return !number.isEmpty();
  };
  std::signal(SIGXFSZ, SIG_IGN);
  LimitFileSize(LargestFile(folder) + kRoomLeft);
  int refused = 0;
  for (int invoice = 0; invoice < kMostPostings && refused < kRefusals; ++invoice)
    if (!post(invoice)) ++refused;
  LimitFileSize(RLIM_INFINITY);
  if (post(0)) Say("AGAIN");
}

// Run by the trials below once the process that filled the disk has ended: opens the company afresh, as the
// clerk does the next morning, and posts once more.
TEST_F(FullDiskWorker, PostsInAFreshProcess) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only inside the trial";
  messages.AllowErrors();
  company.emplace(Company::kShared, folder);
  if (qEnvironmentVariable(kPostingVariable) == "invoice") {
    QStringList errors;
    const QString number = PostSalesInvoice(ProposedInvoiceNumber(), "C001", false, &errors);
    Say(number.isEmpty() ? "REFUSED " + errors.join(" / ").simplified() : "STORED " + number + "\nFRESH");
    return;
  }
  auto screen = Open(18);
  screen.Fill("STOK_KODU", "A");
  Say(Post(screen, "FRESH", 0) ? "STORED FRESH"
                               : "REFUSED FRESH " + messages.Notices().join(" / ").simplified());
}

// The sales invoices of a full disk are refused with their error and leave nothing behind; those stored
// before are whole, the books hold, and once there is room a fresh process opens the company and posts.
TEST(FullDisk, PostingSalesInvoicesOntoAFullDiskGivesAnErrorAndLosesNothing) {
  Company company;
  SalesTrade(company);
  const QString filled = OutputOfWorker(company, "FullDiskWorker.PostsInvoicesUntilTheDiskIsFull");
  const QString fresh = OutputOfWorker(company, "FullDiskWorker.PostsInAFreshProcess", "invoice");
  EXPECT_TRUE(fresh.contains("\nFRESH\n")) << "a fresh process could not post: " << fresh.toStdString();
  const QString output = filled + fresh;

  QStringList stored;
  int refused = 0;
  for (const QString& line : output.split('\n')) {
    if (line.startsWith("STORED ")) stored << line.section(' ', 1, 1);
    if (!line.startsWith("REFUSED")) continue;
    ++refused;
    EXPECT_FALSE(line.section(' ', 1).trimmed().isEmpty()) << "an invoice was refused without a word";
  }
  ASSERT_EQ(refused, kRefusals) << "the disk never got full";
  EXPECT_GT(stored.size(), kRefusals + 1) << "the disk was full from the start";
  EXPECT_TRUE(output.contains("\nAGAIN\n")) << "posting did not work again once there was room";
  for (const QString& number : stored)
    EXPECT_EQ(company.Count("TBLFATUIRS", "FTIRSIP = '1' AND FATIRS_NO = '" + number + "'"), 1)
        << number.toStdString() << " was confirmed and is gone";
  EXPECT_EQ(company.Count("TBLFATUIRS", "FTIRSIP = '1'"), stored.size()) << "a refused invoice is stored";
  EXPECT_THAT(InvoiceProblems(company), testing::IsEmpty());
  EXPECT_THAT(LedgerProblems(company), testing::IsEmpty());
}

// The same of the movement screen's postings.
TEST(FullDisk, PostingOntoAFullDiskGivesAnErrorAndLosesNothing) {
  Company company;
  AddStock(company, "A");
  AddWarehouse(company, 1);
  AddWarehouse(company, 2);
  for (int receipt = 0; receipt < 5; ++receipt)
    AddReceipt(company, "A", 1 + receipt % 2, 10, {{"FISNO", QString("E%1").arg(receipt)}});

  const QString filled = OutputOfWorker(company, "FullDiskWorker.PostsUntilTheDiskIsFull");
  const QString fresh = OutputOfWorker(company, "FullDiskWorker.PostsInAFreshProcess");
  EXPECT_TRUE(fresh.contains("STORED FRESH")) << "a fresh process could not post: " << fresh.toStdString();
  const QString output = filled + fresh;

  QStringList stored;
  QStringList refused;
  for (const QString& line : output.split('\n')) {
    if (line.startsWith("STORED ")) stored << line.section(' ', 1, 1);
    if (!line.startsWith("REFUSED ")) continue;
    refused << line.section(' ', 1, 1);
    EXPECT_FALSE(line.section(' ', 2).trimmed().isEmpty())
        << refused.last().toStdString() << " was refused without a word";
  }
  ASSERT_EQ(refused.size(), kRefusals) << "the disk never got full";
  EXPECT_GT(stored.size(), kRefusals) << "the disk was full from the start";
  EXPECT_TRUE(stored.contains("AGAIN")) << "posting did not work again once there was room";

  for (const QString& voucher : stored)
    EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = '" + voucher + "'"), 1)
        << voucher.toStdString() << " was confirmed and is gone";
  for (const QString& voucher : refused)
    EXPECT_EQ(company.Count("TBLSTHAR", "FISNO = '" + voucher + "'"), 0)
        << voucher.toStdString() << " was refused and is stored";
  EXPECT_EQ(company.Count("TBLSTHAR", "FISNO LIKE 'E%'"), 5) << "an earlier receipt is gone";
  EXPECT_THAT(LedgerProblems(company), testing::IsEmpty());
}
