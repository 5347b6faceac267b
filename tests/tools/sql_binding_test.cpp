#include "tests/support/sql_binding.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "suite/tsql/engine.h"
#include "tests/support/company_test.h"
#include "tests/support/sql_log.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

using SchemaBinding = CompanyTest;

// Names the fault, or is empty where there is none.
testing::Matcher<std::string> Says(const char* fault) {
  if (fault[0] == 0) return IsEmpty();
  return HasSubstr(fault);
}

// Statements that bind, and ones that name what the company lacks, each as the engine gets it from the
// module.
TEST_F(SchemaBinding, RefusesOnlyWhatNamesAMissingTableColumnOrRoutine) {
  // It names what the company lacks on purpose.
  const ToySchema toy;
  struct Case {
    const char* sql;
    const char* fault;  // empty where the statement binds
  };
  const Case cases[] = {
      {"SELECT STOK_KODU, STOK_ADI FROM TBLSTSABIT WHERE STOK_KODU = :CODE", ""},
      {"INSERT INTO TBLSERITRA (SERI_NO, STOK_KODU) VALUES ('S1', 'A')", ""},
      {"UPDATE TBLSERITRA SET ONAYTIPI = 'A', ONAYSIRA = 7 WHERE SERI_NO = 'S1'",
       "Invalid column name 'ONAYSIRA'"},
      {"SELECT S.STOK_KODU FROM TBLSTSABIT S JOIN TBLNOSUCH N ON (N.A = S.STOK_KODU)", "Invalid object name"},
      {"EXEC KSP_NOSUCHROUTINE 1", "Could not find stored procedure"},
      {"EXEC KSP_STHAR_IPTAL @SUBE_KODU = :BRANCH", ""},
      {"EXEC KSP_STHAR_IPTAL @SUBE = 1", "@SUBE is not a parameter for procedure KSP_STHAR_IPTAL"},
      {"EXEC KSP_STHAR_IPTAL", "expects parameter '@SUBE_KODU'"},
      {"EXEC KSP_STHAR_IPTAL 1, 2", "too many arguments"},
      // Only a run with rows can tell a duplicate key or a bad conversion: binding passes them.
      {"INSERT INTO TBLSTSABIT (STOK_KODU) SELECT STOK_KODU FROM TBLSTSABIT", ""},
      // Temporary tables and the tables that the module makes as it goes are there when it runs.
      {"SELECT * FROM #WORK", ""},
      {"SELECT * FROM TMPMADEBYTHEMODULE", ""},
      {"SELECT OWNFIELD FROM TBLSTSABITEK", ""},
      {"SELECT E.OWNFIELD FROM STSABITEK E", ""},
      // A field added to one table is not a column of every other.
      {"SELECT OWNFIELD FROM TBLSTHAR", "Invalid column name 'OWNFIELD'"},
      // A table of a database that the test made beside its company.
      {"SELECT STOK_KODU FROM OLDYEAR..TBLSTSABIT", ""},
      {"SELECT STOK_KODU FROM OLDYEAR..TBLNOSUCH", "Invalid object name"},
      {"SELECT NOSUCHCOLUMN FROM OLDYEAR..TBLSTSABIT", "Invalid column name 'NOSUCHCOLUMN'"},
  };
  const MadeAsTheyWent made{.tables = {"TMPMADEBYTHEMODULE"}, .columns = {{"TBLSTSABITEK", {"OWNFIELD"}}}};
  for (const Case& test : cases) {
    EXPECT_THAT(SchemaFault(company.Database(), test.sql, made, {"TEST", "KAVREL"}).toStdString(),
                Says(test.fault))
        << test.sql;
  }
  // The session is left as it was: the next statement runs.
  EXPECT_EQ(company.Int("SELECT COUNT(*) + 1 FROM TBLSTSABIT"), 1);
}

// What a statement makes counts as there for the others: a table that it creates or selects into, and the
// columns that it adds to a table, as that table's.
TEST(SqlBindCheck, TakesAsMadeOnlyWhatAStatementMakes) {
  const MadeAsTheyWent made = WhatTheStatementsMake({
      {.sql = "SELECT STOK_KODU INTO TBLCOPY FROM TBLSTSABIT"},
      {.sql = "CREATE TABLE TMPWORK (A INT)"},
      {.sql = "DECLARE @N INT\nSELECT @N = COUNT(*) FROM TBLSTSABIT\nINSERT INTO TBLNOSUCH (A) VALUES (@N)"},
      {.sql = "IF EXISTS (SELECT 1 FROM TBLSTSABIT) INSERT INTO TBLNOTHER (A) VALUES (1)"},
      {.sql = "ALTER TABLE TBLSTSABITEK ADD OWNFIELD VARCHAR(20), SECOND INT"},
  });
  EXPECT_THAT(made.tables, testing::UnorderedElementsAre("TBLCOPY", "TMPWORK"));
  EXPECT_THAT(made.columns, testing::ElementsAre(testing::Pair(
                                "TBLSTSABITEK", testing::UnorderedElementsAre("OWNFIELD", "SECOND"))));
}

TEST_F(SchemaBinding, LooksUpTheTablesAndColumnsOfOracleText) {
  // It names what the company lacks on purpose.
  const ToySchema toy;
  const SchemaNames names = NamesOf(company.Database());
  const SchemaNames system = {{"PROGRAM", {"PROGRAM_AD", "MODUL_NO"}}};
  struct Case {
    const char* sql;
    const char* fault;
  };
  const Case cases[] = {
      {"SELECT S.STOK_KODU, NVL(S.STOK_ADI, ' ') FROM TBLSTSABIT S WHERE ROWNUM = 1", ""},
      {"SELECT EXTRACT(YEAR FROM H.STHAR_TARIH) FROM TBLSTHAR H", ""},
      {"SELECT SYSDATE FROM DUAL", ""},
      {"SELECT S.NOSUCHCOLUMN FROM TBLSTSABIT S", "Invalid column name 'NOSUCHCOLUMN' of TBLSTSABIT"},
      {"INSERT INTO TBLSERITRA (SERI_NO, ONAYSIRA) VALUES ('S1', 7)",
       "Invalid column name 'ONAYSIRA' of TBLSERITRA"},
      {"DELETE FROM TBLNOSUCH WHERE A = 1", "Invalid object name 'TBLNOSUCH'"},
      {"SELECT N.PROGRAM_AD FROM KAVREL.PROGRAM N", ""},
      // An alias given again in another branch, and one of a derived table.
      {"SELECT D.STOK_ADI FROM TBLSTSABIT D UNION ALL SELECT D.STHAR_GCMIK FROM TBLSTHAR D", ""},
      {"SELECT A.ANYTHING FROM (SELECT S.STOK_KODU FROM TBLSTSABIT S) A", ""},
      {"CREATE OR REPLACE TRIGGER TR BEFORE INSERT OR UPDATE ON TBLSTSABIT BEGIN NULL; END;", ""},
      // A field that the run added, on its own table only.
      {"SELECT E.OWNFIELD FROM TBLSTSABITEK E", ""},
      {"INSERT INTO TBLSTSABITEK (STOK_KODU, OWNFIELD) VALUES ('A', 1)", ""},
      {"SELECT H.OWNFIELD FROM TBLSTHAR H", "Invalid column name 'OWNFIELD' of TBLSTHAR"},
      {"INSERT INTO TBLSTHAR (STOK_KODU, OWNFIELD) VALUES ('A', 1)",
       "Invalid column name 'OWNFIELD' of TBLSTHAR"},
  };
  const MadeAsTheyWent made{.columns = {{"TBLSTSABITEK", {"OWNFIELD"}}}};
  for (const Case& test : cases) {
    EXPECT_THAT(OracleNameFault(names, test.sql, system, made).toStdString(), Says(test.fault)) << test.sql;
  }
}

// The check that runs after the tests reads their logs and fails on the one statement with a missing column.
TEST(SqlBindCheck, FailsOnALoggedStatementWithAMissingColumn) {
  const QTemporaryDir logs;
  QFile log(logs.filePath("1.jsonl"));
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  log.write(
      R"({"dialect":"mssql","test":"A.Good","database":"TEST","sql":"SELECT STOK_KODU FROM TBLSTSABIT"})"
      "\n"
      R"({"dialect":"mssql","test":"A.Bad","database":"TEST","sql":"SELECT ONAYSIRA FROM TBLSERITRA"})"
      "\n");
  log.close();
  QProcess check;
  check.start(QDir(QCoreApplication::applicationDirPath()).filePath("kavrel_sql_bind"), {logs.path()});
  ASSERT_TRUE(check.waitForFinished(120000));
  EXPECT_EQ(check.exitCode(), 1);
  const QString errors = check.readAllStandardError();
  EXPECT_THAT(errors.toStdString(), HasSubstr("A.Bad (mssql, TEST): MS-"));
  EXPECT_THAT(errors.toStdString(), HasSubstr("Invalid column name 'ONAYSIRA'"));
  EXPECT_THAT(errors.toStdString(), testing::Not(HasSubstr("A.Good")));
}

}  // namespace
