/*
 * Loads rows in bulk into a real table and, on a scripted server, checks the Oracle statements
 * sent around a load. Rows are collected with AddRow, or field by field with AddRowField and
 * SaveRow, and nothing is written until BulkInsertFromFile. The same engine is then filled again,
 * so the rows of one load must not return in the next.
 */
#include "database/cache/bulk_insert.h"

#include "core/baselib/warning.h"
#include "database/dataset/xquery.h"
#include "tests/database/driver/scripted_server.h"
#include "tests/support/company_test.h"
#include "tests/support/sql_log.h"

namespace {

using testing::ElementsAre;

class BulkInsert : public CompanyTest {
 protected:
  BulkInsert() {
    // The text column stands before the identity, so a value put in the wrong place would show up
    // in the rows read back.
    company.Execute(
        "CREATE TABLE COUNTS (NOTE VARCHAR(20), ID INT IDENTITY PRIMARY KEY, QTY FLOAT, DUE DATETIME)");
  }
  QStringList Rows() { return company.Rows("SELECT NOTE, ID, QTY, DUE FROM COUNTS ORDER BY ID"); }
};

TEST_F(BulkInsert, NoTextShiftsItsColumns) {
  TKavSqlBulkInsertEngine bulk("COUNTS");
  bulk.KeepIdentity = true;
  bulk.AddRow({"", "7", BulkFormatFloat(2.5), "31.01.2025"});
  // A tab and a line break inside a text must not be taken for the end of a field or row. The
  // empty fields after it arrive as NULL.
  for (const char* field : {"ş\tb\r\nc", "9", "", ""}) bulk.AddRowField(field);
  bulk.SaveRow();
  bulk.BulkInsertFromFile();

  bulk.KeepIdentity = false;
  bulk.DestinationColumnMappings = "ID;NOTE";
  // With KeepIdentity off the given 1 is ignored, and the server continues after 9 with 10.
  bulk.AddRow({"1", "next"});
  bulk.BulkInsertFromFile();
  EXPECT_THAT(Rows(), ElementsAre("NULL|7|2.5|2025-01-31", "ş\tb\r\nc|9|NULL|NULL", "next|10|NULL|NULL"));
  EXPECT_EQ(BulkGetMaxValue("COUNTS", "ID"), 10);
}

TEST_F(BulkInsert, AFailedLoadLeavesNothingBehind) {
  // The two keys fail in different ways: "x" is no number and the second "1" repeats the primary
  // key. The valid first row must be gone in both cases.
  for (const char* second_key : {"x", "1"}) {
    TKavSqlBulkInsertEngine bulk("COUNTS");
    bulk.KeepIdentity = true;
    bulk.DestinationColumnMappings = "ID";
    bulk.AddRow({"1"});
    bulk.AddRow({second_key});
    EXPECT_THROW(bulk.BulkInsertFromFile(), EKavrelWarning);
  }
  EXPECT_EQ(company.Count("COUNTS"), 0);
  // An insert without a key works only if the failed loads have switched explicit identity values
  // off again.
  EXPECT_NO_THROW(ExecuteSQL("INSERT INTO COUNTS (NOTE) VALUES ('identity is back')"));

  // A row of another length than the table's would shift its values into the wrong columns.
  TKavSqlBulkInsertEngine bulk("COUNTS");
  bulk.AddRow({"short"});
  EXPECT_THAT([&] { bulk.BulkInsertFromFile(); },
              testing::ThrowsMessage<EKavrelWarning>(testing::HasSubstr("1. satırın 1 alanı var")));
  EXPECT_EQ(company.Count("COUNTS"), 1);
}

using BulkInsertOnOracle = ScriptedServerTest;

TEST_F(BulkInsertOnOracle, TheTriggerIsSwitchedOnAgainHoweverTheLoadEnds) {
  session.DataBaseType = dtOracle;
  TKavSqlBulkInsertEngine bulk("T", true);
  bulk.KeepIdentity = true;
  bulk.TriggerName = "TR";
  bulk.SequenceName = "SQ";
  bulk.AddRow({"1", "", "a"});
  bulk.AddRow({"2", "", "b"});
  bulk.BulkInsertFromFile();
  EXPECT_TRUE(OracleSql(sent.first()).contains("'ALTER TRIGGER TR DISABLE'"));
  EXPECT_TRUE(OracleSql(sent.last()).contains("'ALTER SEQUENCE SQ INCREMENT BY 2'"));
  // Each load steps the sequence by its own rows.
  for (const char* key : {"3", "4", "5"}) bulk.AddRow({key, "", "c"});
  bulk.BulkInsertFromFile();
  EXPECT_TRUE(OracleSql(sent.last()).contains("'ALTER SEQUENCE SQ INCREMENT BY 3'"));

  // The key can't be converted, so the load fails after rows were collected; the statement that
  // enables the trigger must still be the last one sent.
  bulk.AddRow({"no number", "", ""});
  EXPECT_THROW(bulk.BulkInsertFromFile(), EConvertError);
  EXPECT_TRUE(sent.last().contains("BEGIN\rEXECUTE IMMEDIATE 'ALTER TRIGGER TR ENABLE';\rEND;"));
}

}  // namespace
