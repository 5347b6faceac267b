/*
 * Checks what a newly made company offers: a schema that compiles, a signed-in administrator,
 * accounts filtered by branch, salted passwords and a file that can be copied whole. Most tests
 * use the company of their fixture, while the copying test makes its own data folders because it
 * needs two engines. The demo company serves to show that its rates don't pass to a real one.
 */
#include <QFile>
#include <QTemporaryDir>

#include "core/modules/module_object.h"
#include "suite/company/data_folder.h"
#include "suite/company/passwords.h"
#include "tests/support/company_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using NewCompany = CompanyTest;
using DemoCompany = DemoTest;

TEST_F(NewCompany, HasNoViewOrTriggerThatFailsToCompile) {
  EXPECT_THAT(company.Database().CheckSchema(), IsEmpty());
  EXPECT_THAT(company.Folder().Engine()->Open(kSystemDatabase)->CheckSchema(), IsEmpty());
}

TEST_F(NewCompany, IsReadyForItsAdministrator) {
  EXPECT_TRUE(GV().AdminMi);
  EXPECT_TRUE(GV().MerkezMi);
  EXPECT_TRUE(GV().ParamLoaded());
  EXPECT_TRUE(GV().EnterSupport);
  EXPECT_EQ(GV().SirketYili, QDate::currentDate().year());
}

TEST_F(NewCompany, ShowsEachBranchItsOwnAndTheCommonAccounts) {
  // Branch 3 belongs to business 2, the other two to business 1. From branch 1 the accounts of
  // branch 2 are seen as well, but not the other way round.
  company.Branch(2).Branch(3, 2);
  company.Account("ALL")
      .Account("B1", {{"ISLETME_KODU", 1}, {"SUBE_KODU", 1}})
      .Account("B2", {{"ISLETME_KODU", 1}, {"SUBE_KODU", 2}})
      .Account("U2", {{"ISLETME_KODU", 2}});
  const auto seen_from = [&](int branch) {
    // Signs in anew for each branch, because the rows that CASABIT shows depend on the branch
    // signed in to.
    return company.SignIn(kAdministrator, branch).Rows("SELECT CARI_KOD FROM CASABIT ORDER BY CARI_KOD");
  };

  EXPECT_THAT(seen_from(1), ElementsAre("ALL", "B1", "B2"));
  EXPECT_THAT(seen_from(2), ElementsAre("ALL", "B2"));
  EXPECT_THAT(seen_from(3), ElementsAre("ALL", "U2"));
}

TEST_F(NewCompany, RunsTheStatementThatComesWithTheQueryInformation) {
  company.Account("A");
  company.Execute("EXEC KSP_SETQUERYINFO '<x/>', 'UPDATE TBLCASABIT SET CARI_ISIM = ''Işık'''");
  // With NULL there is no statement to run, and the name set by the first call has to stay.
  company.Execute("EXEC KSP_SETQUERYINFO '<x/>', NULL");
  EXPECT_EQ(company.Text("SELECT CARI_ISIM FROM CASABIT"), "Işık");
}

TEST_F(NewCompany, KeepsPasswordsSalted) {
  DbConnection& database = company.Database();
  EXPECT_TRUE(PasswordMatches(database, 1, ""));
  EXPECT_FALSE(PasswordMatches(database, 1, "guess"));

  SetPassword(database, 1, "Şifre");
  // Gives two users the same password: without a salt the digests counted below would be equal,
  // making 1 instead of 2.
  SetPassword(database, 2, "Şifre");

  EXPECT_TRUE(PasswordMatches(database, 1, "Şifre"));
  EXPECT_FALSE(PasswordMatches(database, 1, "şifre"));
  EXPECT_FALSE(PasswordMatches(database, 1, ""));
  EXPECT_EQ(company.Int("SELECT COUNT(DISTINCT OZET) FROM TBLKULLANPAROLA"), 2);
}

// Copying a company's file alone backs it up, also while the program that made it still has it open.
TEST(CompanyFile, HoldsAllOfTheCompanyJustMade) {
  QTemporaryDir work;
  QTemporaryDir restored;
  DataFolder folder(work.path());
  folder.CreateDemoCompany();
  // Held only to keep the file open during the copy.
  const auto still_open = folder.Engine()->Open(kDemoCompany);
  const auto count = [](tsql::Engine& engine) {
    return engine.Open(kDemoCompany)->Scalar("SELECT COUNT(*) FROM TBLSTSABIT").toInt();
  };
  DataFolder copy(restored.path());
  // QFile::copy fails if the target exists, so the copy's engine must not have opened the company
  // before.
  ASSERT_TRUE(QFile::copy(folder.Engine()->FileOf(kDemoCompany), copy.Engine()->FileOf(kDemoCompany)));
  // Keeps the comparison below from passing with two empty tables.
  EXPECT_GT(count(*copy.Engine()), 10);
  EXPECT_EQ(count(*copy.Engine()), count(*folder.Engine()));
}

TEST_F(DemoCompany, LeavesNoMadeUpRatesToARealCompany) {
  // One rate of today for each currency: shows that there was something to remove before the count
  // of 0.
  EXPECT_EQ(company.Count("YTLDOVIZ", "TARIH = CAST(GETDATE() AS DATE)"), company.Count("KUR"));

  company.Folder().CreateCompany("REAL");

  EXPECT_EQ(company.Count("YTLDOVIZ"), 0);
}

}  // namespace
