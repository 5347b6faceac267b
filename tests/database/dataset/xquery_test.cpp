/*
 * Tests the TXQuery dataset and the helpers around it against a database: reading and paging rows,
 * editing and posting them, one-line queries, transactions and connections per thread. The fixture
 * creates three tables and sets one shared query to ITEMS with the key CODE. Tests write through
 * that query or one of their own, then often read the tables back through the company helper, so
 * that what was stored is compared and not just what the query shows. Refusals are checked by the
 * exception's class or by its message.
 */
#include "database/dataset/xquery.h"

#include <QRegularExpression>

#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/session/core_thread.h"
#include "core/session/session.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/transaction.h"
#include "database/driver/connection.h"
#include "database/driver/driver_query.h"
#include "platform/base/variant.h"
#include "platform/data/data_link.h"
#include "tests/support/company_test.h"
#include "tests/support/printers.h"

namespace {

using testing::ElementsAre;

class XQuery : public CompanyTest {
 protected:
  // googletest builds a new fixture object for each test, so this runs before each one. In ITEMS
  // only CODE is NOT NULL, which lets a test insert a row by its code alone and expect NULL in the
  // other columns.
  XQuery() {
    company.Execute(
        "CREATE TABLE ITEMS (CODE VARCHAR(20) NOT NULL PRIMARY KEY, NAME VARCHAR(50), QTY DECIMAL(28,8),"
        " DUE DATETIME, NOTE VARCHAR(MAX), SUBE_KODU SMALLINT, KAYITYAPANKUL VARCHAR(12), KAYITTARIHI "
        "DATETIME,"
        " DUZELTMEYAPANKUL VARCHAR(12), DUZELTMETARIHI DATETIME)");
    // The CHECK gives tests a way to make the write of a second table fail: 'BAD' is refused while
    // 'X' passes. CHAR(3) pads, so the server holds 'X' with two blanks after it.
    company.Execute(
        "CREATE TABLE ITEMSEK (CODE VARCHAR(20) NOT NULL PRIMARY KEY, KIND CHAR(3) CHECK (KIND <> 'BAD'))");
    // The server numbers ID from 1 in the order of insertion, and tests count on those numbers.
    // STAMP may repeat or be NULL, so it can't tell rows apart by itself.
    company.Execute("CREATE TABLE MOVES (ID INT IDENTITY PRIMARY KEY, STAMP DATETIME, QTY INT)");
    items.SetTable("ITEMS", {"CODE"});
  }

  // Inserts through the helper and not through items, so these rows get no audit columns or
  // defaults from a post and raise no notice in OnDataChanged.
  void AddItems(const QStringList& codes) {
    for (const QString& code : codes) company.Insert("ITEMS", {{"CODE", code}});
  }

  // Opens the query afresh on each call and assigns DUE even when no date was given, so an insert
  // notice lists DUE with nothing after it. When Post throws, the exception goes to the caller and
  // the row stays in the query.
  void PostItem(const QString& code, TDateTime due = kNoDate) {
    items.Open();
    items.Insert();
    items["CODE"] = code;
    items["DUE"] = due;
    items.Post();
  }

  // Gives the message of a database error, or an empty text when the work succeeds, so a
  // comparison with an expected message also fails if nothing was refused. An exception of another
  // class passes through and fails the test.
  static QString RefusalOf(const std::function<void()>& work) {
    try {
      work();
    } catch (const EDatabaseError& error) {
      return error.Message();
    }
    return {};
  }

  // Declared before items because members are destroyed in reverse order: the object given to the
  // query must outlive it.
  QObject screen;
  TXQuery items{&screen};
};

TEST_F(XQuery, PostsTurkishTextWithAuditColumnsAndDefaults) {
  // ITEMS is empty here, and opening an empty table starts a new row at once, so fields can be
  // assigned without a call to Insert.
  items.Open();
  ASSERT_EQ(items.State(), dsInsert);
  items["CODE"] = "ĞğİıŞş";
  // An empty text is expected back from the table as NULL, not as an empty string.
  items["NAME"] = "";
  // The quote, $0 and :x look like the end of a literal and like parameter marks; the value must
  // reach the column unchanged.
  items["NOTE"] = "it's $0 :x";
  items["QTY"] = 0.1;
  items.Post();
  // After the post the query has begun another new row: it is in the insert state again, and CODE
  // is blank.
  EXPECT_EQ(items.State(), dsInsert);
  EXPECT_EQ(items["CODE"].AsString(), "");

  const TXQuery found("select * from items where code = $0", "ĞğİıŞş");
  ASSERT_TRUE(found.Found());
  EXPECT_EQ(found["code"].AsString(), "ĞğİıŞş");
  // Only the day is compared, because the test can't know the exact time of the post.
  EXPECT_EQ(DateOf(found["KAYITTARIHI"].AsDateTime()), Today());
  EXPECT_THAT(
      company.Rows("SELECT CODE, NAME, QTY, NOTE, SUBE_KODU, KAYITYAPANKUL, DUZELTMEYAPANKUL FROM ITEMS"),
      ElementsAre("ĞğİıŞş|NULL|0.1|it's $0 :x|1|ADMIN|NULL"));

  ASSERT_TRUE(items.FindKey({"ĞğİıŞş"}));
  items["NAME"] = "N";
  items.Post();
  // In SQL a NULL in a concatenation makes the whole result NULL, so "NADMIN" shows that both the
  // name and the updating user were written.
  EXPECT_EQ(company.Text("SELECT NAME + DUZELTMEYAPANKUL FROM ITEMS"), "NADMIN");
}

// A default names its column in any case; one among the exceptions, named in any case too, is left out.
TEST_F(XQuery, FillsDefaultsOfANewRowButThoseExcepted) {
  // An entry with "=" gives a value, while "Note" has none and leaves its column NULL. Row A shows
  // the exception at work: QTY keeps the assigned 1, not the default 3.
  items.DefaultDBValues = {"name=Given", "Qty=3", "Note"};
  items.DefDBValExceptions = "qty";
  items.Open();
  items["CODE"] = "A";
  items["QTY"] = 1;
  items.Post();
  // The post of A has already begun the next row by now, yet that row still gets 3 in QTY. So the
  // exceptions are not fixed when a row begins; clearing them here is early enough for B.
  items.DefDBValExceptions.clear();
  items["CODE"] = "B";
  items.Post();
  EXPECT_THAT(company.Rows("SELECT CODE, NAME, QTY, NOTE FROM ITEMS ORDER BY CODE"),
              ElementsAre("A|Given|1|NULL", "B|Given|3|NULL"));
}

TEST_F(XQuery, ADuplicateKeyLeavesTheRowToCorrect) {
  AddItems({"A"});
  // "a" collides with "A" because the database compares keys without regard to case.
  EXPECT_THROW(PostItem("a"), EDuplicateKeyError);
  EXPECT_EQ(items.State(), dsInsert);
  // The refused row is still being inserted, so a new key is all it needs before it is posted
  // again.
  items["CODE"] = "B";
  items.Post();
  EXPECT_EQ(company.Count("ITEMS"), 2);
}

TEST_F(XQuery, OneLineQueries) {
  const TDateTime day = EncodeDate(2025, 3, 1);
  // The digit after the mark is the argument's index from 0. Text and dates go with $ and numbers
  // with #.
  ExecuteSQL("INSERT INTO ITEMS (CODE, QTY, DUE) VALUES ($0, #1, $2)", "O'K", 1234.5, SqlDate(day));
  AddItems({"Z"});

  EXPECT_EQ(QueryFloat("SELECT QTY FROM ITEMS WHERE DUE = $0", SqlDate(day)), 1234.5);
  EXPECT_EQ(QueryDate("SELECT MAX(DUE) FROM ITEMS"), day);
  EXPECT_THAT(QueryStrings("SELECT CODE FROM ITEMS ORDER BY CODE"), ElementsAre("O'K", "Z"));
  // Were the value pasted in as it is, the condition would read CODE = '' OR ''='' and hold for
  // every row. Taken as one text, it equals no code.
  EXPECT_FALSE(QueryExists("SELECT 1 FROM ITEMS WHERE CODE = $0", "' OR ''='"));
  EXPECT_EQ(QueryString("SELECT CODE FROM ITEMS WHERE 1 = 2"), "");
  // Row Z exists but its QTY is NULL, which gives an invalid QVariant. A text query that finds no
  // row gives an empty string instead, as the line before shows.
  EXPECT_FALSE(QueryValue("SELECT QTY FROM ITEMS WHERE CODE = 'Z'").isValid());
  EXPECT_THROW(QueryInt("SELECT NONE FROM ITEMS"), EKavDataBaseError);

  // A NULL number reads as "0" and a NULL date as kNoDate, so only IsNull tells them from real
  // values. The third column has no name in the statement and gets COLUMN3 from its position.
  const TXQuery nulls("SELECT QTY, DUE, QTY + 1 FROM ITEMS WHERE CODE = 'Z'");
  EXPECT_EQ(nulls["QTY"].AsString(), "0");
  EXPECT_EQ(nulls["DUE"].AsDateTime(), kNoDate);
  EXPECT_TRUE(nulls["COLUMN3"].IsNull());
}

// A first cell read without opening is the value that an open shows in it, of every kind of column.
TEST_F(XQuery, ReadsAFirstCellAsAnOpenShowsIt) {
  const TDateTime day = EncodeDate(2025, 3, 1);
  ExecuteSQL("INSERT INTO ITEMS (CODE, NAME, QTY, DUE, SUBE_KODU) VALUES ($0, $1, #2, $3, #4)", "O'K",
             "Şişe ve çay", 1234.5, SqlDate(day), 7);
  ExecuteSQL("INSERT INTO ITEMSEK (CODE, KIND) VALUES ('O''K', 'A')");
  AddItems({"Z"});
  TXQuery query;
  // The statements cover text, decimal, date, small integer, fixed-length text and a count, then a
  // result of two rows, a NULL cell and no row at all.
  for (const QString& sql :
       {"SELECT CODE FROM ITEMS WHERE CODE = $0", "SELECT NAME FROM ITEMS WHERE CODE = $0",
        "SELECT QTY FROM ITEMS WHERE CODE = $0", "SELECT DUE FROM ITEMS WHERE CODE = $0",
        "SELECT SUBE_KODU FROM ITEMS WHERE CODE = $0", "SELECT KIND FROM ITEMSEK WHERE CODE = $0",
        "SELECT COUNT(*) FROM ITEMS WHERE CODE <> $0", "SELECT NAME FROM ITEMS WHERE CODE = 'Z' OR CODE = $0",
        "SELECT QTY FROM ITEMS WHERE CODE = 'Z'", "SELECT CODE FROM ITEMS WHERE CODE = $0 AND 1 = 2"}) {
    const QVariant read = query.RecValue(sql, {SqlParam("O'K")});
    EXPECT_EQ(read, QueryValue(sql, "O'K")) << sql;
    // QVariant treats an integer 7 and a double 7.0 as equal, so the types are compared
    // separately.
    EXPECT_EQ(read.typeId(), QueryValue(sql, "O'K").typeId()) << sql;
    EXPECT_FALSE(query.Active());
  }
  // The server pads KIND to three characters; the value must come back without the blanks.
  EXPECT_EQ(query.RecValue("SELECT KIND FROM ITEMSEK").toString(), "A");
  EXPECT_THROW(query.RecValue("SELECT NONE FROM ITEMS"), EKavDataBaseError);
}

// A date field takes the session's date mask whether or not its query can be edited.
TEST_F(XQuery, EveryDateFieldTakesTheDateMask) {
  // ITEMS has no rows in this test, so the mask can come only from the column's type and not from
  // a value.
  const TXQuery read("SELECT DUE, NAME FROM ITEMS");
  EXPECT_EQ(read["DUE"].EditMask, "!00/00/0000;1;_");
  EXPECT_EQ(read["NAME"].EditMask, "");
}

TEST_F(XQuery, PagesThroughEveryKeyOnceInBothDirections) {
  // Many rows share a moment, moments differ by less than a second, and some are NULL.
  const auto moment = [](int i) {
    // i % 7 * 10 gives milliseconds from 0 to 60, for example 60 for i = 20. A DATETIME column
    // holds steps of ten milliseconds exactly, so the values compare equal when read back.
    return VarFromDateTime(EncodeDate(2000, 5, 1) + EncodeTime(9, 0, 0, i % 7 * 10));
  };
  for (int i = 0; i < 600; ++i)
    company.Insert("MOVES", {{"STAMP", i % 2 ? QVariant() : moment(i)}, {"QTY", i % 3}});

  TXQuery moves;
  const auto expect_walk = [&](const QString& order) {
    QStringList forwards, backwards;
    for (auto& row : moves) forwards << row["ID"].AsString();
    // Prior on the first row sets Bof, which ends the loop. Each ID is put in front, so a correct
    // walk back gives the same list as the walk forwards.
    for (moves.Last(); !moves.Bof(); moves.Prior()) backwards.prepend(moves["ID"].AsString());
    EXPECT_EQ(forwards, company.Rows("SELECT ID FROM MOVES " + order));
    EXPECT_EQ(backwards, forwards);
  };
  // STAMP repeats and is NULL in half the rows, so ID is needed to make the order complete.
  // Without it a packet couldn't tell where among equal moments the one before it ended.
  moves.SetTable("MOVES", {"STAMP", "ID DESC"});
  int packets = 0;
  // Counts the statements generated for the opening and both walks, so reading a packet more often
  // than expected shows as a number other than 6.
  moves.OnGridSQLGenereted = [&](QString&) { ++packets; };
  moves.Open();
  expect_walk("ORDER BY STAMP, ID DESC");
  EXPECT_EQ(packets, 6);

  // The chosen order comes first and the index fields follow it as tie-breakers: QTY has just
  // three values for 600 rows.
  moves.SetOrderFields({"MOVES.QTY"}, {"DESC"});
  // AND binds tighter than OR, so the filter must stay one unit when a packet's key condition is
  // added. Otherwise rows with ID below 400 would come back whatever the key. It leaves 399 + 150
  // = 549 rows.
  moves.SetFilter("ID < 400 OR ID > 450");
  expect_walk("WHERE ID < 400 OR ID > 450 ORDER BY QTY DESC, STAMP, ID DESC");
}

TEST_F(XQuery, MovesFromAFoundKeyAndStaysOnAMissingOne) {
  AddItems({"A", "B", "C", "X"});
  items.SetSQL("SELECT * FROM ITEMS WHERE CODE < $0 ORDER BY CODE");
  // The open ends on the last row that the parameter admits. That is C, because X itself fails
  // CODE < 'X'.
  items.AfterOpenOpr = aoLast;
  items.RecParam({"X"});
  EXPECT_EQ(items["CODE"].AsString(), "C");
  items.Prior();
  items.Last();
  EXPECT_EQ(items["CODE"].AsString(), "C");

  EXPECT_TRUE(items.FindKey({"b"}));
  // X is in the table but outside the statement's condition, so it isn't found and the query stays
  // on B.
  EXPECT_FALSE(items.FindKey({"X"}));
  EXPECT_EQ(items["CODE"].AsString(), "B");
  // Only one row lies before B, so the move stops at A and returns the distance really covered, -1
  // rather than -5.
  EXPECT_EQ(items.MoveBy(-5), -1);
  EXPECT_TRUE(items.Bof());
  EXPECT_EQ(items["CODE"].AsString(), "A");
}

// A table opened again reads by the parameters and the keys that it has at that opening.
TEST_F(XQuery, ATableOpenedAgainFollowsItsParametersAndKeys) {
  AddItems({"A", "B", "C"});
  items.SetSQL("SELECT * FROM ITEMS WHERE CODE <> $0");
  items.AfterOpenOpr = aoFirst;
  const auto codes = [&] {
    QStringList read;
    for (items.First(); !items.Eof(); items.Next()) read << items["CODE"].AsString();
    return read;
  };
  items.RecParam({"A"});
  EXPECT_EQ(codes(), QStringList({"B", "C"}));
  items.RecParam({"B"});
  EXPECT_EQ(codes(), QStringList({"A", "C"}));
  // The parameter is the same as in the opening before, so the reversed result can come only from
  // the new key order.
  items.SetMasterFields({"CODE DESC"});
  items.RecParam({"B"});
  EXPECT_EQ(codes(), QStringList({"C", "A"}));
}

// A table is read a packet at a time; each row's fields show that row, NULL as NULL, and an edit cancelled
// gives back what was read.
TEST_F(XQuery, ATablesRowsShowTheirOwnValuesAcrossPackets) {
  company.Insert("ITEMS", {{"CODE", "A"}, {"NAME", "Ayşe"}, {"QTY", 1.5}, {"NOTE", "ğ long"}})
      .Insert("ITEMS", {{"CODE", "B"}, {"QTY", 2}})
      .Insert("ITEMS", {{"CODE", "C"}, {"NAME", "Cem"}, {"DUE", "2024-02-29 10:30:00"}});
  // With three rows, A and B fill the first packet and C arrives in the second. The walk therefore
  // crosses a packet border, where a field could still show the earlier row.
  items.PacketSize = 2;
  items.AfterOpenOpr = aoFirst;
  items.Open();
  QStringList seen;
  // A NULL name gives the same empty text as a blank one and a NULL quantity reads as 0, so the
  // last part records IsNull as well.
  for (; !items.Eof(); items.Next())
    seen << items["CODE"].AsString() + '|' + items["NAME"].AsString() + '|' + items["NOTE"].AsString() + '|' +
                QString::number(items["QTY"].AsFloat()) + '|' + DateToStr(DateOf(items["DUE"].AsDateTime())) +
                '|' + (items["NAME"].IsNull() ? "null" : "set");
  EXPECT_THAT(seen, ElementsAre("A|Ayşe|ğ long|1.5|" + DateToStr(kNoDate) + "|set",
                                "B|||2|" + DateToStr(kNoDate) + "|null",
                                "C|Cem||0|" + DateToStr(EncodeDate(2024, 2, 29)) + "|set"));

  ASSERT_TRUE(items.FindKey({"B"}));
  items["NAME"] = "x";
  EXPECT_EQ(items["NAME"].AsString(), "x");
  items.Cancel();
  // The name of B was NULL before the edit; Cancel must bring back NULL and not an empty text.
  EXPECT_TRUE(items["NAME"].IsNull());
  ASSERT_TRUE(items.FindKey({"A"}));
  EXPECT_EQ(items["NAME"].AsString(), "Ayşe");
  // After FindKey the count covers the found row alone, not the three rows of the table.
  EXPECT_EQ(items.RecordCount(), 1);
}

TEST_F(XQuery, UpdatesAndDeletesByAnOldDateKey) {
  company.Insert("MOVES", {{"STAMP", "1999-12-31 10:20:30"}}).Insert("MOVES", {{"STAMP", "2001-01-01"}});
  TXQuery moves;
  // QTY is part of the key and starts as NULL. The update that sets it to 4 must find its row by
  // the old values, a date with a time and a NULL, and not by the new 4.
  moves.SetTable("MOVES", {"STAMP", "QTY"});
  moves.AfterDeleteOpr = adPrior;
  moves.Open();
  moves["QTY"] = 4;
  moves.Post();
  // Posting the change to row 1 moves the query on to row 2. Row 2 is then deleted, and adPrior
  // brings the query back to row 1.
  EXPECT_EQ(moves["ID"].AsInteger(), 2);
  moves.Delete();
  EXPECT_EQ(moves["ID"].AsInteger(), 1);
  EXPECT_THAT(company.Rows("SELECT ID, QTY FROM MOVES"), ElementsAre("1|4"));
}

TEST_F(XQuery, InsertsRowAfterRowWithoutReopening) {
  // The condition admits no row, so the query learns the columns of MOVES without reading data.
  // TableName must then name the table to write to.
  TXQuery moves("SELECT * FROM MOVES WHERE 1 = 2");
  moves.TableName = "MOVES";
  moves.AfterInsertOpr = aiNone;
  moves.GetLastRecordId = true;
  moves.SequenceName = "MOVES_SEQ";
  moves.Insert();
  moves["QTY"] = 1;
  moves["STAMP"] = EncodeDate(2025, 1, 2);
  moves.Post();
  moves.Insert();
  // STAMP is not assigned for this row and must be stored as NULL; the date of the row before it
  // must not carry over.
  moves["QTY"] = 2;
  moves.Post();
  // Although a sequence is named, the number expected is the one the identity column gave to the
  // second row.
  EXPECT_EQ(moves.LastRecordId, 2);
  EXPECT_THAT(company.Rows("SELECT QTY, STAMP FROM MOVES ORDER BY ID"),
              ElementsAre("1|2025-01-02", "2|NULL"));

  moves.RecSQL("SELECT * FROM MOVES");
  moves["QTY"] = 9;
  EXPECT_THROW(moves.Post(), EKavDataBaseError) << "an update without keys would change every row";

  // A query that stands on no stored row has nothing to delete.
  TXQuery none("SELECT * FROM MOVES WHERE 1 = 2");
  none.TableName = "MOVES";
  EXPECT_NO_THROW(none.Delete());
  EXPECT_EQ(company.Count("MOVES"), 2);
}

TEST_F(XQuery, TellsItsScreenOfEachWrite) {
  AddItems({"A", "B"});
  QStringList notices;
  items.OnDataChanged = [&](const QString& keys, const std::function<QString()>& values, TQueryType kind) {
    // Every line of either text ends with a line break; the audit stamps' times are left out.
    static const QRegularExpression kTime("TARIHI:[^|]*");
    notices << QString("%1 %2 %3")
                   .arg(kind)
                   .arg(QString(keys).replace("\r\n", "|"),
                        values().replace("\r\n", "|").replace(kTime, "TARIHI:"));
  };
  TFieldDataLink edit;
  edit.SetFieldName("NAME");
  edit.SetDataSource(&items.Source());
  // The link hands over its text only when the post asks for it, and Modified is what marks it as
  // having something to hand over.
  edit.OnUpdateData = [&] { edit.Field()->SetText("typed"); };
  items.Open();
  items.First();

  ASSERT_TRUE(edit.Edit());
  edit.Modified();
  items.Post();
  EXPECT_EQ(items["CODE"].AsString(), "B");
  // A cancelled edit writes nothing, so the expected notices have no entry for it.
  items["NAME"] = "dropped";
  items.Cancel();
  // The answers are used in order: No makes the first Delete abort, and Yes lets the second one
  // through.
  messages.No().Yes();
  EXPECT_THROW(items.Delete(), EAbort);
  items.Delete();
  PostItem("C");

  // The leading number is the kind of write: 2 for an update, 3 for a delete, 1 for an insert. The
  // update lists the changed columns, its audit columns and the key, while the delete gives the
  // key alone.
  EXPECT_THAT(notices,
              ElementsAre("2 A| NAME:typed|DUZELTMEYAPANKUL:ADMIN|DUZELTMETARIHI:|CODE:A|", "3 B| CODE:B|",
                          "1 C| CODE:C|DUE:|SUBE_KODU:1|KAYITYAPANKUL:ADMIN|KAYITTARIHI:|"));
  EXPECT_THAT(company.Rows("SELECT CODE, NAME FROM ITEMS ORDER BY CODE"), ElementsAre("A|typed", "C|NULL"));
}

TEST_F(XQuery, WritesTwoTablesAsOneRow) {
  AddItems({"OLD"});
  items.SuppTableName = "ITEMSEK";
  items.SuppFieldCount = TXQuery::kAllSuppFields;
  // Pairs the key columns of the two tables, so that a row in ITEMS and its row in ITEMSEK share
  // one code.
  items.SetMasterFields({"ITEMS.CODE", "*ITEMSEK.CODE"});
  items.Open();
  // The second pass repeats the lookup, which must give the same field as the first.
  for (int twice = 0; twice < 2; ++twice) {
    ASSERT_NE(items.FindKnownField("KIND"), nullptr);
    EXPECT_EQ(items.FindKnownField("KIND"), items.FindField("KIND"));
  }
  items["ITEMS.CODE"] = "A";
  // The CHECK on ITEMSEK refuses this value, and the row for ITEMS must not stay behind alone: the
  // count remains 1, for OLD.
  items["KIND"] = "BAD";
  EXPECT_THROW(items.Post(), EKavDataBaseError);
  EXPECT_EQ(company.Count("ITEMS"), 1);
  {
    // Never committed, so leaving the block undoes the post made inside it.
    const Transaction callers;
    items["KIND"] = "X";
    items.Post();
  }
  EXPECT_EQ(company.Count("ITEMS"), 1) << "the post must not commit its caller's transaction";

  // OLD has no row of the second table: the first post adds it, with the key of the first.
  for (const QString kind : {"Y", "Z"}) {
    ASSERT_TRUE(items.FindKey({"OLD"}));
    items["ITEMSEK.KIND"] = kind;
    items.Post();
  }
  EXPECT_THAT(company.Rows("SELECT RTRIM(KIND) FROM ITEMSEK"), ElementsAre("Z"));

  // Set last because the handler turns each post that asks it into a warning, which would have
  // stopped the writes above.
  items.OnLockedCheck = [](TLockedCheckResult& result) { result = {lcrtRaiseExecption, "locked"}; };
  items.First();
  EXPECT_EQ(items["KIND"].AsString(), "Z");
  items["KIND"] = "L";
  EXPECT_THROW(items.Post(), EKavrelWarning);
}

TEST_F(XQuery, RefusesAUserWithoutTheRightOrOutsideHisDates) {
  const TDateTime june = EncodeDate(2025, 6, 30);
  company.Insert("ITEMS", {{"CODE", "OLD"}, {"DUE", "2024-01-01"}});
  company.User("AYSE", 2, {{"TRH_KILIT_BAS", "2025-01-01"}, {"TRH_KILIT_BIT", "2025-06-30"}});
  // Program 16 grants viewing only. Program 18 adds inserting and updating but not deleting, which
  // is why the Delete further down is refused there.
  company.Grant(2, 16, kRightView).Grant(2, 18, kRightView | kRightInsert | kRightUpdate).SignIn("AYSE");
  items.LockDateFields = "DUE";
  Session().SetKavrel_Modul(kStock);

  Session().SetKavrel_Program(16);
  EXPECT_TRUE(RefusalOf([&] { PostItem("A", june); }).contains(GetMessageText(-1343)));
  Session().SetKavrel_Program(18);
  // One day past the end of the user's period is refused, while the post after this, on the last
  // day itself, is accepted: the end is inclusive.
  EXPECT_EQ(RefusalOf([&] { PostItem("A", june + 1); }),
            GetMessageText(-303) + "\r\n" + GetMessageText(-819) + " 01.01.2025 30.06.2025");
  PostItem("A", june);

  items.FindKey({"OLD"});
  EXPECT_TRUE(RefusalOf([&] { items.Delete(); }).contains(GetMessageText(-1345)));
  // The new date lies inside the period, but the stored one, 2024-01-01, lies before it.
  items["DUE"] = june;
  EXPECT_TRUE(RefusalOf([&] { items.Post(); }).startsWith(GetMessageText(-303))) << "the old date counts too";
  EXPECT_EQ(company.Count("ITEMS"), 2);
}

TEST_F(XQuery, OnlyTheOutermostTransactionCommits) {
  const auto insert = [](const char* code, bool commit) {
    Transaction inner;
    ExecuteSQL("INSERT INTO ITEMS (CODE) VALUES ($0)", code);
    if (commit) inner.Commit();
  };
  {
    // The inner commit succeeds, yet A is lost because the outer transaction ends without one.
    const Transaction outer;
    insert("A", true);
  }
  {
    Transaction outer;
    insert("B", true);
    // An inner transaction that ends without a commit spoils the whole: the outer commit throws
    // and B goes along with C.
    insert("C", false);
    EXPECT_THROW(outer.Commit(), EKavDataBaseError);
  }
  {
    Transaction outer;
    insert("D", true);
    items.KavTransac = true;
    // D was written earlier in the same transaction, so the key is already taken. The failed post
    // makes the outer commit throw too, and KavTransac is off again afterwards.
    EXPECT_THROW(PostItem("D"), EDuplicateKeyError);
    EXPECT_FALSE(items.KavTransac);
    EXPECT_THROW(outer.Commit(), EKavDataBaseError);
  }
  ASSERT_TRUE(DBBeginTrans());
  insert("E", true);
  EXPECT_TRUE(TXQuery().RecSQLLocked("SELECT * FROM ITEMS", "ITEMS", "CODE = 'E'"));
  ASSERT_TRUE(DBCommitTrans());
  EXPECT_THAT(company.Rows("SELECT CODE FROM ITEMS"), ElementsAre("E"));
}

// A server may keep the transaction open when it refuses the commit: it is rolled back then, so that the
// next transaction is one of its own and commits only its own rows.
TEST_F(XQuery, ARefusedCommitLeavesNoTransactionOpen) {
  const auto refused = [&](const std::function<void()>& commit) {
    company.FailSql("COMMIT TRANSACTION");
    EXPECT_THROW(commit(), Exception);
    // Ends the forced failure at once, because the last commit of the test has to go through.
    company.ObserveSql({});
    EXPECT_FALSE(SessionConnection()->InTransaction());
  };
  ASSERT_TRUE(DBBeginTrans());
  ExecuteSQL("INSERT INTO ITEMS (CODE) VALUES ('A')");
  refused([] { DBCommitTrans(); });
  {
    Transaction guarded;
    ExecuteSQL("INSERT INTO ITEMS (CODE) VALUES ('B')");
    refused([&] { guarded.Commit(); });
  }
  Transaction next;
  ExecuteSQL("INSERT INTO ITEMS (CODE) VALUES ('C')");
  next.Commit();
  // Had either refused transaction stayed open, A or B would have been stored together with C.
  EXPECT_THAT(company.Rows("SELECT CODE FROM ITEMS"), ElementsAre("C"));
}

// A trigger that rolls back ends the transaction on the server, and the writes before it are gone: the commit
// says so rather than answer as if they were stored.
TEST_F(XQuery, ACommitAfterTheServerUndidTheTransactionRefuses) {
  company.Execute("CREATE TABLE REFUSED (ID INT)");
  company.Execute("CREATE TRIGGER NO_REFUSED ON REFUSED AFTER INSERT AS ROLLBACK TRANSACTION");
  ASSERT_TRUE(DBBeginTrans());
  ExecuteSQL("INSERT INTO ITEMS (CODE) VALUES ('A')");
  // The trigger's rollback makes the server end the statement with an error, so the insert throws
  // before the commit is tried.
  EXPECT_ANY_THROW(ExecuteSQL("INSERT INTO REFUSED (ID) VALUES (1)"));
  EXPECT_EQ(RefusalOf([] { DBCommitTrans(); }), GetMessageText(-9101));
  EXPECT_EQ(company.Count("ITEMS"), 0);
}

// Beginning a transaction on a thread without a connection opens one, so that the writes that follow are in
// it; ending one where there is none says so.
TEST_F(XQuery, BeginningATransactionOpensTheThreadsConnection) {
  struct Worker : TCoreThread {
    void InternalIPSExecute() override {
      had_none = !FindDataBaseFromLogged(FillConnParamFromSession());
      ended_none = DBCommitTrans();
      began = DBBeginTrans();
      ExecuteSQL("INSERT INTO ITEMS (CODE) VALUES ('A')");
      rolled_back = DBRollBackTrans();
    }
    // ended_none starts as true, so the test passes only if DBCommitTrans really answers false.
    // The test reads these members after WaitFor, when the thread no longer writes them.
    bool had_none = false, ended_none = true, began = false, rolled_back = false;
  } worker;
  worker.start();
  worker.WaitFor();
  ASSERT_TRUE(worker.had_none);
  EXPECT_FALSE(worker.ended_none);
  EXPECT_TRUE(worker.began && worker.rolled_back);
  EXPECT_EQ(company.Count("ITEMS"), 0);
}

TEST_F(XQuery, ASideConnectionOutlivesTheRollback) {
  // The length is given because the first byte is zero, where a plain C string would end.
  const QByteArray bytes("\0\xFF\x01", 3);
  company.Execute("CREATE TABLE BLOBS (DATA IMAGE)");
  // This connection is separate from the session's, so its insert is no part of the transaction
  // below and stays when that one is undone.
  TKavrelBaseDbQuery side(TXQuery().CreateNewBlobConnection());
  {
    const Transaction undone;
    ExecuteSQL("INSERT INTO ITEMS (CODE) VALUES ('A')");
    side.SetKavrelSQL("insert into blobs (data) values (:p1)");
    side.Parameters.Set("P1", bytes, ftBlob);
    side.ExecSQL();
  }
  EXPECT_EQ(company.Count("ITEMS"), 0);
  EXPECT_EQ(TXQuery("SELECT DATA FROM BLOBS").Field(0).AsBytes(), bytes);
}

TEST_F(XQuery, AWorkerThreadHasItsOwnConnection) {
  struct Worker : TCoreThread {
    void InternalIPSExecute() override {
      count = QueryInt("SELECT COUNT(*) FROM ITEMS");
      connection = SessionConnection();
    }
    int count = 0;
    std::weak_ptr<TKavrelBaseDbConnection> connection;
  } worker;
  AddItems({"A"});
  const auto mine = SessionConnection();
  worker.start();
  worker.WaitFor();
  EXPECT_EQ(worker.count, 1);
  // The weak pointer doesn't keep the connection alive, so its expiry shows that the connection
  // was released when the thread ended.
  EXPECT_TRUE(worker.connection.expired());
}

TEST_F(XQuery, ReusedForAnotherTableTakesThatTablesFields) {
  for (const QStringList& keys : {QStringList{"ID"}, QStringList{}}) {
    SCOPED_TRACE(keys.join(u','));
    // Each pass starts from ITEMS again, so there are fields of another table to replace, once
    // with a key for MOVES and once without.
    items.SetTable("ITEMS", {"CODE"});
    items.Open();
    items.SetTable("MOVES", keys);
    items.AfterInsertOpr = aiNone;
    items.Open();
    EXPECT_EQ(items.FindField("CODE"), nullptr);
    items.Insert();
    items["QTY"] = 3;
    items.Post();
  }
  EXPECT_THAT(company.Rows("SELECT QTY FROM MOVES"), ElementsAre("3", "3"));
}

TEST_F(XQuery, ReadAgainKeepsItsFieldsOnlyWhileTheColumnsAreTheSame) {
  const auto make_table = [&](const QString& column, const QVariant& value) {
    company.Execute("CREATE TABLE SHAPES (CODE VARCHAR(20), QTY " + column + ")");
    company.Insert("SHAPES", {{"CODE", "A"}, {"QTY", value}});
  };
  make_table("DECIMAL(28,8)", 2);
  TXQuery query;
  query.RecSQL("SELECT * FROM SHAPES");
  TField* const qty = query.FindField("QTY");
  qty->DisplayLabel = "Quantity";
  company.Execute("UPDATE SHAPES SET QTY = 4");
  query.ReFresh();
  // Compares addresses: with unchanged columns the same field object stays, and with it the label
  // set by the caller.
  EXPECT_EQ(query.FindField("QTY"), qty);
  EXPECT_EQ(qty->DisplayLabel, "Quantity");
  EXPECT_EQ(qty->AsFloat(), 4);

  // Each table differs from the one before it in its second column alone.
  struct Case {
    const char* column;
    QVariant value;
    TFieldType type;
    const char* text;
  };
  for (const auto& [column, value, type, text] :
       {Case{"INT", 5, ftInteger, "5"}, Case{"VARCHAR(50)", "Nut", ftString, "Nut"},
        Case{"VARCHAR(MAX)", "Long", ftBlob, "Long"}, Case{"DECIMAL(28,8)", 6, ftFloat, "6"}}) {
    SCOPED_TRACE(column);
    company.Execute("DROP TABLE SHAPES");
    make_table(column, value);
    query.ReFresh();
    // Looked up by name again, since a pointer taken before the columns changed need not be valid
    // now.
    EXPECT_EQ(query.FieldByName("QTY").DataType(), type);
    EXPECT_EQ(query["QTY"].AsString(), text);
    EXPECT_EQ(query["CODE"].AsString(), "A");
  }
}

// A control's field is the one its name finds in each reading's fields, read again over a table whose
// columns changed or through a statement that names them otherwise.
TEST_F(XQuery, ABoundControlFindsItsFieldAgainWhenTheFieldsChange) {
  bool made = false;
  const auto make_table = [&](const QString& columns, const Cells& row) {
    // std::exchange returns the old value, so the first call skips the DROP and later calls do it.
    if (std::exchange(made, true)) company.Execute("DROP TABLE SHAPES");
    company.Execute("CREATE TABLE SHAPES (" + columns + ")");
    company.Insert("SHAPES", row);
  };
  make_table("CODE VARCHAR(20), QTY INT", {{"CODE", "A"}, {"QTY", 5}});
  TXQuery query;
  TFieldDataLink qty;
  qty.SetFieldName("qty");
  qty.SetDataSource(&query.Source());
  const auto shown = [&] { return qty.Field() ? qty.Field()->AsString() : QString("none"); };
  query.RecSQL("SELECT * FROM SHAPES");
  EXPECT_EQ(shown(), "5");

  // The controls kept still learn of the new fields at the end alone.
  const auto read_again = [&] {
    const ControlsDisabled still(query);
    query.ReFresh();
  };
  // QTY is gone from the table, so the link must end with no field rather than keep the old one or
  // take AMOUNT in its place.
  make_table("CODE VARCHAR(20), AMOUNT INT", {{"CODE", "B"}, {"AMOUNT", 6}});
  read_again();
  EXPECT_EQ(shown(), "none");
  make_table("QTY VARCHAR(50), CODE VARCHAR(20)", {{"CODE", "C"}, {"QTY", "Nut"}});
  read_again();
  EXPECT_EQ(qty.Field(), query.FindField("QTY"));
  EXPECT_EQ(shown(), "Nut");
  // The aliases swap the two names, so the link to QTY now shows what is stored in CODE.
  query.RecSQL("SELECT QTY AS CODE, CODE AS QTY FROM SHAPES");
  EXPECT_EQ(shown(), "C");
}

TEST_F(XQuery, ARefusedWriteSaysWhyOnItsFirstLine) {
  TXQuery moves("SELECT * FROM MOVES WHERE 1 = 2");
  // The fields come from MOVES but the insert goes to ITEMS, which has no column ID, so the server
  // refuses the statement.
  moves.TableName = "ITEMS";
  const QString refusal = RefusalOf([&] {
    moves.Insert();
    moves["ID"] = 1;
    moves.Post();
  });
  EXPECT_TRUE(refusal.startsWith("SQL : Insert Into ITEMS")) << refusal;
  EXPECT_TRUE(refusal.contains("Invalid column name")) << refusal;
}

TEST_F(XQuery, ARefusalForAReferenceSaysWhichReference) {
  company.Execute("CREATE TABLE LINES (ID INT PRIMARY KEY, CODE VARCHAR(20) REFERENCES ITEMS (CODE))");
  AddItems({"A"});
  TXQuery lines("SELECT * FROM LINES WHERE 1 = 2");
  lines.TableName = "LINES";
  const auto add_line = [&](int id, const QString& code) {
    lines.Insert();
    lines["ID"] = id;
    lines["CODE"] = code;
    lines.Post();
  };
  const QString missing = RefusalOf([&] { add_line(1, "NONE"); });
  EXPECT_TRUE(missing.startsWith("SQL : Insert Into LINES")) << missing;
  EXPECT_TRUE(missing.contains("FOREIGN KEY")) << missing;

  add_line(2, "A");
  items.Open();
  ASSERT_TRUE(items.FindKey({"A"}));
  // The question before the delete is answered with Yes, so that the refusal comes from the server
  // and not from the user.
  messages.Yes();
  const QString in_use = RefusalOf([&] { items.Delete(); });
  EXPECT_TRUE(in_use.startsWith("SQL : Delete From ITEMS")) << in_use;
  EXPECT_TRUE(in_use.contains("REFERENCE")) << in_use;
  EXPECT_EQ(company.Count("ITEMS"), 1);
}

TEST_F(XQuery, RowsInsertedAfterARefusedOneWriteAndKeepTheirOwnValues) {
  company.Execute("CREATE TABLE LINES (ID INT PRIMARY KEY, CODE VARCHAR(20) REFERENCES ITEMS (CODE))");
  AddItems({"A", "B"});
  TXQuery lines("SELECT * FROM LINES WHERE 1 = 2");
  lines.TableName = "LINES";
  lines.AfterInsertOpr = aiNone;
  const auto add_line = [&](int id, const QString& code) {
    lines.Insert();
    lines["ID"] = id;
    lines["CODE"] = code;
    lines.Post();
    // With aiNone the query stays on the posted row, so its values can be checked. The refused row
    // never gets here, because Post throws first.
    EXPECT_EQ(lines["CODE"].AsString(), code);
  };
  RefusalOf([&] { add_line(1, "NONE"); });
  add_line(2, "A");
  add_line(3, "B");
  // Going back to A after B would reveal a value kept from an earlier row.
  add_line(4, "A");
  EXPECT_THAT(company.Rows("SELECT CODE FROM LINES ORDER BY ID"), ElementsAre("A", "B", "A"));
}

}  // namespace
