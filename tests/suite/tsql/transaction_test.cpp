#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <future>

#include "tests/suite/tsql/engine_fixture.h"

namespace {

class Transactions : public EngineFixture {
 protected:
  Transactions() {
    db->Execute("CREATE TABLE T(K INT PRIMARY KEY, V INT) CREATE TABLE LOG(N INT IDENTITY, TEXT VARCHAR(9))");
    db->Execute("CREATE TABLE KAVREL..SETTINGS(V INT) INSERT T VALUES(1,10),(2,20)");
  }

  std::string OnAnotherThread(const QString& sql) {
    return std::async(std::launch::async,
                      [&] { return Rows(*engine.Open("FIRM"), "SET LOCK_TIMEOUT 50 " + sql); })
        .get();
  }
};

TEST_F(Transactions, AFailedStatementUndoesOnlyItself) {
  db->Execute("CREATE TRIGGER G ON T AFTER DELETE AS INSERT LOG VALUES('gone') RAISERROR('no',16,1)");
  db->Begin();
  db->Execute("INSERT T VALUES(3,30)");
  EXPECT_EQ(Rows("INSERT T VALUES(4,40),(1,0)"), "ERROR 2627");
  EXPECT_TRUE(last_error.starts_with("MS-23000,2627: "));
  EXPECT_EQ(Rows("UPDATE T SET V=0, K=CASE K WHEN 1 THEN 2 WHEN 2 THEN 9 ELSE 9 END"), "ERROR 2627");
  EXPECT_EQ(Rows("DELETE T"), "ERROR 50000");
  db->Commit();
  EXPECT_EQ(OnAnotherThread("SELECT K,V,(SELECT COUNT(*) FROM LOG) FROM T ORDER BY K"),
            "1|10|0;2|20|0;3|30|0");
}

// Many rows are written in blocks. A block that meets a key that another row still holds is written again
// row by row, and a statement that fails takes back the blocks that it has written.
TEST_F(Transactions, UpdatesOfManyRowsAreTakenBackWhole) {
  QStringList rows;
  for (int key = 1; key <= 300; ++key) rows << QString("(%1, %1)").arg(key);
  db->Execute("CREATE TABLE W(K INT PRIMARY KEY, V INT NOT NULL) INSERT W VALUES " + rows.join(", "));
  db->Begin();
  EXPECT_EQ(Rows("UPDATE W SET K = K + 1, V = V * 2 SELECT @@ROWCOUNT"), "300");
  EXPECT_EQ(Rows("UPDATE W SET V = CASE WHEN K = 290 THEN NULL ELSE 0 END"), "ERROR 515");
  EXPECT_EQ(Rows("UPDATE W SET K = CASE WHEN K = 100 THEN 301 ELSE K + 1000 END WHERE K <= 200"),
            "ERROR 2627");
  EXPECT_EQ(Rows("UPDATE W SET V = V + 1 WHERE K > 101 SELECT @@ROWCOUNT"), "200");
  db->Commit();
  EXPECT_EQ(Rows("SELECT COUNT(*), MIN(K), MAX(K), SUM(V), SUM(CASE WHEN V = 2 * K - 1 THEN 1 END) FROM W"),
            "300|2|301|90500|200");
}

// An UPDATE that no trigger or unique index needs is run by SQLite as it stands: a row that it has changed
// before a later one fails is taken back all the same, and the errors name the table and column.
TEST_F(Transactions, RowsChangedInPlaceAreTakenBackWithTheirStatement) {
  db->Execute(
      "CREATE TABLE P(K INT PRIMARY KEY, V DECIMAL(5,2) NOT NULL, N INT) "
      "INSERT P VALUES(1,1,0),(2,2,0),(3,3,0),(4,4,0)");
  db->Begin();
  EXPECT_EQ(Rows("UPDATE P SET V = V * 10, N = N + 1 WHERE K = 1 OR K > 2 SELECT @@ROWCOUNT"), "3");
  EXPECT_EQ(Rows("UPDATE P SET V = CASE WHEN K = 4 THEN NULL ELSE V + 1 END, N = N + 1 WHERE K = 1 OR K > 2"),
            "ERROR 515");
  EXPECT_TRUE(
      last_error.ends_with("Cannot insert the value NULL into column 'V', table 'P'; column does not "
                           "allow nulls."))
      << last_error;
  EXPECT_EQ(Rows("UPDATE P SET V = V * 33, N = 5 WHERE K = 1 OR K = 4"), "ERROR 8115");
  EXPECT_TRUE(last_error.ends_with(" Table 'P', column 'V'.")) << last_error;
  // All values are computed before any is stored: a later row's division by zero wins over an earlier
  // row's overflow.
  EXPECT_EQ(Rows("UPDATE P SET V = 1000 / (K - 4)"), "ERROR 8134");
  EXPECT_EQ(Rows("UPDATE P SET V = 1000 / (K - 4) WHERE K < 4"), "ERROR 8115");
  // What a trigger has changed goes with the statement that fired it.
  db->Execute(
      "CREATE TRIGGER G ON T AFTER INSERT AS UPDATE P SET N = N + 100 WHERE K = 2 "
      "IF EXISTS (SELECT 1 FROM inserted WHERE V < 0) RAISERROR('no', 16, 1)");
  EXPECT_EQ(Rows("INSERT T VALUES(3, 30)"), "");
  EXPECT_EQ(Rows("INSERT T VALUES(4, -1)"), "ERROR 50000");
  db->Commit();
  EXPECT_EQ(Rows("SELECT K, V, N FROM P ORDER BY K"), "1|10.00|1;2|2.00|100;3|30.00|1;4|40.00|1");
}

// So is an UPDATE of plain values through a view of one table: the rows that the view shows are all found
// before the first changes, and are taken back with the statement that the UPDATE is part of.
TEST_F(Transactions, RowsChangedThroughAViewAreFoundFirstAndTakenBack) {
  db->Execute(
      "CREATE TABLE P(K INT PRIMARY KEY, B INT, N VARCHAR(9)) "
      "INSERT P VALUES(1,1,'c'),(2,1,'c'),(3,1,'a'),(4,2,'c') "
      "CREATE VIEW TOP_OF_B AS SELECT * FROM P WHERE B = CAST(SESSION_CONTEXT(N'b') AS INT) "
      "AND N >= (SELECT MAX(N) FROM P WHERE B = 1) "
      "EXEC sp_set_session_context 'b', '1'");
  db->Begin();
  EXPECT_EQ(Rows("UPDATE TOP_OF_B SET N = 'z' SELECT @@ROWCOUNT"), "2");
  db->Execute(
      "CREATE TRIGGER G ON T AFTER INSERT AS UPDATE TOP_OF_B SET N = 'y', B = 3 "
      "IF EXISTS (SELECT 1 FROM inserted WHERE V < 0) RAISERROR('no', 16, 1)");
  EXPECT_EQ(Rows("INSERT T VALUES(4, -1)"), "ERROR 50000");
  db->Commit();
  EXPECT_EQ(Rows("SELECT K, B, N FROM P ORDER BY K"), "1|1|z;2|1|z;3|1|a;4|2|c");
}

// So is a DELETE that no trigger needs: the rows that it removed before a later one fails come back, those
// that it had only found stay as they are, and a table too wide for one row's note goes the writer's way.
TEST_F(Transactions, RowsRemovedInPlaceAreTakenBackWithTheirStatement) {
  QStringList columns;
  for (int column = 1; column <= 130; ++column) columns << QString("C%1 INT").arg(column);
  db->Execute(
      "CREATE TABLE P(K INT IDENTITY, V VARCHAR(9)) INSERT P(V) VALUES('a'),('b'),('c'),('d') "
      "CREATE TABLE WIDE(K INT, " +
      columns.join(", ") + ") INSERT WIDE(K) VALUES(1),(2)");
  db->Begin();
  EXPECT_EQ(Rows("DELETE P WHERE 1 / (4 - K) >= 0"), "ERROR 8134");
  EXPECT_EQ(Rows("DELETE P WHERE V >= 'c' SELECT @@ROWCOUNT"), "2");
  EXPECT_EQ(Rows("DELETE WIDE WHERE K = 2 SELECT @@ROWCOUNT"), "1");
  db->Execute("INSERT P(V) VALUES('e')");
  db->Commit();
  EXPECT_EQ(Rows("SELECT K, V FROM P ORDER BY K"), "1|a;2|b;5|e");
  db->Begin();
  db->Execute("DELETE P DELETE WIDE");
  db->Rollback();
  EXPECT_EQ(Rows("SELECT K, V FROM P ORDER BY K"), "1|a;2|b;5|e");
  EXPECT_EQ(Rows("SELECT K FROM WIDE"), "1");
}

TEST_F(Transactions, SideWritesOutliveTheRollbackOfTheMainConnection) {
  const auto side = engine.Open("FIRM");
  db->Begin();
  db->Execute("INSERT LOG VALUES('main') DELETE T WHERE K=2");
  side->Execute("INSERT LOG VALUES('side') CREATE TABLE MADE(A INT) INSERT MADE VALUES(1)");
  side->Execute("BEGIN TRAN INSERT T VALUES(5,50)");
  db->Execute("UPDATE T SET V=0 WHERE K=1");
  side->Execute("UPDATE T SET V=V+1 WHERE K=5 COMMIT");
  EXPECT_EQ(Rows("SELECT @@IDENTITY"), "1");
  db->Rollback();
  EXPECT_EQ(OnAnotherThread("SELECT K,V,N,TEXT,A FROM T,LOG,MADE ORDER BY K"),
            "1|10|2|side|1;2|20|2|side|1;5|51|2|side|1");
}

// A transaction alone in the file is rolled back without writing to the log; one that shares the file with
// writes that another has committed keeps those.
TEST_F(Transactions, ARollbackAloneWritesNothingToTheLog) {
  const QString log = engine.FileOf("FIRM") + "-wal";
  db->Execute("INSERT LOG VALUES('before')");
  const qint64 size = QFileInfo(log).size();
  db->Begin();
  db->Execute("INSERT LOG VALUES('undone') UPDATE T SET V=0 DELETE T WHERE K=2");
  db->Rollback();
  EXPECT_EQ(QFileInfo(log).size(), size);
  EXPECT_EQ(OnAnotherThread("SELECT K,V FROM T ORDER BY K"), "1|10;2|20");
  EXPECT_EQ(Rows("INSERT LOG VALUES('after') SELECT TEXT FROM LOG ORDER BY N"), "before;after");
}

TEST_F(Transactions, OverlappingTransactionsOfOneThreadEndOnTheirOwn) {
  const auto side = engine.Open("FIRM");
  for (const bool main_first : {true, false}) {
    db->Execute("DELETE LOG BEGIN TRAN INSERT LOG VALUES('a')");
    side->Execute("BEGIN TRAN INSERT LOG VALUES('b')");
    db->Execute("INSERT LOG VALUES('c')");
    side->Execute("INSERT LOG VALUES('d')");
    (main_first ? db : side)->Rollback();
    (main_first ? side : db)->Commit();
    EXPECT_EQ(OnAnotherThread("SELECT TEXT FROM LOG"), main_first ? "b;d" : "a;c");
  }
}

TEST_F(Transactions, ALockingReadHoldsOffOtherWritersButNotReadersOrOtherDatabases) {
  db->Begin();
  EXPECT_EQ(OnAnotherThread("UPDATE T SET V=11 WHERE K=1"), "");
  EXPECT_EQ(Rows("Select Count(*) From T (UPDLOCK), KAVREL..SETTINGS WHERE V=11"), "ERROR 209");
  EXPECT_EQ(
      Rows("Select Count(*) From T (UPDLOCK) WHERE V=11 AND NOT EXISTS(SELECT * FROM KAVREL..SETTINGS)"),
      "1");
  EXPECT_EQ(OnAnotherThread("DELETE T"), "ERROR 1222");
  EXPECT_EQ(OnAnotherThread("INSERT KAVREL..SETTINGS SELECT COUNT(*) FROM T"), "");
  EXPECT_EQ(Rows("SELECT V FROM KAVREL..SETTINGS"), "2");
  db->Commit();
  EXPECT_EQ(OnAnotherThread("DELETE T"), "");
}

TEST_F(Transactions, ConcurrentIncrementsAreNotLost) {
  const auto work = [this] {
    const auto connection = engine.Open("FIRM");
    for (int i = 0; i < 100; ++i) {
      connection->Execute(
          "DECLARE @V INT BEGIN TRAN SELECT @V=V FROM T (UPDLOCK) WHERE K=1 UPDATE T SET V=@V+1 WHERE K=1 "
          "COMMIT");
    }
  };
  auto other = std::async(std::launch::async, work);
  work();
  other.get();
  EXPECT_EQ(Rows("SELECT V FROM T WHERE K=1"), "210");
}

TEST_F(Transactions, AHalfReadCursorHidesNoLaterChanges) {
  const auto cursor = db->Open("SELECT V FROM T ORDER BY K");
  ASSERT_TRUE(cursor->Next());
  EXPECT_EQ(Rows("SELECT * FROM T WHERE K=2"), "2|20");
  EXPECT_EQ(OnAnotherThread("UPDATE T SET V=0 ALTER TABLE T ADD W INT"), "");
  EXPECT_EQ(Rows("SELECT * FROM T WHERE K=2"), "2|0|NULL");
  ASSERT_TRUE(cursor->Next());
  EXPECT_EQ(cursor->Integer(0), 20);
}

// The first row is read when the cursor opens; a statement that runs before the reader asks for it parks the
// cursor with that row first. One that runs after the first Next parks only the rows after it.
TEST_F(Transactions, ACursorParkedBeforeOrAfterItsFirstRowGivesEachRowOnce) {
  for (const bool read_first : {false, true}) {
    const auto cursor = db->Open("SELECT V FROM T ORDER BY K");
    std::vector<std::int64_t> values;
    if (read_first && cursor->Next()) values.push_back(cursor->Integer(0));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM T"), "2");
    while (cursor->Next()) values.push_back(cursor->Integer(0));
    EXPECT_EQ(values, (std::vector<std::int64_t>{10, 20})) << read_first;
  }
}

TEST_F(Transactions, EachSchemaChangeThatAnotherConnectionCommitsIsSeenAtOnce) {
  // Each file's last commit is this connection's own.
  db->Execute("INSERT KAVREL..SETTINGS VALUES(5) UPDATE T SET V=10 WHERE K=1");
  EXPECT_EQ(Rows("SELECT * FROM T WHERE K=1"), "1|10");
  EXPECT_EQ(OnAnotherThread("ALTER TABLE T ADD W INT"), "");
  EXPECT_EQ(Rows("SELECT * FROM T WHERE K=1"), "1|10|NULL");
  // A commit that changes only rows, and then one that changes the schema again.
  EXPECT_EQ(OnAnotherThread("UPDATE T SET V=11 WHERE K=1"), "");
  EXPECT_EQ(Rows("SELECT * FROM T WHERE K=1"), "1|11|NULL");
  EXPECT_EQ(OnAnotherThread("ALTER TABLE T ADD X INT"), "");
  EXPECT_EQ(Rows("SELECT * FROM T WHERE K=1"), "1|11|NULL|NULL");
  // Each file of the connection on its own.
  EXPECT_EQ(Rows("SELECT * FROM KAVREL..SETTINGS"), "5");
  EXPECT_EQ(OnAnotherThread("ALTER TABLE KAVREL..SETTINGS ADD W INT"), "");
  EXPECT_EQ(Rows("SELECT * FROM KAVREL..SETTINGS"), "5|NULL");
  EXPECT_EQ(Rows("SELECT * FROM T WHERE K=2"), "2|20|NULL|NULL");
}

// Held reads see the file as the first of them did, another connection's commits and schema changes
// included, until they are released or a write or an error ends their transaction.
TEST_F(Transactions, HeldReadsSeeOneMomentUntilAWriteOrAnErrorEndsIt) {
  db->Execute("UPDATE T SET V=10 WHERE K=1");
  {
    const HeldReads outer(*db);
    EXPECT_EQ(Rows("SELECT * FROM T WHERE K=1"), "1|10");
    EXPECT_EQ(OnAnotherThread("UPDATE T SET V=11 WHERE K=1 ALTER TABLE T ADD W INT"), "");
    {
      const HeldReads inner(*db);
      EXPECT_EQ(Rows("SELECT * FROM T WHERE K=1"), "1|10");
    }
    EXPECT_EQ(Rows("SELECT * FROM T WHERE K=1"), "1|10");
  }
  EXPECT_EQ(Rows("SELECT * FROM T WHERE K=1"), "1|11|NULL");

  const HeldReads reads(*db);
  EXPECT_EQ(Rows("SELECT V FROM T WHERE K=2"), "20");
  EXPECT_EQ(OnAnotherThread("UPDATE T SET V=21 WHERE K=2"), "");
  EXPECT_EQ(Rows("SELECT V FROM T WHERE K=2"), "20");
  EXPECT_EQ(Rows("UPDATE T SET V=V+1 WHERE K=2 SELECT V FROM T WHERE K=2"), "22");
  EXPECT_EQ(OnAnotherThread("UPDATE T SET V=23 WHERE K=2"), "");
  EXPECT_EQ(Rows("SELECT V FROM T WHERE K=2"), "23");
  EXPECT_EQ(OnAnotherThread("UPDATE T SET V=24 WHERE K=2"), "");
  EXPECT_EQ(Rows("SELECT V FROM T WHERE K=2"), "23");
  EXPECT_EQ(Rows("SELECT V FROM NOWHERE"), "ERROR 208");
  EXPECT_EQ(Rows("SELECT V FROM T WHERE K=2"), "24");
}

// A plan kept from before may depend on another database and not read it: the reads held there begin with
// the first that does, and see one moment from then on.
TEST_F(Transactions, HeldReadsOfAnotherDatabaseSeeOneMomentFromTheFirstReadOfIt) {
  db->Execute("INSERT KAVREL..SETTINGS VALUES(1)");
  const QString read =
      "SELECT CASE WHEN K = 2 THEN (SELECT MAX(V) FROM KAVREL..SETTINGS) END FROM T WHERE K = :k";
  EXPECT_EQ(Rows(read, {{"k", 1}}), "NULL");
  const HeldReads reads(*db);
  EXPECT_EQ(Rows(read, {{"k", 1}}), "NULL");
  EXPECT_EQ(Rows(read, {{"k", 2}}), "1");
  EXPECT_EQ(OnAnotherThread("UPDATE KAVREL..SETTINGS SET V=2"), "");
  EXPECT_EQ(Rows(read, {{"k", 2}}), "1");
  EXPECT_EQ(Rows("UPDATE KAVREL..SETTINGS SET V=V+2 SELECT V FROM KAVREL..SETTINGS"), "4");
  EXPECT_EQ(OnAnotherThread("UPDATE KAVREL..SETTINGS SET V=5"), "");
  EXPECT_EQ(Rows(read, {{"k", 2}}), "5");
  EXPECT_EQ(OnAnotherThread("UPDATE KAVREL..SETTINGS SET V=6"), "");
  EXPECT_EQ(Rows(read, {{"k", 2}}), "5");
}

// Where no other connection has committed since the held reads began, a write takes the lock in their
// transaction: it commits as its own would, and lets the others write again.
TEST_F(Transactions, AWriteInHeldReadsThatNothingCameBetweenCommitsAndReleasesTheLock) {
  const HeldReads reads(*db);
  EXPECT_EQ(Rows("SELECT V FROM T WHERE K=2"), "20");
  EXPECT_EQ(Rows("UPDATE T SET V=V+1 WHERE K=2 SELECT @@ROWCOUNT"), "1");
  EXPECT_EQ(OnAnotherThread("SELECT V FROM T WHERE K=2"), "21");
  EXPECT_EQ(OnAnotherThread("UPDATE T SET V=V+1 WHERE K=2"), "");
  EXPECT_EQ(Rows("SELECT V FROM T WHERE K=2"), "22");
  EXPECT_EQ(Rows("UPDATE T SET V=V+1 WHERE K=2 SELECT V FROM T WHERE K=2"), "23");
  EXPECT_EQ(OnAnotherThread("SELECT V FROM T WHERE K=2"), "23");
}

// The identities that a commit handed out are where the next transaction goes on, unless another
// connection has committed since, or the transaction deleted or undid rows.
TEST_F(Transactions, IdentitiesGoOnFromTheRowsThatTheFileHasNow) {
  EXPECT_EQ(Rows("INSERT LOG VALUES('a') INSERT LOG VALUES('b') SELECT @@IDENTITY"), "2");
  EXPECT_EQ(OnAnotherThread("INSERT LOG VALUES('c')"), "");
  EXPECT_EQ(Rows("INSERT LOG VALUES('d') SELECT @@IDENTITY"), "4");
  EXPECT_EQ(Rows("INSERT LOG VALUES('e') DELETE LOG WHERE N=5 INSERT LOG VALUES('f') SELECT @@IDENTITY"),
            "6");
  EXPECT_EQ(Rows("INSERT LOG VALUES('g') SELECT @@IDENTITY"), "7");
  db->Execute(
      "CREATE TRIGGER NO ON LOG AFTER INSERT AS IF EXISTS(SELECT * FROM inserted WHERE TEXT='h') "
      "RAISERROR('no',16,1)");
  db->Begin();
  EXPECT_EQ(Rows("INSERT LOG VALUES('h')"), "ERROR 50000");
  db->Commit();
  EXPECT_EQ(Rows("INSERT LOG VALUES('i') SELECT @@IDENTITY"), "8");
  db->Begin();
  db->Execute("INSERT LOG VALUES('j')");
  db->Rollback();
  EXPECT_EQ(Rows("INSERT LOG VALUES('k') SELECT @@IDENTITY"), "9");
  EXPECT_EQ(OnAnotherThread("SELECT TEXT FROM LOG ORDER BY N"), "a;b;c;d;f;g;i;k");
}

TEST_F(Transactions, ApplicationLocksExcludeOtherThreadsOnly) {
  const QString get = "exec sp_getapplock @Resource = 'N', @LockOwner='Session', @LockMode = 'Exclusive'";
  db->Execute(get);
  EXPECT_EQ(Rows(*engine.Open("FIRM"), get), "");
  EXPECT_EQ(OnAnotherThread(get), "ERROR 1222");
  db->Execute("exec sp_releaseapplock @Resource = 'N', @LockOwner='Session'");
  EXPECT_EQ(OnAnotherThread(get), "");
}

TEST_F(Transactions, TemporaryTablesBelongToTheirConnection) {
  auto owner = engine.Open("FIRM");
  owner->Execute("CREATE TABLE #A(X INT) CREATE TABLE ##B(X INT) INSERT ##B VALUES(4)");
  EXPECT_EQ(OnAnotherThread("SELECT OBJECT_ID('tempdb..#A'), X FROM ##B"), "NULL|4");
  owner = nullptr;
  EXPECT_EQ(Rows("SELECT OBJECT_ID('tempdb..##B')"), "NULL");
}

TEST_F(Transactions, ConnectionsOfOneThreadKeepTheirOwnTemporaryTablesAndIdentity) {
  const auto other = engine.Open("FIRM");
  db->Execute("CREATE TABLE #W(X INT) INSERT #W VALUES(1)");
  other->Execute("CREATE TABLE #W(Y VARCHAR(5), Z INT) INSERT #W VALUES('b', 2)");
  EXPECT_EQ(Rows("SELECT * FROM #W"), "1");
  EXPECT_EQ(Rows(*other, "SELECT * FROM #W"), "b|2");
  EXPECT_EQ(Rows(*engine.Open("FIRM"), "SELECT OBJECT_ID('tempdb..#W')"), "NULL");

  db->Execute("CREATE TRIGGER NOTE ON T AFTER INSERT AS INSERT LOG SELECT 'trigger' FROM inserted");
  db->Begin();
  db->Execute("INSERT LOG VALUES('main')");
  other->Execute("INSERT LOG VALUES('side') INSERT T VALUES(7, 70)");
  EXPECT_EQ(Rows(*other, "SELECT V FROM T (UPDLOCK) WHERE K=7"), "70");
  EXPECT_EQ(Rows("INSERT T VALUES(8, 80) SELECT @@IDENTITY"), "1");
  EXPECT_EQ(Rows(*other, "SELECT @@IDENTITY"), "2");
  db->Commit();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM LOG"), "4");
}

TEST_F(Transactions, AWriterOutsideTheEngineIsWaitedForAWhileAndDoesNotStopReaders) {
  sqlite3* outside = nullptr;
  ASSERT_EQ(sqlite3_open(qPrintable(engine.FileOf("FIRM")), &outside), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(outside, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  QElapsedTimer waited;
  waited.start();
  EXPECT_EQ(Rows("SET LOCK_TIMEOUT 200 UPDATE T SET V=0"), "ERROR 1222");
  EXPECT_GE(waited.elapsed(), 200);
  tsql::Engine impatient{folder.path(), {.durable = false, .longest_wait = std::chrono::milliseconds(100)}};
  EXPECT_EQ(Rows(*impatient.Open("FIRM"), "SET LOCK_TIMEOUT -1 DELETE T"), "ERROR 1222");
  EXPECT_EQ(Rows("SELECT SUM(V) FROM T"), "30");
  sqlite3_exec(outside, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(outside);
  EXPECT_EQ(Rows("UPDATE T SET V=0 SELECT SUM(V) FROM T"), "0");
}

}  // namespace
