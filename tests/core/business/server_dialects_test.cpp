#include "core/baselib/cash_register.h"
#include "core/business/company_queries.h"
#include "core/modules/server_queries.h"
#include "tests/database/driver/scripted_server.h"
#include "tests/support/sql_log.h"

namespace {

using ServerDialects = ScriptedServerTest;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(ServerDialects, TheBaseLibrarysOwnStatementsHaveTheOracleForm) {
  session.DataBaseType = dtOracle;
  session.TblWhrFNValue = 3;
  rows.clear();

  EXPECT_EQ(GetSQLServerVersion(), 0);
  EXPECT_TRUE(sent.isEmpty()) << "only SQL Server is asked for its version";

  EXPECT_EQ(GetDefaultKasaKodu(), "00");
  EXPECT_FALSE(HasFatuIrsDovInfo());
  EXPECT_FALSE(GetRefProje("A'B", "V", ""));
  std::vector<std::string> statements;
  for (const QString& statement : sent) statements.push_back(OracleSql(statement.simplified()).toStdString());
  // What is executed, rather than read, goes inside the block that names the program to the server.
  EXPECT_THAT(statements,
              ElementsAre("SELECT * FROM (SELECT KSMAS_KOD FROM KASAMAS WHERE SUBE_KODU = 3 ORDER "
                          "BY KSMAS_KOD) KASAMAS2 WHERE ROWNUM <= 1 ORDER BY ROWNUM",
                          "SELECT COUNT(*) FROM USER_OBJECTS WHERE OBJECT_NAME = 'FATUIRSDOVINFO'",
                          HasSubstr("; BEGIN KSP_REFPROJEGETIR ('A''B','V',''); END; END;"),
                          "SELECT STRINGVALUE REFERANS_KODU,STRINGVALUE2 PROJE_KODU FROM TBLTEMPTABLE",
                          HasSubstr("; DELETE FROM TBLTEMPTABLE; END;")));
  EXPECT_EQ(SQLIsNullDefault("A", "x"), " NVL(A,'x') ");
}

TEST_F(ServerDialects, OnSqlServerTheyTakeItsForm) {
  session.TblWhrFNValue = 3;
  rows.clear();
  EXPECT_EQ(GetDefaultKasaKodu(), "00");
  EXPECT_FALSE(GetRefProje("A'B"));
  ASSERT_EQ(sent.size(), 2);
  EXPECT_TRUE(sent[0].startsWith("SELECT TOP(1) KSMAS_KOD FROM KASAMAS")) << sent[0];
  EXPECT_EQ(sent[1], "SELECT * FROM KSF_REFPROJEGETIR('A''B','','')");
  EXPECT_EQ(SQLIsNullDefault("A", "x"), " ISNULL(A,'x') ");
}

TEST_F(ServerDialects, TheServerNamesItsGenerationByItsProductVersion) {
  for (const auto [major, generation] : {std::pair{8, 1}, {13, 6}, {17, 10}, {7, 0}, {18, 0}}) {
    rows = {{major, {}, {}}};
    EXPECT_EQ(GetSQLServerVersion(), generation) << major;
  }
  const QStringList lines = sent.last().split("\r\n");
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines[0], "SELECT CASE ");
  EXPECT_EQ(lines[1], "WHEN  CAST(SERVERPROPERTY('productversion') AS VARCHAR(255)) LIKE '8%' THEN 8 ");
  EXPECT_EQ(lines[4], "WHEN  CAST(SERVERPROPERTY('productversion') AS VARCHAR(255)) LIKE '10.5%' THEN 11");
  EXPECT_EQ(lines[11], "ELSE 0 END AS MAJORVERSION");
}

}  // namespace
