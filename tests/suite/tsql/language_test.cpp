#include <map>

#include "tests/suite/tsql/engine_fixture.h"

namespace {

using Language = EngineFixture;

// Each line is a name, a batch and what the server answers; "ERROR" alone is any error of the server's.
TEST_F(Language, AnswersAsTheServerDoes) {
  QFile file("tests/suite/tsql/cases.tsv");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts).mid(1)) {
    const QStringList parts = line.split('\t');
    const auto connection = engine.Open("FIRM");
    connection->Begin();
    last_error.clear();
    std::string answer = Rows(*connection, parts[1]);
    if (parts[2] == "ERROR" && last_error.starts_with("MS-") && !last_error.starts_with("MS-HY"))
      answer = "ERROR";
    EXPECT_EQ(answer, parts[2].toStdString()) << parts[0].toStdString() << ": " << last_error;
  }
}

TEST_F(Language, KeepsPlansApartThatDependOnTheirLiterals) {
  db->Execute("CREATE TABLE T(A INT, B VARCHAR(9)) INSERT T VALUES(1,'zz'),(2,'ya')");
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT A,B FROM T ORDER BY 1", "1|zz;2|ya"},
      {"SELECT A,B FROM T ORDER BY 2", "2|ya;1|zz"},
      {"SELECT CAST('abc' AS VARCHAR(1))", "a"},
      {"SELECT CAST('abc' AS VARCHAR(2))", "ab"},
      {"SELECT 7/2", "3"},
      {"SELECT 7/2.0", "3.500000"},
      {"SELECT 7/'2'", "3"},
      {"SELECT 1.5*3", "4.5"},
      {"SELECT 1.25*3", "3.75"},
      {"SELECT (SELECT TOP 1 A FROM T)", "1"},
      {"SELECT (SELECT TOP 2 A FROM T)", "ERROR 512"},
      {"SELECT A FROM T WHERE B LIKE 'z%'", "1"},
      {"SELECT A FROM T WHERE B LIKE '%a'", "2"},
      {"SELECT A FROM T WHERE A = '2'", "2"},
      {"SELECT A FROM T WHERE A = 'x'", "ERROR 245"},
      {"SELECT CONVERT(VARCHAR(10), CAST('01/02/2024' AS DATETIME), 104)", "02.01.2024"},
      {"SELECT CONVERT(VARCHAR(10), CAST('01/02/2024' AS DATETIME), 112)", "20240102"},
      {"SELECT CONVERT(DATETIME, '05.03.2024', 104)", "2024-03-05 00:00:00"},
      {"SELECT CONVERT(DATETIME, '05.03.2024', 101)", "2024-05-03 00:00:00"},
      {"RAISERROR('note', 10, 1) SELECT 1", "1"},
      {"RAISERROR('note', 16, 1) SELECT 1", "ERROR 50000"},
      {"SELECT TOP 100 PERCENT A FROM T ORDER BY A", "1;2"},
      {"SELECT TOP 50 PERCENT A FROM T ORDER BY A", "ERROR 0"},
      {"CREATE TABLE #T(A INT) INSERT #T VALUES(1)", ""},
      {"SELECT * FROM #T", "1"},
      {"DROP TABLE #T CREATE TABLE #T(X CHAR(1), Y INT) INSERT #T VALUES('x',2)", ""},
      {"SELECT * FROM #T", "x|2"}};
  for (const auto& [sql, answer] : cases) EXPECT_EQ(Rows(sql), answer) << sql << ": " << last_error;
}

// The same text comes again and again from a screen that writes many rows; only its parameters change.
TEST_F(Language, ReadsTheParametersOfARepeatedBatchAnew) {
  db->Execute("CREATE TABLE T(A INT, B VARCHAR(9))");
  const QString insert = "INSERT T VALUES(:a, :b) SELECT B FROM T WHERE A = :A ORDER BY B";
  EXPECT_EQ(Rows(insert, {{"a", 1}, {"b", "x"}}), "x");
  EXPECT_EQ(Rows(insert, {{"a", 1}, {"b", "y"}}), "x;y");
  EXPECT_EQ(Rows(insert, {{"B", "z"}, {"A", 2}}), "z");
  EXPECT_EQ(Rows(insert, {{"a", 3}}), "ERROR 0");
  // A caller that keeps its parameters and changes a name where it stands.
  DbParameters kept = {{"a", 4}, {"b", "w"}};
  EXPECT_EQ(Rows(insert, kept), "w");
  EXPECT_EQ(Rows(insert, kept), "w;w");
  kept[0].name[0] = 'c';
  EXPECT_EQ(Rows(insert, kept), "ERROR 0");
  kept[0].name = "A";
  EXPECT_EQ(Rows(insert, kept), "w;w;w");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM T"), "6");
}

// A text that comes again runs in the memory of its last run's values, each run with its own values of any
// kind, while a cursor of an earlier run still reads its own.
TEST_F(Language, RunsATextThatComesAgainWithItsOwnValues) {
  db->Execute(
      "CREATE TABLE T(A VARCHAR(40), B INT) INSERT T VALUES('a text longer than a short one', 1), ('x', 2)");
  const QString select = "SELECT A, :n, 'a literal longer than a short text' FROM T WHERE A = :a OR B = :b";
  const auto open = db->Open(
      select, {{"a", "a text longer than a short one"}, {"n", "a value of thirty letters..."}, {"b", 0}});
  const std::pair<DbParameters, std::string> cases[] = {
      {{{"a", "x"}, {"n", QVariant()}, {"b", 0}}, "x|NULL|a literal longer than a short text"},
      {{{"a", QVariant()}, {"n", 2.5}, {"b", 1}},
       "a text longer than a short one|2.5|a literal longer than a short text"},
      {{{"a", "yok"}, {"n", QString("G") + QChar(0xF0) + QChar(0xFD)}, {"b", 2}},
       "x|Gğı|a literal longer than a short text"},
      {{{"a", "x"}, {"n", "a value of thirty letters..."}, {"b", 0}},
       "x|a value of thirty letters...|a literal longer than a short text"},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto& [parameters, answer] : cases) EXPECT_EQ(Rows(select, parameters), answer) << last_error;
  }
  ASSERT_TRUE(open->Next());
  EXPECT_EQ(open->Value(0).toString(), "a text longer than a short one");
  EXPECT_EQ(open->Value(1).toString(), "a value of thirty letters...");
  EXPECT_FALSE(open->Next());
}

// A key that moves onto another row's key takes the whole row along.
TEST_F(Language, UpdatesWithoutReadingRowsAgain) {
  db->Execute("CREATE TABLE T(K INT PRIMARY KEY, V INT, W VARCHAR(9)) INSERT T VALUES(1,10,'a'),(2,20,'b')");
  EXPECT_EQ(Rows("UPDATE T SET V = V + 1 WHERE K = 2 SELECT * FROM T ORDER BY K"), "1|10|a;2|21|b");
  EXPECT_EQ(Rows("UPDATE T SET K = K + 1 SELECT * FROM T ORDER BY K"), "2|10|a;3|21|b");
  db->Begin();
  EXPECT_EQ(Rows("UPDATE T SET W = 'c', K = 9"), "ERROR 2627");
  db->Commit();
  EXPECT_EQ(Rows("SELECT * FROM T ORDER BY K"), "2|10|a;3|21|b");
}

TEST_F(Language, DescribesColumnsAndExpressions) {
  db->Execute("CREATE TABLE T(K INT IDENTITY, Code VARCHAR(35) NOT NULL, Q DECIMAL(20,8))");
  const auto cursor = db->Open("SELECT T.*, code + '-x' L, '' E, ISNULL(Q,0) * 2 D FROM T");
  QStringList described;
  for (const DbColumn& c : cursor->Columns()) {
    described << QString("%1 %2,%3 %4%5 %6")
                     .arg(c.name)
                     .arg(c.size)
                     .arg(c.scale)
                     .arg(c.nullable)
                     .arg(c.identity)
                     .arg(c.base_table);
  }
  EXPECT_EQ(described.join(';').toStdString(),
            "K 0,0 01 T;Code 35,0 00 T;Q 20,8 10 T;L 37,0 10 ;E 1,0 10 ;D 22,8 10 ");
}

TEST_F(Language, RunsLongBatchesAndLongConditions) {
  QString batch = "CREATE TABLE #T(A VARCHAR(9), B INT)", condition = "B=0";
  for (int i = 0; i < 10'000; ++i) batch += QString("\nINSERT INTO #T(A,B) VALUES('k%1',%1)").arg(i);
  for (int i = 1; i < 1500; ++i) condition += QString(" OR B=%1").arg(i);
  EXPECT_EQ(db->Execute(batch), 10'000);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM #T WHERE " + condition), "1500") << last_error;
}

// Statements that repeat one another in a batch but for their values, as a block of upserts does, each keep
// their own values; one that differs only past its end, or in the kind of a value, is read on its own.
TEST_F(Language, RunsRepeatedStatementsWithTheirOwnValues) {
  db->Execute("CREATE TABLE T(K INT, V VARCHAR(9))");
  const QString upsert =
      " SET @N = 0 SELECT @N = COUNT(*) FROM T WHERE K = %1 BEGIN IF (@N > 0) UPDATE T SET V = %2 WHERE K = "
      "%1"
      " ELSE INSERT INTO T VALUES (%1, %2) END";
  QString batch = "DECLARE @N INT; BEGIN";
  for (const auto& [key, value] :
       {std::pair{"1", "'a'"}, {"2", "'b'"}, {"1", "'c'"}, {"3", "NULL"}, {"4", "5"}, {"2", "'d'"}})
    batch += upsert.arg(key, value);
  batch +=
      " IF (@N > 0) UPDATE T SET V = 'e' WHERE K = 3 IF (@N > 0) UPDATE T SET V = 'f' WHERE K = 2"
      " ELSE UPDATE T SET V = 'g' WHERE K = 1 END";
  db->Execute(batch);
  EXPECT_EQ(Rows("SELECT K, V FROM T ORDER BY K"), "1|c;2|f;3|e;4|5") << last_error;
}

// A batch too long to be kept knows its repeated statements by their bytes between the values: the values of
// each kind, in blocks that repeat one another, and statements that differ only in their blanks, in a comment
// or past their end, each keep their own values.
TEST_F(Language, RunsTheRepeatedStatementsOfALongBatchWithTheirOwnValues) {
  db->Execute("CREATE TABLE T(K INT, V VARCHAR(12))");
  const QString upserts[] = {
      " SET @N = 0 SELECT @N = COUNT(*) FROM T WHERE K = %1 BEGIN IF (@N > 0) UPDATE T SET V = %2 WHERE K = "
      "%1 ELSE INSERT INTO T VALUES (%1, %2) END",
      " SET @N = 0 SELECT @N = COUNT(*) FROM T WHERE K = %1 BEGIN IF (@N  > 0) UPDATE T SET V = %2 WHERE K = "
      "%1 ELSE INSERT INTO T VALUES (%1, %2) END",
      " SET @N = 0 SELECT @N = COUNT(*) FROM T /* here */ WHERE K = %1 BEGIN IF (@N > 0) UPDATE T SET V = %2 "
      "WHERE K = %1 ELSE INSERT INTO T VALUES (%1, %2) END"};
  std::map<int, std::string> expected;
  QString batch = "DECLARE @N INT; BEGIN";
  for (int i = 0; i < 900; ++i) {
    const int key = i * 7 % 250;
    const auto [value, stored] = std::array<std::pair<QString, QString>, 5>{{{"'v%1'", "v%1"},
                                                                             {"N'n%1'", "n%1"},
                                                                             {"'it''s%1'", "it's%1"},
                                                                             {"NULL", "NULL"},
                                                                             {"%1", "%1"}}}[i % 5];
    const QString row = upserts[i % 11 == 0 ? 1 : i % 13 == 0 ? 2 : 0].arg(key).arg(value.arg(i));
    // Every so often two rows go in a block of their own, which the next such block repeats.
    batch += i % 4 == 0 ? " BEGIN" + row : i % 4 == 1 ? row + " END" : row;
    expected[key] = stored.arg(i).toStdString();
  }
  batch +=
      " IF (@N > 0) UPDATE T SET V = 'e' WHERE K = 3 IF (@N > 0) UPDATE T SET V = 'f' WHERE K = 2"
      " ELSE UPDATE T SET V = 'g' WHERE K = 1 END";
  ASSERT_GT(batch.size(), 32'000);
  expected[3] = "e";
  expected[2] = "f";
  const auto rows = [&] {
    std::string text;
    for (const auto& [key, value] : expected)
      text += (text.empty() ? "" : ";") + std::to_string(key) + "|" + value;
    return text;
  };
  // The next long batch, which takes the memory of this one, has its own values.
  QString updates;
  for (int i = 0; i < 1000; ++i) {
    updates += QString(" UPDATE T SET V = 'w%1' WHERE K = %2").arg(i).arg(i % 60 * 3);
    expected[i % 60 * 3] = "w" + std::to_string(i);
  }
  db->Execute(batch);
  db->Execute(updates);
  EXPECT_EQ(Rows("SELECT K, V FROM T ORDER BY K"), rows()) << last_error;
}

// A text that comes again as it was is not taken apart again; two texts that differ only inside, in the same
// length, are still told apart.
TEST_F(Language, TellsRepeatedTextsApart) {
  const QString filler = "qrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz";
  for (int round = 0; round < 3; ++round) {
    for (const QString middle : {"1", "2", "''"}) {
      const QString value = "abcdefghijklmnop" + middle + filler;
      EXPECT_EQ(Rows("SELECT '" + value + "' AS X, 7"),
                QString(value).replace("''", "'").toStdString() + "|7")
          << last_error;
    }
  }
}

// The kinds of database error are told apart by these beginnings of their texts.
TEST_F(Language, RefusesWithTheSignaturesThatErrorsAreKnownBy) {
  db->Execute(
      "CREATE TABLE P(K INT PRIMARY KEY, C VARCHAR(3)) CREATE UNIQUE INDEX BY_C ON P(C) "
      "CREATE TABLE CH(K INT REFERENCES P) CREATE VIEW W AS SELECT K FROM P "
      "INSERT P VALUES(1, 'a') INSERT CH VALUES(1)");
  const std::pair<const char*, const char*> cases[] = {
      {"DELETE P", "MS-23000,547: "},
      {"INSERT CH VALUES(2)", "MS-23000,547: "},
      {"SELECT * FROM NOSUCH", "MS-42S02,208: "},
      {"CREATE TABLE W(A INT)", "MS-42S01,2714: "},
      {"CREATE INDEX BY_C ON P(K)", "MS-42S11,1913: "},
      {"ALTER TABLE P ADD CONSTRAINT PK2 PRIMARY KEY (C)", "MS-42S11,1779: "},
      {"INSERT P VALUES(2, 'A ')", "MS-23000,2601: "},
      {"DROP TABLE NOSUCH", "MS-42S01,3701: "},
      {"DROP TRIGGER NOSUCH", "MS-42S01,3701: "},
      {"DROP INDEX P.NOSUCH", "MS-42S12,3703: "},
      {"DROP VIEW NOSUCH", "MS-42S02,3701: "},
      {"ALTER TABLE P ADD C INT", "MS-42S21,2705: "},
      {"INSERT P VALUES(1, 'b')", "MS-23000,2627: "},
      {"ALTER TABLE P DROP CONSTRAINT NOSUCH", "MS-42S12,3728: "},
      {"SELECT NOSUCH FROM P", "MS-42S22,207: "},
      {"SELECT 1/0", "MS-22012,8134: "},
      {"SELECT CAST('x' AS INT)", "MS-22018,245: "},
      {"UPDATE P SET C = 'long'", "MS-22001,8152: "},
      {"SELECT C, COUNT(*) FROM P", "MS-42000,8120: "},
      {"SELECT (SELECT K FROM P UNION ALL SELECT 2)", "MS-21000,512: "},
      {"RAISERROR('refused', 16, 1)", "MS-42000,50000: refused"},
  };
  for (const auto& [sql, signature] : cases) {
    last_error.clear();
    Rows(sql);
    EXPECT_TRUE(last_error.starts_with(signature)) << sql << ": " << last_error;
  }
}

// A write that breaks several constraints is refused by the first of them, and one that breaks none is let
// by.
TEST_F(Language, RefusesByTheFirstConstraintThatAWriteBreaks) {
  db->Execute(
      "CREATE TABLE P(K INT PRIMARY KEY) INSERT P VALUES(1) "
      "CREATE TABLE T(A INT CONSTRAINT A_POSITIVE CHECK (A > 0), B INT CONSTRAINT B_SMALL CHECK (B < 10), "
      "C VARCHAR(9) CONSTRAINT C_NUMBER CHECK (CAST(C AS INT) > 0), K INT CONSTRAINT K_KNOWN REFERENCES P)");
  const std::pair<const char*, const char*> cases[] = {
      {"INSERT T VALUES(0, 10, 'x', 2)", "A_POSITIVE"},
      {"INSERT T VALUES(1, 10, 'x', 2)", "B_SMALL"},
      {"INSERT T VALUES(1, 1, 'x', 2)", "MS-22018,245: "},
      {"INSERT T VALUES(1, 1, '1', 2)", "K_KNOWN"},
      {"INSERT T VALUES(1, 1, '1', 1), (0, 1, '1', 1)", "A_POSITIVE"},
      {"INSERT T VALUES(1, 1, '1', 1)", ""},
      {"UPDATE T SET B = 10, K = 2", "B_SMALL"},
      {"UPDATE T SET K = 2", "K_KNOWN"},
  };
  for (const auto& [sql, refused_by] : cases) {
    last_error.clear();
    Rows(sql);
    if (*refused_by == 0) {
      EXPECT_EQ(last_error, "") << sql;
    } else {
      EXPECT_NE(last_error.find(refused_by), std::string::npos) << sql << ": " << last_error;
    }
  }
  EXPECT_EQ(Rows("SELECT A, B, C, K FROM T"), "1|1|1|1");
}

TEST_F(Language, RefusesWhatItDoesNotKnowAndSaysSo) {
  db->Execute("CREATE TABLE T(A INT, B VARCHAR(9))");
  for (const char* sql : {
           "WITH X AS (SELECT 1 A) SELECT A FROM X",
           "MERGE INTO T USING (SELECT 1 A) S ON 1=1 WHEN MATCHED THEN DELETE;",
           "SELECT * FROM T PIVOT (MAX(A) FOR B IN ([x])) P",
           "DECLARE @I INT=0 WHILE @I<3 SET @I=@I+1",
           "DECLARE C CURSOR FOR SELECT A FROM T",
           "SELECT A INTO #COPY FROM T",
           "BEGIN TRY SELECT 1 END TRY BEGIN CATCH SELECT 2 END CATCH",
           "SELECT TOP 50 PERCENT A FROM T",
           "SET XACT_ABORT ON",
           "SELECT STRING_AGG(B, ',') FROM T",
           "SELECT B COLLATE Latin1_General_CS_AS FROM T",
           "UPDATE T SET A = 1 OUTPUT inserted.A",
           "BEGIN TRAN SAVE TRAN S ROLLBACK",
       }) {
    last_error.clear();
    EXPECT_EQ(Rows(sql).substr(0, 5), "ERROR") << sql;
    EXPECT_NE(last_error.find("embedded engine"), std::string::npos) << sql << ": " << last_error;
  }
}

// A row of many columns, mostly NULL, comes out of every kind of query as a narrow one does: ordered by the
// numbers of its columns or otherwise, cut short, distinct, in a union, written into another table.
TEST_F(Language, ReadsWideRowsWhole) {
  QString columns = "K INT, T NVARCHAR(10), R DECIMAL(9,2), F FLOAT, G BIGINT";
  for (int i = 1; i <= 40; ++i) columns += QString(", X%1 INT").arg(i);
  db->Execute("CREATE TABLE W(" + columns + ") CREATE TABLE W2(" + columns + ")");
  db->Execute(
      "INSERT W(K, T, R, F, G, X40) VALUES (1, N'İş', 1.5, 0.1, 9000000000, 7) "
      "INSERT W(K, T, R, X1) VALUES (2, '', NULL, -3) "
      "INSERT W(K, T, R, F, X20, X40) VALUES (3, 'abc', -2.25, 2.5, 0, -1)");
  const std::map<int, QString> texts = {
      {1, "1|İş|1.50|0.1|9000000000"}, {2, "2||NULL|NULL|NULL"}, {3, "3|abc|-2.25|2.5|NULL"}};
  const std::map<int, std::map<int, QString>> set = {
      {1, {{40, "7"}}}, {2, {{1, "-3"}}}, {3, {{20, "0"}, {40, "-1"}}}};
  const auto rows = [&](std::initializer_list<int> keys) {
    QStringList all;
    for (const int key : keys) {
      QString row = texts.at(key);
      for (int i = 1; i <= 40; ++i)
        row += "|" + (set.at(key).contains(i) ? set.at(key).at(i) : QString("NULL"));
      all << row;
    }
    return all.join(';').toStdString();
  };
  const std::pair<const char*, std::string> cases[] = {
      {"SELECT * FROM W ORDER BY 3 DESC", rows({1, 3, 2})},
      {"SELECT * FROM W ORDER BY 2, 1 DESC", rows({2, 3, 1})},
      {"SELECT * FROM W ORDER BY K DESC", rows({3, 2, 1})},
      {"SELECT * FROM W ORDER BY T COLLATE Turkish_CI_AS DESC", rows({1, 3, 2})},
      {"SELECT TOP 2 * FROM W ORDER BY 1", rows({1, 2})},
      {"SELECT * FROM W WHERE K = 2", rows({2})},
      {"SELECT DISTINCT * FROM W ORDER BY 1 DESC", rows({3, 2, 1})},
      {"SELECT * FROM W UNION ALL SELECT * FROM W WHERE K = 3 ORDER BY 1", rows({1, 2, 3, 3})},
      {"SELECT * FROM (SELECT TOP 2 * FROM W ORDER BY 1 DESC) S ORDER BY 1", rows({2, 3})},
  };
  for (const auto& [sql, expected] : cases) EXPECT_EQ(Rows(sql), expected) << sql << ": " << last_error;
  EXPECT_EQ(Rows("SELECT * FROM W WHERE T = :T", {{"T", QString("İş")}}), rows({1}));
  db->Execute("INSERT W2 SELECT * FROM W WHERE K > 1 UPDATE W2 SET X1 = X1 + 1 WHERE K = 2");
  EXPECT_EQ(Rows("SELECT * FROM W2 WHERE K = 3"), rows({3}));
  EXPECT_EQ(Rows("SELECT X1, X2 FROM W2 WHERE K = 2"), "-2|NULL");
}

}  // namespace
