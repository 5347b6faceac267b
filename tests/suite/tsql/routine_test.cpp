/*
 * Registers C++ lambdas as procedures, functions and row triggers on the fixture's engine, then
 * calls them from SQL run over the fixture's connection. Rows turns an answer into one string,
 * with cells joined by | and rows by ;, or into ERROR and a number when the SQL fails. Each test
 * gets a new fixture, but its own statements build on each other, so identity numbers and sums
 * depend on the order of the lines.
 */
#include "tests/suite/tsql/engine_fixture.h"

namespace {

using tsql::Call;

class Routines : public EngineFixture {
 protected:
  // TOTALS counts from 100 and MOVES from 1, so an @@IDENTITY taken from a row that a routine or
  // trigger wrote to TOTALS can't pass for one of MOVES.
  Routines() {
    db->Execute(
        "CREATE TABLE MOVES(N INT IDENTITY, CODE VARCHAR(9), Q DECIMAL(18,2)) "
        "CREATE TABLE TOTALS(N INT IDENTITY(100,1), CODE VARCHAR(9) UNIQUE, Q DECIMAL(18,2))");
  }
};

TEST_F(Routines, AProcedureRunsTheStatementItIsHandedAndKeepsItsLogAside) {
  engine.Add(tsql::Procedure{"RUN", "@SQL VARCHAR(MAX), @CODE VARCHAR(9) = 'log', @LENGTH INT = 0 OUTPUT",
                             [](Call& call) {
                               call.Execute(call.Argument(0).toString());
                               call.ExecuteAside("INSERT TOTALS(CODE) VALUES(@CODE)");
                               call.SetOutput("LENGTH", int(call.Argument("@SQL").toString().size()));
                             }});
  // The count is that of the two MOVES rows; the log row that ExecuteAside writes is not added to
  // it.
  EXPECT_EQ(db->Execute("EXEC RUN'INSERT MOVES VALUES(''a'',1),(''b'',2)'"), 2);
  // The second MOVES row had identity 2, and the log row written after it had 100, yet @@identity
  // still reads 2. Each run needs a @CODE of its own, as TOTALS.CODE is UNIQUE.
  EXPECT_EQ(Rows("BEGIN EXEC run @CODE='x', @SQL='SELECT @@identity'; END"), "2");
  // The two blanks are an empty batch but a text of length 2, which SetOutput hands back through
  // @N.
  EXPECT_EQ(Rows("DECLARE @N INT EXEC RUN '  ', 'y', @N OUTPUT SELECT @N"), "2");
  EXPECT_EQ(Rows("EXEC RUN"), "ERROR 201");
  EXPECT_EQ(
      Rows("SELECT PARAMETER_NAME,DATA_TYPE FROM INFORMATION_SCHEMA.PARAMETERS WHERE SPECIFIC_NAME='RUN' "
           "AND PARAMETER_MODE='IN' ORDER BY ORDINAL_POSITION DESC"),
      "@CODE|varchar;@SQL|text");
}

TEST_F(Routines, ACallStartsFromTheDefaultsAndAnAliasTypeIsTheOneTheDatabaseHasNow) {
  // STOCKCODE does not exist yet when CUT is added, so its width has to be looked up later than
  // that. Defaults are cut to their types like given values: 'WXYZ' becomes WXY in a VARCHAR(3).
  engine.Add(
      tsql::Procedure{"CUT", "@CODE STOCKCODE = 'ABCDEFG', @N INT = 7, @TEXT VARCHAR(3) = 'WXYZ'",
                      [](Call& call) { call.AddRow({call.Argument(0), call.Argument(1), call.Argument(2)}); },
                      "CODE VARCHAR(9), N INT, TEXT VARCHAR(9)"});
  db->ApplySchema({{"short.sql", "CREATE TYPE STOCKCODE FROM VARCHAR(3)"}});
  EXPECT_EQ(Rows("EXEC CUT"), "ABC|7|WXY");
  EXPECT_EQ(Rows("EXEC CUT 'LONGER', @TEXT = 'Q'"), "LON|7|Q");
  EXPECT_EQ(Rows("EXEC CUT DEFAULT, 2"), "ABC|2|WXY");
  db->ApplySchema({{"long.sql", "CREATE TYPE STOCKCODE FROM VARCHAR(5)"}});
  EXPECT_EQ(Rows("EXEC CUT @N = 1"), "ABCDE|1|WXY");
  // One variable goes to two parameters and is cut for each by itself, to 5 and to 3 letters. The
  // answer holds the row of the EXEC, not that of the SELECT after it.
  EXPECT_EQ(Rows("DECLARE @T VARCHAR(9) SET @T = 'VARIABLE' EXEC CUT @T, -3, @T SELECT @T"), "VARIA|-3|VAR");
  EXPECT_EQ(Rows("EXEC CUT @TEXT = 'A', @NOSUCH = 1"), "ERROR 8145");
}

// Each call has the values that it gives and the defaults of the rest, whatever the call before it gave.
TEST_F(Routines, ACallHasTheDefaultsOfWhatItLeavesOut) {
  engine.Add(
      tsql::Procedure{"ECHO", "@A VARCHAR(40), @B VARCHAR(40) = 'the default of b', @C INT = 7",
                      [](Call& call) { call.AddRow({call.Argument(0), call.Argument(1), call.Argument(2)}); },
                      "A VARCHAR(40), B VARCHAR(40), C INT"});
  // The first case fills all three parameters, so a value left over from it would show in the
  // second. The refused call gives only @B, and the call after it must read the default of @B
  // again.
  const std::pair<const char*, const char*> cases[] = {
      {"EXEC ECHO 'a text longer than a short one', 'b, also longer than a short text', 1",
       "a text longer than a short one|b, also longer than a short text|1"},
      {"EXEC ECHO 'x'", "x|the default of b|7"},
      {"EXEC ECHO @C = 2, @A = 'y'", "y|the default of b|2"},
      {"EXEC ECHO 'z', DEFAULT, 3", "z|the default of b|3"},
      {"EXEC ECHO @B = 'w'", "ERROR 201"},
      {"EXEC ECHO 'v'", "v|the default of b|7"},
  };
  // The second round also puts the first case after the last one.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [sql, answer] : cases) EXPECT_EQ(Rows(sql), answer) << sql;
  }
}

TEST_F(Routines, AtomicWorkIsUndoneAsAWhole) {
  engine.Add(tsql::Procedure{"MOVE", "", [](Call& call) {
                               call.Atomically([&] {
                                 call.Execute("UPDATE MOVES SET Q=0 INSERT MOVES VALUES('b',1)");
                                 call.Raise("refused");
                               });
                             }});
  // With no transaction open, the row 'a' stands by itself and only the work inside Atomically is
  // undone: its Q is 1 again, not 0, and 'b' is gone.
  EXPECT_EQ(Rows("INSERT MOVES VALUES('a',1) EXEC MOVE"), "ERROR 50000");
  // Inside a transaction the undo reaches back only to the start of the atomic work. The row 'c'
  // stays and the transaction stays open for the COMMIT below.
  EXPECT_EQ(Rows("BEGIN TRAN INSERT MOVES VALUES('c',3) EXEC MOVE"), "ERROR 50000");
  EXPECT_EQ(Rows("COMMIT SELECT CODE,Q FROM MOVES"), "a|1.00;c|3.00");
}

TEST_F(Routines, FunctionsQueryTheCallingConnection) {
  int steady_calls = 0;
  engine.Add(tsql::ScalarFunction{"ONE", "", "INT", [&](Call&) { return ++steady_calls, QVariant(1); }});
  engine.Add(tsql::ScalarFunction{"TOTAL", "@CODE VARCHAR(9)", "DECIMAL(9,1)", [](Call& call) {
                                    return call.Scalar("SELECT SUM(Q) FROM MOVES WHERE CODE=@CODE");
                                  }});
  engine.Add(tsql::TableFunction{"PARTS", "@TEXT VARCHAR(99)", "VALUE VARCHAR(9)", [](Call& call) {
                                   for (const QString& part :
                                        call.Argument(0).toString().split(',', Qt::SkipEmptyParts))
                                     call.AddRow({part});
                                 }});
  db->Execute("INSERT MOVES VALUES('a',1.25),('A',1),('b,c',5),(NULL,0)");
  // Codes compare without case, so 'a' and 'A' both sum to 1.25 + 1 = 2.25, which the return type
  // DECIMAL(9,1) rounds to 2.3. ONE takes nothing from the row, so it is called once for the whole
  // statement.
  EXPECT_EQ(Rows("SELECT DBO.TOTAL(CODE) FROM MOVES WHERE Q>=dbo.One()"), "2.3;2.3;5.0");
  EXPECT_EQ(steady_calls, 1);
  // The NULL code of row 4 splits into no parts, and OUTER APPLY keeps that row with a NULL value.
  EXPECT_EQ(Rows("SELECT VALUE FROM MOVES OUTER APPLY DBO.PARTS(CODE) P WHERE N>2"), "b;c;NULL");
  EXPECT_EQ(Rows("SELECT N FROM MOVES WHERE CODE IN (SELECT VALUE FROM PARTS((SELECT 'x,A')))"), "1;2");
}

TEST_F(Routines, TriggersSeeAllRowsOfTheirStatement) {
  // DISTINCT has to fold 'a' and 'A' into one code, or the UNIQUE of TOTALS would refuse the
  // second. The new codes go in with 0 first, so that the UPDATE finds a row for each of them.
  db->Execute(R"(CREATE TRIGGER KEEP ON MOVES AFTER INSERT, UPDATE, DELETE AS
    IF UPDATE(CODE) INSERT TOTALS SELECT DISTINCT CODE, 0 FROM inserted I WHERE NOT EXISTS (SELECT * FROM TOTALS WHERE CODE = I.CODE)
    UPDATE TOTALS SET Q = TOTALS.Q + D.Q FROM (SELECT CODE, SUM(Q) Q FROM
      (SELECT CODE, Q FROM inserted UNION ALL SELECT CODE, -Q FROM deleted) U GROUP BY CODE) D WHERE D.CODE = TOTALS.CODE)");
  EXPECT_EQ(db->Execute("INSERT MOVES VALUES('a',0.1),('A',0.2),('b',5)"), 3);
  EXPECT_EQ(Rows("SELECT @@IDENTITY"), "3");
  // Moving row 3 from 'b' to 'c' adds 5 to c and takes 5 from b; deleting row 1 takes 0.1 from the
  // 0.3 of a.
  db->Execute("UPDATE MOVES SET CODE='c' WHERE N=3 DELETE MOVES WHERE N=1");
  EXPECT_EQ(Rows("SELECT CODE,Q FROM TOTALS ORDER BY CODE"), "a|0.20;b|0.00;c|5.00");
  db->Execute("ALTER TABLE MOVES DISABLE TRIGGER KEEP DELETE MOVES");
  EXPECT_EQ(Rows("SELECT SUM(Q),(SELECT is_disabled FROM sys.triggers WHERE name='KEEP') FROM TOTALS"),
            "5.20|1");
}

TEST_F(Routines, ATriggerThatRollsBackEndsTheTransactionWithItsOwnWords) {
  db->Execute(R"(CREATE TRIGGER GUARD ON MOVES AFTER INSERT AS IF (OBJECT_ID('tempdb..#OMIT') IS NULL) BEGIN
    DECLARE @CODE VARCHAR(20) SELECT TOP 1 @CODE = inserted.CODE FROM inserted WHERE Q < 0
    IF ISNULL(@CODE,'') <> '' BEGIN SET @CODE = @CODE + ' is locked' RAISERROR (@CODE, 16, 1) ROLLBACK END END)");
  db->Begin();
  // The negative row is the second of its statement, so the trigger must search all of inserted to
  // find it. Its ROLLBACK also takes back the first INSERT, as both run in the transaction begun
  // above.
  EXPECT_EQ(Rows("INSERT MOVES VALUES('a',1) INSERT MOVES VALUES('b',1),('c',-1)"), "ERROR 50000");
  EXPECT_EQ(last_error, "MS-42000,50000: c is locked");
  EXPECT_FALSE(db->InTransaction());
  // With #OMIT there the trigger skips its test and the negative row is stored. Only d is listed,
  // as a, b and c went with the rollback.
  EXPECT_EQ(Rows("CREATE TABLE #OMIT(A TINYINT) INSERT MOVES VALUES('d',-1) SELECT CODE FROM MOVES"), "d");
}

TEST_F(Routines, ATriggerWritesForAViewAndARowTriggerSeesBothRows) {
  QStringList changes;
  engine.Add(tsql::RowTrigger{"MOVES", [&](tsql::RowChange& row) {
                                changes << row.Old("Q").toString() + ">" + row.New("Q").toString();
                              }});
  db->Execute(R"(CREATE VIEW SUMS AS SELECT CODE, SUM(Q) Q FROM MOVES GROUP BY CODE
    CREATE TRIGGER S ON SUMS INSTEAD OF UPDATE AS INSERT MOVES SELECT I.CODE, I.Q - D.Q FROM inserted I JOIN deleted D ON D.CODE = I.CODE
    GO
    INSERT MOVES VALUES('a',1) UPDATE SUMS SET Q=5 UPDATE MOVES SET Q=2 WHERE N=1 DELETE MOVES WHERE N=2)");
  // A side without a row reads as empty text. The update of the view sets 5 where the sum was 1,
  // so its trigger inserts 4, and that insert runs the row trigger too.
  EXPECT_EQ(changes.join(' '), ">1 >4 1>2 4>");
  EXPECT_EQ(Rows("DELETE SUMS"), "ERROR 4403");
}

// Two rows of a table whose CHECK names one column, for the triggers that watch some of its columns.
constexpr char kWideTable[] =
    "CREATE TABLE WIDE(N INT IDENTITY, CODE VARCHAR(9), Q DECIMAL(18,2) CHECK (Q >= 0), NOTE VARCHAR(9)) "
    "INSERT WIDE VALUES('a',1,'x'),('b',2,'y')";
TEST_F(Routines, AnUpdateReadsOfItsRowsWhatItsTriggersNameAndWhatItSets) {
  QStringList changes;
  engine.Add(tsql::RowTrigger{"WIDE",
                              [&](tsql::RowChange& row) {
                                do {
                                  changes << row.Old("CODE").toString() + ":" + row.Old("Q").toString() +
                                                 ">" + row.New("CODE").toString() + ":" +
                                                 row.New("Q").toString();
                                  // Only the update to 500 gets here. It neither sets NOTE nor has
                                  // it among the trigger's columns, so the read fails and the
                                  // update is undone.
                                  if (row.New("Q").toDouble() > 100) row.New("NOTE");
                                } while (row.Next());
                              },
                              {"CODE", "Q"}});
  db->Execute(kWideTable);
  // The two rows that kWideTable inserts have run the trigger already.
  changes.clear();
  db->Execute("UPDATE WIDE SET CODE='c' WHERE N=1 UPDATE WIDE SET NOTE='z'");
  EXPECT_EQ(changes.join(' '), "a:1>c:1 c:1>c:1 b:2>b:2");
  EXPECT_EQ(Rows("UPDATE WIDE SET NOTE='w', Q=-1 WHERE N=2"), "ERROR 547");
  EXPECT_EQ(Rows("UPDATE WIDE SET Q=500 WHERE N=1"), "ERROR 0");
  EXPECT_NE(std::string(last_error).find("column NOTE"), std::string::npos) << last_error;
  EXPECT_EQ(Rows("SELECT CODE, Q, NOTE FROM WIDE"), "c|1.00|z;b|2.00|z");
}

TEST_F(Routines, ARowTriggerRunsForTheUpdatesOfTheColumnsItNames) {
  QStringList runs;
  engine.Add(tsql::RowTrigger{"WIDE",
                              [&](tsql::RowChange& row) {
                                do {
                                  runs << row.Old("Q").toString() + ">" + row.New("Q").toString();
                                } while (row.Next());
                              },
                              {"Q"},
                              {"Q", "CODE"}});
  db->Execute(kWideTable);
  runs.clear();
  db->Execute("UPDATE WIDE SET NOTE='z' UPDATE WIDE SET CODE=CODE WHERE N=1 UPDATE WIDE SET Q=Q+1, NOTE='w'");
  // Setting only NOTE runs nothing, while CODE=CODE runs the trigger though no value changes: what
  // counts is the column being set. The last update sets Q in both rows.
  EXPECT_EQ(runs.join(' '), "1>1 1>2 2>3");
  // A statement that runs no trigger still checks and writes what it sets.
  EXPECT_EQ(Rows("UPDATE WIDE SET NOTE='toolongtext'"), "ERROR 8152");
  // The column list limits updates only, so the delete still runs the trigger and adds "3>".
  EXPECT_EQ(Rows("DELETE WIDE WHERE N=2 SELECT CODE, Q, NOTE FROM WIDE"), "a|2.00|w");
  EXPECT_EQ(runs.join(' '), "1>1 1>2 2>3 3>");
}

TEST_F(Routines, ATriggerThatIsDroppedAndMadeAgainFiresAsItIsNow) {
  // The factor tells the two definitions apart: 'a' gives 1 * 1 and 'c' gives 3 * 10, while 'b'
  // and 'd' come when no trigger is there and leave no row.
  const QString make =
      "CREATE TRIGGER NOTE ON MOVES AFTER INSERT AS INSERT TOTALS SELECT CODE, Q * %1 FROM inserted";
  db->Execute(make.arg(1));
  db->Execute("INSERT MOVES VALUES('a',1) DROP TRIGGER NOTE INSERT MOVES VALUES('b',2)");
  db->Execute(make.arg(10));
  db->Execute("INSERT MOVES VALUES('c',3) IF OBJECT_ID('NOTE') IS NOT NULL DROP TRIGGER NOTE");
  EXPECT_EQ(Rows("INSERT MOVES VALUES('d',4) SELECT Q FROM TOTALS ORDER BY N"), "1.00;30.00");
  EXPECT_EQ(Rows("DROP TABLE MOVES SELECT OBJECT_ID('NOTE'), COUNT(*) FROM sys.triggers"), "NULL|0");
}

}  // namespace
