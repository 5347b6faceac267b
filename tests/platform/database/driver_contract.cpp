/*
 * Holds the tests that a database driver has to pass, written against the connection interface
 * alone. SetUp builds a new database through the factory given as the parameter, connects and
 * creates one table, so no test sees another's rows. The tests then cover parameters, column
 * descriptions, transactions, bulk inserts, open cursors and cancelling.
 */
#include "tests/platform/database/driver_contract.h"

#include <future>

#include "platform/base/variant.h"

void DriverContract::SetUp() {
  database = GetParam()();
  db = database->Connect();
  db->Execute(
      "CREATE TABLE ITEMS (ID INT NOT NULL PRIMARY KEY, NAME VARCHAR(20), PRICE DECIMAL(18,4), SEEN " +
      database->date_time_type + ", PICTURE " + database->blob_type + ")");
}

namespace {

// Supplies one row per id and then returns false to end the insert. The ids and the position live
// inside the returned function, which can therefore be used up only once. The tab in the name
// would split the value if a driver sent rows as unescaped, tab-separated text.
DbConnection::RowSupplier RowsWithIds(std::vector<int> ids) {
  return [ids, next = std::size_t(0)](std::vector<QVariant>& row) mutable {
    if (next == ids.size()) return false;
    row = {ids[next++], QString("a\tb")};
    return true;
  };
}

TEST_P(DriverContract, GivesBackWhatParametersStored) {
  // 200,000 bytes with zeros and invalid UTF-8 among them, so neither a text conversion nor a stop
  // at the first zero goes unnoticed.
  const QByteArray picture = QByteArray("\0\xFF\xC3\x90", 4).repeated(50'000);
  const TDateTime seen = 45356.75;
  const QString insert = "INSERT INTO ITEMS VALUES (:id, :name, :price, :seen, :picture)";
  // Parameters are matched by name, whatever their order or case. The stored name contains ':id'
  // itself, which must not be replaced.
  db->Execute(insert, {{"NAME", QString("ĞğİıŞş ':id'")},
                       {"id", 1},
                       {"price", 12.3456},
                       {"seen", VarFromDateTime(seen)},
                       {"picture", picture}});
  // An empty value carries no type, so each NULL names its own.
  db->Execute(insert, {{"id", 2},
                       {"name", {}, SqlType::VarChar},
                       {"price", {}, SqlType::Decimal},
                       {"seen", {}, SqlType::DateTime},
                       {"picture", {}, SqlType::Blob}});

  // One given value serves both uses of :id, while the quoted ':id' stays plain text.
  const auto rows =
      db->Open("SELECT * FROM ITEMS WHERE ID >= :id AND ':id' <> '' ORDER BY ID + :id", {{"id", 1}});
  ASSERT_TRUE(rows->Next());
  EXPECT_EQ(rows->Integer(0), 1);
  EXPECT_EQ(rows->Text(1), "ĞğİıŞş ':id'");
  EXPECT_EQ(rows->Real(2), 12.3456);
  EXPECT_EQ(rows->Real(3), seen);
  EXPECT_TRUE(rows->Bytes(4) == picture);
  ASSERT_TRUE(rows->Next());
  for (int column = 1; column < 5; ++column) EXPECT_TRUE(rows->IsNull(column)) << column;
  EXPECT_FALSE(rows->Next());
}

TEST_P(DriverContract, DescribesAnEmptyResult) {
  const auto rows = db->Open("SELECT ID, NAME AS TITLE, PRICE, SEEN FROM ITEMS");
  const std::vector<DbColumn>& columns = rows->Columns();
  ASSERT_EQ(columns.size(), 4U);
  EXPECT_EQ(rows->IndexOf("Title"), 1);
  EXPECT_EQ(std::tuple(columns[0].type, columns[0].nullable), std::tuple(SqlType::Int, false));
  EXPECT_EQ(std::tuple(columns[1].type, columns[1].size), std::tuple(SqlType::VarChar, 20));
  EXPECT_EQ(std::tuple(columns[2].type, columns[2].size, columns[2].scale),
            std::tuple(SqlType::Decimal, 18, 4));
  EXPECT_EQ(columns[3].type, SqlType::DateTime);
}

TEST_P(DriverContract, CommitsAndRollsBack) {
  db->Begin();
  EXPECT_EQ(db->Execute("INSERT INTO ITEMS (ID) VALUES (1), (2)"), 2);
  db->Commit();
  db->Begin();
  EXPECT_EQ(db->Execute("UPDATE ITEMS SET NAME = 'x' WHERE ID = 3"), 0);
  EXPECT_EQ(db->Execute("DELETE FROM ITEMS"), 2);
  EXPECT_TRUE(db->InTransaction());
  db->Rollback();
  EXPECT_FALSE(db->InTransaction());
  db->Begin();
  db->Execute("DELETE FROM ITEMS");
  // The connection is dropped inside a transaction, so its delete must be undone: a new connection
  // still counts two rows.
  db = nullptr;
  db = database->Connect();
  EXPECT_EQ(Count(), 2);
}

TEST_P(DriverContract, BulkInsertsAllRowsOrNone) {
  EXPECT_EQ(db->BulkInsert("ITEMS", {"ID", "NAME"}, RowsWithIds({1, 2, 3})), 3);
  try {
    // The third row repeats id 1, so 4 and 5, already supplied, must not stay either.
    db->BulkInsert("ITEMS", {"ID", "NAME"}, RowsWithIds({4, 5, 1}));
    ADD_FAILURE() << "the duplicate was accepted";
  } catch (const EDriverError& error) {
    EXPECT_EQ(error.SqlState(), database->duplicate_key_state);
  }
  EXPECT_EQ(Count(), 3);
}

TEST_P(DriverContract, RunsOtherStatementsWhileACursorIsOpen) {
  db->Execute("INSERT INTO ITEMS (ID) VALUES (1), (2), (3)");
  std::vector<std::int64_t> seen;
  for (const auto rows = db->Open("SELECT ID FROM ITEMS ORDER BY ID"); rows->Next();) {
    seen.push_back(rows->Integer(0));
    // The new ids 11 to 13 sort after 3, yet the open cursor must not run into them.
    db->Execute("INSERT INTO ITEMS (ID) VALUES (:id)", {{"id", int(rows->Integer(0)) + 10}});
  }
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_P(DriverContract, CancelsFromAnotherThread) {
  std::vector<int> ids(1000);
  std::iota(ids.begin(), ids.end(), 1);
  db->BulkInsert("ITEMS", {"ID", "NAME"}, RowsWithIds(ids));
  // The query joins 1000 rows four times, 10^12 combinations, so it is still running when
  // cancelled. Cancel() is repeated every 20 milliseconds, as one call could come before the
  // statement has begun.
  auto cancelled = std::async(std::launch::async, [this] {
    try {
      db->Scalar("SELECT MAX(A.ID + B.ID + C.ID + D.ID) FROM ITEMS A, ITEMS B, ITEMS C, ITEMS D");
      return false;
    } catch (const EDriverError& error) {
      return error.Cancelled();
    }
  });
  while (cancelled.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) db->Cancel();
  EXPECT_TRUE(cancelled.get());
  // The connection must still work after a cancelled statement.
  EXPECT_EQ(Count(), 1000);
}

}  // namespace
