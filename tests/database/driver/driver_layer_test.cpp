/*
 * Tests the driver layer below the datasets: translating errors, logging statements to a profiler,
 * preparing statement text, connecting, and building the SQL that reads a table in packets. The
 * fixture plays the server, recording logins and the statements sent, and a test can step in
 * through on_statement to throw an error or change a setting while a statement runs. Several tests
 * choose the database type first, because the same call gives different text for SQL Server and
 * Oracle.
 */
#include "core/baselib/switches.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/xquery.h"
#include "database/driver/database_errors.h"
#include "database/driver/driver_query.h"
#include "database/driver/logged_calls.h"
#include "database/driver/statement_text.h"
#include "database/driver/table_reader.h"
#include "tests/database/driver/scripted_server.h"
#include "tests/support/listening_profiler.h"
#include "tests/support/sql_log.h"

namespace {

using DriverLayer = ScriptedServerTest;

TEST_F(DriverLayer, TranslatesErrorsByTheirSignature) {
  // Pairs a raw server message with the exception class and text it must become. The number
  // decides, not the wording: 2627 and ORA-00001 both give EDuplicateKeyError, while 2601 stays a
  // general error. For messages raised by the database's own code, only the readable part is kept,
  // without the prefix, the trailing blank or the ORA-06512 line.
  const struct {
    TDataBaseType type;
    QString message;
    QString error_class;
    QString text;
  } cases[] = {
      {dtMsSQL, "MS-23000,2627: PK", "EDuplicateKeyError", "<5490>\r\n\r\nDBQuery : q\r\nSQL : S"},
      {dtOracle, "ORA-00001: PK", "EDuplicateKeyError", "<5490>\r\n\r\nDBQuery : q\r\nSQL : S"},
      {dtMsSQL, "MS-23000,2601: UX", "EKavDataBaseError", "DBQuery : q\r\nSQL : S\r\nMS-23000,2601: UX"},
      {dtMsSQL, "MS-23000,547: FK", "EKavDataBaseError", "DBQuery : q\r\nSQL : S\r\nMS-23000,547: FK"},
      {dtMsSQL, "MS-42000,33504", "EANSDBError", "<5964>"},
      {dtMsSQL, "MS-42000,50000: MSSQLVALIDATIONDepo kilitli ", "EANSDBError", "<1598>\r\nDepo kilitli"},
      {dtOracle, "ORA-20000: Depo kilitli\nORA-06512: at T", "EANSDBError", "Depo kilitli"},
      {dtOracle, "ORA-20000: Depo kilitli", "EANSDBError", "Depo kilitli"},
      // A fault of the database itself comes before the statement that met it.
      {dtMsSQL, "MS-42000,1105: filegroup is full", "EKavDataBaseError",
       "MS-42000,1105: filegroup is full\r\nDBQuery : q\r\nSQL : S"},
  };
  for (const auto& each : cases) {
    // The signatures differ between database types, so the session's type is set before each
    // translation.
    session.DataBaseType = each.type;
    TXLastErr error{each.message, "S"};
    try {
      TranslateDBError("q", error);
    } catch (const Exception& raised) {
      EXPECT_EQ(raised.ClassName(), each.error_class) << qPrintable(each.message);
      EXPECT_EQ(raised.Message(), each.text);
    }
  }
  EXPECT_TRUE(MatchesDBErrorKind(DBErrorKind::kTableMissing, "ORA-00942: no table"));
  EXPECT_FALSE(MatchesDBErrorKind(DBErrorKind::kLinkFailure, "anything"));
}

// A statement's time is measured when the profiler listened as it began: one switched on meanwhile has no
// start.
TEST_F(DriverLayer, TimesEachStatementThatBeganWhileTheProfilerListened) {
  ListeningProfiler profiler;
  QueryExists("SELECT 1");
  EXPECT_THAT(
      profiler.Values("Command"),
      testing::Contains(testing::Property(
          &QString::toStdString,
          testing::ContainsRegex("^\\[Mem-KB\\]-?[0-9]+ \\[Dur-s\\][0-9.,]+\r\n\\[SQL\\]SELECT 1$"))));
  // A query run without a result says "[Exec]", a command "[SQL]"; a command's values come quoted, and one
  // without a text as 'NULL'.
  TKavrelADOQuery query(SessionConnection());
  query.SetKavrelSQL("DELETE FROM T WHERE B = :B");
  query.Parameters.Set("B", "x'y");
  query.ExecSQL();
  TKavrelQueryParams values;
  values.Set("B", "x'y").Set("K", QVariant());
  ExecCommandLogged(*SessionConnection(), "UPDATE T SET B = :B WHERE K = :K", values);
  const auto ends = [](const char* text) {
    return testing::Property(&QString::toStdString, testing::EndsWith(text));
  };
  EXPECT_THAT(profiler.Values("Command"),
              testing::IsSupersetOf({ends("\r\n[Exec]DELETE FROM T WHERE B = :B"),
                                     ends("\r\n[SQL]UPDATE T SET B = :B WHERE K = :K")}));
  // The same value is logged in two ways: the query gives x'y as it is, while the command wraps it
  // in quotes and doubles the inner one.
  EXPECT_THAT(profiler.Values("ParamValues"), testing::IsSupersetOf({"x'y\r\n", "'x''y'\r\n'NULL'\r\n"}));

  SetCommandLineArguments({});
  // Switches the profiler on while the statement is running, so it listens at the end of the
  // statement but did not at its start.
  on_statement = [](const QString&) { SetCommandLineArguments({"PROFILER"}); };
  profiler.Clear();
  QueryExists("SELECT 2");
  EXPECT_FALSE(profiler.Values("Command").join('\n').contains("SELECT 2"));
}

TEST_F(DriverLayer, PreparesStatementsForTheServer) {
  // The doubled quote doesn't close the literal, so the s after it keeps its case. Outside the
  // literal, ş stays small while the ASCII letters are raised.
  EXPECT_EQ(UpperOutsideQuotes("select ş from t where a = 'it''s'"), "SELECT ş FROM T WHERE A = 'it''s'");
  // Long texts in capitals, with small letters in their literals only, or also after them.
  const QString capitals =
      QString("UPDATE T SET A = 'a long text''s small letters', B = 'b' WHERE C = 'x' ").repeated(40);
  EXPECT_EQ(UpperOutsideQuotes(capitals), capitals);
  EXPECT_EQ(UpperOutsideQuotes(capitals + "and d = 'e'"), capitals + "AND D = 'e'");
  // A literal that is never closed runs to the end of the text, so nothing after its quote is
  // raised.
  EXPECT_EQ(UpperOutsideQuotes("UPDATE T SET C = 'x and d"), "UPDATE T SET C = 'x and d");
  EXPECT_EQ(UpperOutsideQuotes(QString(70, u'X') + "isNull"), QString(70, u'X') + "ISNULL");
  // A call of a procedure keeps its case as a whole, but sp_help used as a column name doesn't
  // have that effect.
  EXPECT_EQ(UpperOutsideQuotes("use s; exec sp_helpfile"), "use s; exec sp_helpfile");
  EXPECT_EQ(UpperOutsideQuotes("select sp_help from s"), "SELECT SP_HELP FROM S");
  // For SQL Server the Turkish letters go out as the characters that have the same byte values in
  // Latin-1: Ş is 0xDE in Windows-1254, which Latin-1 reads as Þ.
  EXPECT_EQ(PrepareSQLText(false, dtMsSQL, " 'ŞIĞı' "), "'ÞIÐý'");
  // Control characters at either end go as blanks do; other white space is the statement's own.
  for (const TDataBaseType type : {dtMsSQL, dtOracle}) {
    EXPECT_EQ(PrepareSQLText(false, type, QChar(0) + QString("\x1a S\x01\x1f")), "S");
    EXPECT_EQ(PrepareSQLText(false, type, QString::fromUtf8("\u00a0S\u2003")),
              QString::fromUtf8("\u00a0S\u2003"));
  }

  const QString framed = PrepareSQLText(true, dtMsSQL, "X");
  EXPECT_EQ(framed, "SET LOCK_TIMEOUT 1000000;\r\nX\r\nSET LOCK_TIMEOUT -1;");
  // A text that already has the lock timeout around it is left alone, so preparing it twice
  // doesn't frame it twice.
  EXPECT_EQ(PrepareSQLText(true, dtMsSQL, framed), framed);
  session.WorkPlaceVarMi = true;
  // The first argument is false here; the marker in the text brings the frame by itself once the
  // session allows it.
  EXPECT_TRUE(PrepareSQLText(false, dtMsSQL, "X" + GetWorkPlaceMarker()).startsWith("SET LOCK_TIMEOUT"));
  // The marker is looked for at each slash; a text with slashes and stars but no marker stays as it is.
  EXPECT_TRUE(PrepareSQLText(false, dtMsSQL, "SELECT A/2 /" + GetWorkPlaceMarker()).startsWith("SET LOCK"));
  EXPECT_EQ(PrepareSQLText(false, dtMsSQL, "SELECT A/2 * B /* KAVREL */ FROM T/"),
            "SELECT A/2 * B /* KAVREL */ FROM T/");
  EXPECT_EQ(PrepareSQLText(true, dtOracle, "'Ş'"), "/* KAVREL_WORKPLACE_SYSTEM */\r\n'Ş'");
}

TEST_F(DriverLayer, EscapesTheValuesOfAConnectionString) {
  session.DataBaseType = dtOracle;
  const auto connection =
      CreateKavDBXConnection(true, FillConnParam(dtOracle, "", "db", "u", "p;Data Source=\"x", ""));
  // The password holds a semicolon and a quote. It is enclosed in quotes with the inner one
  // doubled, so the Data Source inside it stays part of the password and isn't read as a setting.
  EXPECT_TRUE(
      connection->ConnectionStringForAdoProvider().endsWith("User ID=u;Password=\"p;Data Source=\"\"x\""));
  EXPECT_EQ(connection->Settings.options, QStringList{"Oracle.DateFormat=YYYY-MM-DD HH24:MI:SS"});
}

TEST_F(DriverLayer, NeedsTheSupportLibraryAndKeepsNoSlotWithoutIt) {
  UnregisterLibrary(kDatabaseLibrary);
  // Repeated many times so that slots kept by failed attempts would add up and make the connection
  // at the end fail.
  for (int attempt = 0; attempt < 257; ++attempt) ASSERT_THROW(SessionConnection(), EKavrelDataBaseException);
  RegisterLibrary(kDatabaseLibrary).Add(kGetKavrelDBX, [](auto&&...) {});
  EXPECT_TRUE(TKavrelADOQuery(SessionConnection()).RecSQL("SELECT 1"));
}

TEST_F(DriverLayer, ConnectsAnewAfterALinkFailure) {
  TKavrelADOQuery query(SessionConnection());
  // Throws a link failure in place of an answer; 10054 must reach the caller as ErrCode.
  on_statement = [](const QString&) { throw EDriverError::SqlServer("08S01", 10054, "gone"); };
  try {
    query.RecSQL("SELECT 1");
    ADD_FAILURE();
  } catch (const EKavrelADOLayerException& error) {
    EXPECT_EQ(error.ErrCode, 10054);
  }
  on_statement = nullptr;
  EXPECT_TRUE(query.RecSQL("SELECT 1"));
  // One login came before the failure and one after it: the same query object got a new connection
  // without being created again.
  EXPECT_EQ(logins.size(), 2);
}

TEST_F(DriverLayer, PagesOnOracle) {
  // Its table T stands for any.
  const ToySchema toy;
  session.DataBaseType = dtOracle;
  TIntSQLQuery table;
  table.DataBaseType = dtOracle;
  table.TableName = "ACME.T";
  table.IndexFieldNames = "K;D desc";
  // One row per packet makes the second fetch continue from the first row, whose values appear in
  // the condition: K = 5 and D = 08:00:01.250. The next row has the same K and an earlier D, or a
  // NULL one since those sort last, or else a greater K.
  table.MaxRecord = 1;
  table.Open(SessionConnection());
  table.Fetch(foNext);

  EXPECT_EQ(OracleSql(sent.last()),
            "SELECT * FROM (SELECT * FROM \"ACME\".\"T\"\r\nWHERE ((K = 5 AND (D < TO_TIMESTAMP('1999-01-31 "
            "08:00:01.250','YYYY-MM-DD HH24:MI:SS.FF3') OR D IS NULL)) OR ((K > 5 AND K IS NOT NULL)))\r\n"
            " ORDER BY K ASC NULLS FIRST, D DESC NULLS LAST) WHERE ROWNUM <= 1");
  // A key that can't be converted to the column's type is refused and never becomes part of the
  // statement.
  EXPECT_THROW(table.FindKey({"1 OR 1=1"}), EConvertError);

  // An order of its own is followed by the index fields, so that rows of one value keep one order.
  TIntSQLQuery ordered;
  ordered.DataBaseType = dtOracle;
  ordered.TableName = "T";
  ordered.IndexFieldNames = "K";
  ordered.SetOrderFields({"D"}, {"DESC"});
  ordered.Open(SessionConnection());
  EXPECT_EQ(OracleSql(sent.last()), "SELECT * FROM \"T\" ORDER BY D DESC NULLS LAST, K ASC NULLS FIRST");
}

}  // namespace
