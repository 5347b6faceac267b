/*
 * Exercises the query dataset on a small table of three rows which the fixture creates and opens
 * before each test. The tests check when a change closes the dataset, what an option does to the
 * SQL text, how the cursor steps at either end, and what opening does to the busy cursor or with a
 * statement that returns no columns.
 */
#include "database/driver/kav_set.h"

#include <QGuiApplication>

#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"

namespace {

class KavSet : public CompanyTest {
 protected:
  KavSet() {
    company.Execute("CREATE TABLE KINDS (CODE INT NOT NULL PRIMARY KEY, DAY DATETIME)")
        .Insert("KINDS", {{"CODE", 1}, {"DAY", "2027-01-01"}})
        .Insert("KINDS", {{"CODE", 2}})
        .Insert("KINDS", {{"CODE", 3}});
    kinds.SetSQL("SELECT * FROM KINDS ORDER BY CODE");
    kinds.Open();
  }

  TXQuery kinds;
};

// What closes the dataset: another database or any text set, which the callers set to read anew; the same
// database again changes nothing.
TEST_F(KavSet, OnlyAChangeClosesTheDataset) {
  kinds.Next();
  kinds.SetDataBaseName(kinds.DataBaseName());
  ASSERT_TRUE(kinds.Active());
  EXPECT_EQ(kinds["CODE"].AsInteger(), 2) << "the row stays where it was";
  EXPECT_EQ(kinds["DAY"].AsDateTime(), -693594.0) << "an empty date-time is the system's no date";

  kinds.Open("KINDS", "CODE = 1");
  EXPECT_TRUE(kinds.OpenWithLock()) << "stored, though the open dataset is not opened again";
  EXPECT_EQ(kinds["CODE"].AsInteger(), 2);

  kinds.SetSQL(kinds.SQL());
  EXPECT_FALSE(kinds.Active());
}

// The many short look-ups of the rules have no owner, and would only make the cursor flicker.
TEST_F(KavSet, OnlyAScreensDatasetShowsTheBusyCursorAsItOpens) {
  QObject screen;
  for (QObject* owner : {static_cast<QObject*>(nullptr), &screen}) {
    TXQuery query(owner);
    query.SetSQL("SELECT * FROM KINDS");
    bool busy = false;
    // The cursor is read inside the hook because it is already restored when Open returns; sampled
    // afterwards, both owners would look alike.
    query.BeforeOpen = [&] { busy = QGuiApplication::overrideCursor() != nullptr; };
    query.Open();
    EXPECT_EQ(busy, owner != nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
}

TEST_F(KavSet, AnOptionIsOneCommentLine) {
  kinds.SetOptions(xqoNoDovizConvert, true);
  // A second set must not add the line again, and a second removal must still leave exactly the
  // original text.
  kinds.SetOptions(xqoNoDovizConvert, true);
  EXPECT_EQ(kinds.SQL().count("--XQueryOptionNoDovizConvert"), 1);
  EXPECT_TRUE(kinds.GetOptions(xqoNoDovizConvert));
  EXPECT_FALSE(kinds.GetOptions(xqoSelectedFields));
  kinds.SetOptions(xqoNoDovizConvert, false);
  kinds.SetOptions(xqoNoDovizConvert, false);
  EXPECT_EQ(kinds.SQL(), "SELECT * FROM KINDS ORDER BY CODE");
}

TEST_F(KavSet, MovesPastAnEndBackOntoIt) {
  kinds.Last();
  // From row 3 the step runs off the end and is then taken back, so the current row is 3 again.
  kinds.Next(true);
  EXPECT_EQ(kinds["CODE"].AsInteger(), 3);
  EXPECT_FALSE(kinds.Eof()) << "back on the last row";
  kinds.First();
  kinds.Prior(true);
  EXPECT_EQ(kinds["CODE"].AsInteger(), 1);
  EXPECT_FALSE(kinds.Bof());
}

TEST_F(KavSet, AStatementWithoutColumnsLeavesTheDatasetClosed) {
  TXQuery statement;
  // An UPDATE yields no result set, so there is nothing for the dataset to stay open on.
  statement.SetSQL("UPDATE KINDS SET DAY = NULL WHERE CODE = 3");
  statement.Open();
  EXPECT_FALSE(statement.Active());
  EXPECT_EQ(company.Count("KINDS", "DAY IS NULL"), 2);
}

}  // namespace
