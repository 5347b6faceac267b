/*
 * Checks the test company itself: that settings, rights and sign-in reach the program's globals,
 * that a chosen statement can be made to fail, and that a kept company is copied afresh for each
 * use.
 */
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/rights/program_rights.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"

// Other tests lean on these, and would pass for the wrong reason if one of them did nothing.

namespace {

using TestCompany = CompanyTest;

TEST_F(TestCompany, SettingsAndRightsReachTheModule) {
  company.Set("TBLPARAM", {{"YEDEK12", "E"}}).ProgramParameter("STOK", "OTV");
  EXPECT_TRUE(GV().Seri_Takibi);
  EXPECT_TRUE(GetPrgParamBool("STOK", "OTV"));

  company.User("CLERK", 2).Grant(2, 18, kRightView | kRightDelete).SignIn("CLERK");
  EXPECT_EQ(GetUserProgramRights(kStock, 18), kRightView | kRightDelete);
}

TEST_F(TestCompany, FailsOnlyTheChosenStatement) {
  const auto insert = [](const QString& code) {
    ExecuteSQL("INSERT INTO TBLCASABIT (CARI_KOD) VALUES ($0)", code);
  };
  // Fails the second matching statement only, and finds it although the case differs.
  company.FailSql("insert into tblcasabit", 2);

  insert("A");
  EXPECT_THROW(insert("B"), Exception);
  insert("C");

  EXPECT_EQ(company.Rows("SELECT CARI_KOD FROM CASABIT ORDER BY 1"), (QStringList{"A", "C"}));
}

TEST(KeptCompany, IsFilledOnceAndCopiedForEachUse) {
  int fills = 0;
  for (int use = 0; use < 2; ++use) {
    Company company("one-account", [&](Company& empty) { empty.Account(QString::number(++fills)); });
    EXPECT_EQ(company.Count("CASABIT"), 1);
    // Must not show in the second use, which again expects one account.
    company.Account("ADDED");
  }
  // None at all is possible when a filled copy was kept from before.
  EXPECT_LE(fills, 1);
}

}  // namespace
