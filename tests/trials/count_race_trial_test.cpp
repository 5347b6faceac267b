#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "platform/base/date_time.h"
#include "stock/counts/processing/processing_engine.h"
#include "suite/company/data_folder.h"
#include "tests/support/counts.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/trials/trial_support.h"

namespace {

constexpr int kClerks = 2;
constexpr char kFolderVariable[] = "KAVREL_COUNT_RACE_FOLDER";
constexpr char kClerkVariable[] = "KAVREL_COUNT_RACE_CLERK";
const QString kCount = "000000000000001";
// The count is processed already.
constexpr int kProcessed = 3235;

class CountClerk : public Trial {};

QString ReadyFile(const QString& folder, int clerk) {
  return QDir(folder).filePath(QString("ready-%1").arg(clerk));
}

}  // namespace

// Run by the race below in processes of its own: loads the processings as the screen lists them, waits until
// every clerk has the count before it unprocessed, and processes it. Says how that ended.
TEST_F(CountClerk, ProcessesTheCount) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only inside the race";
  messages.AllowErrors();
  company.emplace(Company::kShared, folder);
  Session().SetEnt_Kayit_Tar(EncodeDate(2026, 12, 31));
  TSayimIslemeEngine engine;
  engine.RefreshSayimIslemeList();
  ASSERT_EQ(engine.SayimIslemeList().size(), 1u);
  TSayimIsleme record = engine.SayimIslemeList().front();
  ASSERT_FALSE(record.SayimIslendi());

  QFile(ReadyFile(folder, qEnvironmentVariableIntValue(kClerkVariable))).open(QIODevice::WriteOnly);
  const auto all_ready = [&] {
    for (int clerk = 1; clerk <= kClerks; ++clerk)
      if (!QFile::exists(ReadyFile(folder, clerk))) return false;
    return true;
  };
  for (const QDeadlineTimer wait(120'000); !all_ready() && !wait.hasExpired();) QThread::msleep(5);
  ASSERT_TRUE(all_ready()) << "the other clerk never came";

  const TSayimIslemeKayitResult result = engine.SayimiIsle(record);
  std::printf("%s %s\n", result.Ok() ? "PROCESSED" : "REFUSED",
              qPrintable(result.MessageString.simplified()));
  std::fflush(stdout);
}

// Two clerks who process the same count at once, both from a list that showed it unprocessed: one processes
// it, the other is told that it is processed, and the differences are posted once.
TEST(Races, TwoClerksProcessingOneCountAtOncePostItsDifferencesOnce) {
  Company company;
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}}).Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "E"}});
  AddWarehouse(company, 1);
  AddStock(company, "KLM-100", {{"ALIS_FIAT1", 2.5}});
  AddReceipt(company, "KLM-100", 1, 42, {{"STHAR_TARIH", "2026-12-30"}});
  AddCountLine(company, kCount, "KLM-100", 1, 40, {{"PERSONEL_ID", AddCounter(company, "101")}});
  AddProcessing(company, kCount);

  std::vector<std::unique_ptr<QProcess>> clerks;
  for (int clerk = 1; clerk <= kClerks; ++clerk)
    clerks.push_back(StartWorker("CountClerk.ProcessesTheCount", {{kFolderVariable, company.Folder().Path()},
                                                                  {kClerkVariable, QString::number(clerk)}}));
  int processed = 0;
  for (int clerk = 1; clerk <= kClerks; ++clerk) {
    QProcess& process = *clerks[clerk - 1];
    ASSERT_TRUE(process.waitForFinished(180'000)) << "clerk " << clerk << " hangs";
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << "clerk " << clerk << ": " << output.toStdString();
    if (output.contains("PROCESSED "))
      ++processed;
    else
      EXPECT_TRUE(output.contains("REFUSED " + GetModulMessageText(kProcessed, kStock).simplified()))
          << "clerk " << clerk << " was refused for another reason: " << output.toStdString();
  }
  EXPECT_EQ(processed, 1);
  EXPECT_EQ(Balance(company, "KLM-100", 1), 40);
  EXPECT_EQ(company.Count("TBLSTHAR", "STHAR_GCKOD = 'C'"), 1) << "the difference of 2 is issued once";
  EXPECT_EQ(company.Count("TBLSAYIMISLEM", "ISLEME_TARIHI IS NOT NULL"), 1);
}
