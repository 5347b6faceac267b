/*
 * Applies schema scripts to a database as successive upgrades and checks which tables, rows and
 * files result. ApplySchema takes a list of scripts and either carries out all of them or throws
 * and leaves the database as it was. CheckSchema then reports views and triggers that name
 * something that isn't there.
 */
#include <sqlite3.h>

#include "tests/suite/tsql/engine_fixture.h"

namespace {

using Schema = EngineFixture;

// The view stands before its table and the table before its type, so the scripts can't be run
// simply from top to bottom.
const tsql::Script kOld{"old.sql", R"(
CREATE VIEW CARDS AS SELECT * FROM TBLCARDS
CREATE TABLE TBLCARDS (CODE STOCKCODE PRIMARY KEY, NAME VARCHAR(5))
CREATE TYPE STOCKCODE FROM VARCHAR(3)
IF NOT EXISTS (SELECT * FROM CARDS) INSERT CARDS (CODE, NAME) VALUES ('A', 'first'))"};

// Against the old script this widens the type, adds two columns, narrows NAME to 2 and turns CARDS
// from a view into a synonym.
const tsql::Script kNew{"new.sql", R"(
CREATE TYPE STOCKCODE FROM VARCHAR(35)
CREATE TABLE MOVES (STOCK STOCKCODE REFERENCES TBLCARDS)
CREATE UNIQUE INDEX BY_NAME ON TBLCARDS (NAME)
CREATE TABLE TBLCARDS (CODE STOCKCODE PRIMARY KEY, KIND CHAR(1) DEFAULT 'H', NAME VARCHAR(2), N INT NOT NULL)
CREATE SYNONYM CARDS FOR TBLCARDS)"};

TEST_F(Schema, AnUpgradeAddsAndWidensAndLosesNothing) {
  db->ApplySchema({kOld});
  db->ApplySchema({kNew});
  db->ApplySchema({kNew});
  // Added columns go to the end, whatever their place in the script: KIND takes its default and N,
  // which has none, takes 0. NAME keeps its old width, so 'first' stays whole.
  EXPECT_EQ(Rows("SELECT * FROM CARDS"), "A|first|H|0");
  // The unique index on NAME compares without case and takes İ for i, so this is 'first' again.
  EXPECT_EQ(Rows("INSERT CARDS VALUES('LONGER', 'FİRST', 'E', 1)"), "ERROR 2601");
  EXPECT_EQ(
      Rows("SELECT TABLE_NAME, COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE DOMAIN_NAME='STOCKCODE'"),
      "MOVES|STOCK;TBLCARDS|CODE");
  EXPECT_EQ(db->CheckSchema(), QStringList());
}

TEST_F(Schema, AFailedUpgradeChangesNothing) {
  db->ApplySchema({kOld});
  // The new script would succeed alone; the script after it fails and must take its changes back
  // too.
  EXPECT_THROW(db->ApplySchema({kNew, {"bad.sql", "CREATE INDEX I ON MOVES (NOSUCH)"}}), EDriverError);
  EXPECT_THROW(db->ApplySchema({kNew, {"twice.sql", "CREATE TABLE MOVES (A INT)"}}), EDriverError);
  EXPECT_EQ(db->TableNames(), QStringList{"TBLCARDS"});
  EXPECT_EQ(Rows("SELECT * FROM CARDS"), "A|first");
}

// A table that an older build made without its identity column, or with a column stored otherwise, is made
// again while it is still empty; one that holds rows keeps them and refuses the change.
TEST_F(Schema, AnEmptyTableTakesAChangeThatStoredRowsCannotInAnUpgrade) {
  db->ApplySchema({{"old.sql",
                    "CREATE TABLE SERIALS (LINE INT NOT NULL, NOTE VARCHAR(10))"
                    " CREATE TABLE KEPT (LINE INT NOT NULL) INSERT KEPT VALUES (7)"}});
  const tsql::Script renewed{
      "new.sql",
      "CREATE TABLE SERIALS (NO INT IDENTITY PRIMARY KEY, LINE INT NOT NULL, NOTE VARBINARY(MAX))"
      " CREATE INDEX BY_LINE ON SERIALS (LINE)"};
  db->ApplySchema({renewed});
  db->ApplySchema({renewed});
  EXPECT_EQ(Rows("INSERT SERIALS (LINE) VALUES (5) SELECT NO, LINE FROM SERIALS"), "1|5");
  EXPECT_THROW(
      db->ApplySchema({{"kept.sql", "CREATE TABLE KEPT (NO INT IDENTITY PRIMARY KEY, LINE INT NOT NULL)"}}),
      EDriverError);
  EXPECT_EQ(Rows("SELECT * FROM KEPT"), "7");
}

TEST_F(Schema, TheCheckFindsBrokenViewsAndTriggers) {
  db->ApplySchema({{"broken.sql",
                    "CREATE TABLE T (A INT) CREATE VIEW V AS SELECT B FROM T "
                    "CREATE TRIGGER G ON T FOR INSERT AS IF 1=0 SELECT C FROM inserted"}});
  // One finding each for the view and the trigger. The trigger's SELECT stands behind IF 1=0, so
  // it is checked without being run.
  EXPECT_EQ(db->CheckSchema().size(), 2);
}

TEST_F(Schema, ABodyThatCannotBeReadIsRefusedWhenCreated) {
  db->Execute("CREATE TABLE T (A CHAR(1))");
  for (const char* definition : {"CREATE TRIGGER G ON T FOR INSERT AS IF EXISTS (SELECT * FROM inserted "
                                 "WHERE CAST(A AS CHAR(1)) = = 'C') "
                                 "RAISERROR('no', 16, 1)",
                                 "CREATE VIEW V AS SELECT A FROM T WHERE A = = 'C'",
                                 "CREATE PROCEDURE P AS SELECT A FROM T WHERE A = = 'C'"}) {
    // A missing column waits for CheckSchema, but a body that can't be parsed is refused at once
    // and leaves no trigger behind to stop the INSERT below.
    EXPECT_EQ(Rows(definition), "ERROR 102") << definition;
    EXPECT_NE(last_error.find("Incorrect syntax"), std::string::npos) << last_error;
  }
  EXPECT_EQ(Rows("INSERT T VALUES ('C'); SELECT COUNT(*) FROM T"), "1");
}

TEST_F(Schema, FilesAreOwnerOnlyWithALogAndStayInTheirFolder) {
  db->Execute("CREATE TABLE T (A INT)");
  sqlite3* file = nullptr;
  ASSERT_EQ(sqlite3_open_v2(qPrintable(engine.FileOf("KAVREL")), &file, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* mode = nullptr;
  sqlite3_prepare_v2(file, "PRAGMA journal_mode", -1, &mode, nullptr);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  // sqlite3_close refuses to close a connection that still has a statement, so the statement goes
  // first.
  sqlite3_finalize(mode);
  sqlite3_close(file);

  for (const char* suffix : {"", "-wal"}) {
    // The low byte holds Qt's permission bits for the group and for others; those of the owner lie
    // above it.
    EXPECT_EQ(int(QFile::permissions(engine.FileOf("firm") + suffix)) & 0xFF, 0) << suffix;
  }
  EXPECT_THROW(engine.CreateDatabase("../OUTSIDE"), EDriverError);
  EXPECT_THROW(engine.CreateDatabase("firm"), EDriverError);
  EXPECT_THROW(engine.Open("NOSUCH"), EDriverError);
}

}  // namespace
