/*
 * Compares the Oracle blocks that PolicyProcess sends, and the table lists of the families, with
 * the expected ones. An observer keeps each DBMS_RLS block and throws in its place, so one call
 * yields the first block it would run.
 */
#include "services/workflow/row_policies.h"

#include "platform/base/exception.h"
#include "tests/support/company_test.h"
#include "tests/support/sql_log.h"

namespace {

using testing::ElementsAre;

// The database here has no row-level security: the test lists its policies in a table of that name and
// stops at the first block, which is what a failing table does.
class RowPolicies : public CompanyTest {
 protected:
  RowPolicies() {
    company.Execute("CREATE TABLE USER_POLICIES (POLICY_NAME VARCHAR(30))");
    company.ObserveSql([this](const QString& sql) {
      if (!sql.contains("DBMS_RLS")) return;
      blocks << OracleSql(sql).simplified();
      throw Exception("no row-level security here");
    });
  }

  QStringList blocks;
};

TEST_F(RowPolicies, EachTableOfTheFamilyLosesItsPolicyAndTakesItAgainInTurn) {
  // Just STHAR has a policy listed, so the drop passes over the tables before it and starts there,
  // while the add starts at STSABIT, the first table without one.
  company.Execute("INSERT INTO USER_POLICIES VALUES ('WFPLC_STHAR')");
  EXPECT_THROW(PolicyProcess(wfPlcDrop), Exception);
  EXPECT_THAT(blocks,
              ElementsAre("BEGIN DBMS_RLS.DROP_POLICY(SYS_CONTEXT ('USERENV', 'SESSION_USER'),'STHAR',"
                          "'WFPLC_STHAR'); END;"));
  blocks.clear();
  EXPECT_THROW(PolicyProcess(wfPlcAdd), Exception);
  EXPECT_THAT(blocks, ElementsAre("BEGIN DBMS_RLS.ADD_POLICY (SYS_CONTEXT ('USERENV', 'SESSION_USER'), "
                                  "'STSABIT', 'WFPLC_STSABIT', SYS_CONTEXT ('USERENV', 'SESSION_USER'),"
                                  "'WFPOLICY','SELECT'); END;"));
}

TEST_F(RowPolicies, TheFamiliesNameTheirOwnTables) {
  EXPECT_THAT(PolicyTables(npDemirbas), ElementsAre("DEMIRMAS"));
  EXPECT_TRUE(PolicyTables(npPersonel).isEmpty());
  const QStringList commercial = PolicyTables(npDazid);
  // The two names are joined into one text: STSABIT comes first and SOZLESMEMAS last.
  EXPECT_EQ(commercial.size(), 38);
  EXPECT_EQ(commercial.first() + commercial.last(), "STSABITSOZLESMEMAS");
}

}  // namespace
