/*
 * Checks how parameter rows are cached by kind and branch, and how rows of free statements are
 * cached under a name. A first read fills the cache, later changes to the table stay unseen, and a
 * refresh or a full clear makes the next read go to the database again. The tests therefore change
 * tables directly between reads to tell kept rows from fresh ones.
 */
#include "database/cache/parameter_cache.h"

#include "core/session/session.h"
#include "database/cache/parameter_queries.h"
#include "platform/base/exception.h"
#include "platform/base/scope_exit.h"
#include "tests/support/company_test.h"

namespace {

using ParameterCache = CompanyTest;

// The column is asked for in small letters although the table names it in capitals.
bool Allocates(int branch = kSessionBranch) { return GetCachedQuery(PRM_SFATURA, branch).Yes("stok_ayir"); }

TEST_F(ParameterCache, KeepsEachBranchApartUntilTheKindIsRefreshed) {
  company.Branch(2).Update("TBLSFATUPRM", {{"STOK_AYIR", "E"}}, "SUBE_KODU = 2");
  EXPECT_FALSE(Allocates());
  EXPECT_TRUE(Allocates(2));

  // Swaps the settings of the two branches behind the cache, so each stale answer is the opposite
  // of the fresh one.
  company.Execute("UPDATE TBLSFATUPRM SET STOK_AYIR = CASE SUBE_KODU WHEN 1 THEN 'E' ELSE 'H' END");
  EXPECT_FALSE(Allocates(1));
  EXPECT_TRUE(Allocates(2));

  RefreshCachedQuery(PRM_SFATURA);
  EXPECT_TRUE(Allocates());
  EXPECT_FALSE(Allocates(2));
}

TEST_F(ParameterCache, ANewCompanyHasARowOfEveryKindThatTheStockProgramsRead) {
  for (const TKavModulPrm kind :
       {PRM_GENEL, PRM_STOK, PRM_SERI, PRM_BARKOD, PRM_AFATURA, PRM_SFATURA, PRM_MUHASEBE, PRM_CARI, PRM_LOG})
    EXPECT_TRUE(GetCachedQuery(kind).Found()) << kind;
  // A kind without a row answers that nothing was found instead of raising.
  EXPECT_FALSE(GetCachedQuery(PRM_POS).Found());
}

TEST_F(ParameterCache, RaisesForAFailedReadAndForAnUnknownColumnButNotForAnOptionalOne) {
  company.FailSql("STOKPARAM");
  EXPECT_THROW(GetCachedQuery(PRM_STOK), Exception);
  // The failed read is not kept: the next request reads again and succeeds.
  EXPECT_TRUE(GetCachedQuery(PRM_STOK).Found());
  EXPECT_THROW(GetCachedQuery(PRM_STOK).Yes("NO_SUCH_COLUMN"), Exception);
  EXPECT_FALSE(GetCachedQuery(PRM_AFATURA).Yes("TECTERKULLAN"));
}

TEST_F(ParameterCache, KeepsTheRowsOfAStatement) {
  const QString sql = "SELECT SUBE_KODU FROM TBLSUBELER WHERE SUBE_KODU > 0 ORDER BY SUBE_KODU";
  EXPECT_EQ(GetCachedQueryBySQL("branches", sql).RowCount(), 1);
  company.Execute("INSERT INTO TBLSUBELER (SUBE_KODU) VALUES (5)");
  EXPECT_EQ(GetCachedQueryBySQL("branches", sql).RowCount(), 1);
  // The last argument forces a new read, and the empty text makes it use the statement kept under
  // the name. Rows count from 0, so row 1 is the new branch 5.
  EXPECT_EQ(GetCachedQueryBySQL("branches", {}, true).Row(1).Integer("SUBE_KODU"), 5);
}

TEST_F(ParameterCache, RestoringDeletedDocumentsNeedsTheSwitchAndTheProgram) {
  company.Insert("SILINENKAYITLAR_BELGETIPI", {{"MODUL_NO", 4}, {"PROGRAM_NO", 18}, {"AKTIF", "E"}});
  EXPECT_FALSE(CanRestoreDeleted(4, 18));

  company.Insert("SILINENKAYITLARPARAM", {{"GERI_ALINABILSIN", "E"}});
  // The refusal above has already read the empty settings, so without clearing them the new row
  // would stay unseen.
  ClearAllQuery();
  EXPECT_TRUE(CanRestoreDeleted(4, 18));
  // Program -1 asks about the module as a whole, so the one active program is enough; program 16
  // has no row and is refused.
  EXPECT_TRUE(CanRestoreDeleted(4, -1));
  EXPECT_FALSE(CanRestoreDeleted(4, 16));
}

TEST_F(ParameterCache, LeavesOutLockHintsOnOracle) {
  // Puts the database type back when the test ends, even if it ends early.
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  EXPECT_EQ(ParameterQueryOf(PRM_STALEP, kSessionBranch).sql.simplified(),
            "SELECT * FROM TBLTEKLIFPRM WHERE SUBE_KODU = 1 AND TIP = 2");
  // Without a branch a table is read through its view, which shows the session's row.
  EXPECT_EQ(ParameterQueryOf(PRM_STOK, kSessionBranch).sql.simplified(), "SELECT * FROM STOKPARAM");
}

}  // namespace
