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
      {"CREATE TABLE #T(A INT) INSERT #T VALUES(1)", ""},
      {"SELECT * FROM #T", "1"},
      {"DROP TABLE #T CREATE TABLE #T(X CHAR(1), Y INT) INSERT #T VALUES('x',2)", ""},
      {"SELECT * FROM #T", "x|2"}};
  for (const auto& [sql, answer] : cases) EXPECT_EQ(Rows(sql), answer) << sql << ": " << last_error;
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

}  // namespace
