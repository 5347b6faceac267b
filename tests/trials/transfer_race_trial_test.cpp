#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "finance/banks/transfers/transfer_save.h"
#include "suite/company/data_folder.h"
#include "tests/trials/trial_support.h"

namespace {

constexpr int kClerks = 3;
constexpr int kTransfersEach = 30;
constexpr char kFolderVariable[] = "KAVREL_TRANSFER_RACE_FOLDER";

class TransferClerk : public Trial {};

}  // namespace

// Run by the race below in processes of its own: saves transfers under the numbers that the screen would
// propose, 1 and on, as fast as it can.
TEST_F(TransferClerk, SavesTransfers) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only inside the race";
  company.emplace(Company::kShared, folder);
  GV().Mh_Hes_Ent = false;
  TXQuery log;
  log.SetTable("BNKLOGTRA", {"REFERANSNO"});
  log.OprTableName = "TBLBNKLOGTRA";
  log.AfterInsertOpr = aiNone;
  log.SetSQL("SELECT * FROM BNKLOGTRA WHERE 1=2");
  log.Open();
  TransferPosting posting{.mode = dtCariHvl, .caption = "Havale"};
  TransferSave save{.series = "R"};
  log.AroundPost = [&](const TDataSet::Event& write) { StoreTransfer(log, posting, save, write); };
  for (int n = 1; n <= kTransfersEach; ++n) {
    log.Insert();
    log["SUBE_KODU"] = 1;
    log["REFERANSNO"] = QString("R%1").arg(n, 14, 10, QChar('0'));
    log["KAVHESKODU"] = "BNK01";
    log["BNKOPTARIH"].SetAsDateTime(EncodeDate(2027, 1, 5));
    log["KARSIHESKOD"] = "120.001";
    log["BA"] = "B";
    log["TUTAR"] = 10.0;
    log.Post();
  }
}

// Clerks who save transfers under the same proposed numbers at once: each transfer keeps a number of its own,
// with exactly its two movements, and no number is lost or doubled.
TEST(Races, ClerksSavingTransfersAtOnceNeverShareANumber) {
  Company company;
  company.Account("120.001")
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "BNK01"}, {"HESAPTIPI", 0}})
      .Insert("TBLBNKPARAMSUBE", {{"SUBE_KODU", 1}});
  std::vector<std::unique_ptr<QProcess>> clerks;
  for (int clerk = 1; clerk <= kClerks; ++clerk) {
    clerks.push_back(
        StartWorker("TransferClerk.SavesTransfers", {{kFolderVariable, company.Folder().Path()}}));
  }
  for (int clerk = 1; clerk <= kClerks; ++clerk) {
    QProcess& process = *clerks[clerk - 1];
    ASSERT_TRUE(process.waitForFinished(180'000)) << "clerk " << clerk << " hangs";
    const QByteArray output = process.readAllStandardOutput();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << "clerk " << clerk << ": " << output.toStdString();
  }
  constexpr int kAll = kClerks * kTransfersEach;
  EXPECT_EQ(company.Count("TBLBNKLOGTRA"), kAll);
  EXPECT_EQ(company.Int("SELECT COUNT(DISTINCT REFERANSNO) FROM TBLBNKLOGTRA"), kAll);
  EXPECT_EQ(company.Text("SELECT MAX(REFERANSNO) FROM TBLBNKLOGTRA"),
            QString("R%1").arg(kAll, 14, 10, QChar('0')));
  EXPECT_EQ(company.Int("SELECT COUNT(DISTINCT ENTEGREFKEY) FROM TBLBNKHESTRA"), kAll);
  EXPECT_EQ(company.Count("TBLBNKHESTRA"), kAll);
  EXPECT_EQ(company.Count("TBLCAHAR"), kAll);
  EXPECT_EQ(company.Count("TBLBNKLOGTRA L",
                          "NOT EXISTS (SELECT 1 FROM TBLCAHAR C WHERE C.ENT_REF_KEY = "
                          "L.ENTEGREFKEY)"),
            0);
}
