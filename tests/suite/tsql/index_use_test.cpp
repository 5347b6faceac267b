#include "tests/suite/tsql/engine_fixture.h"

namespace {

// A literal or parameter of another type than its column is converted, and the column is left as it is,
// so that its index finds the rows. DBO.SEEN counts the rows that a query looks at.
class IndexUse : public EngineFixture {
 protected:
  IndexUse() {
    engine.Add(tsql::ScalarFunction{"SEEN", "@K INT", "INT", [this](tsql::Call&) {
                                      ++seen;
                                      return QVariant(1);
                                    }});
    db = engine.Open("FIRM");
    db->Execute(
        "CREATE TABLE T(K INT PRIMARY KEY, C VARCHAR(9), N INT, D DATETIME, Q DECIMAL(18,2)) "
        "CREATE INDEX BY_C ON T(C) CREATE INDEX BY_N ON T(N) CREATE INDEX BY_D ON T(D) "
        "CREATE INDEX BY_Q ON T(Q)");
    db->Begin();
    for (int k = 0; k < 1000; ++k) {
      db->Execute(QString("INSERT T VALUES(%1, 'k%1', %1, DATEADD(DAY, %1, '01/01/2024'), %1 * 0.5)").arg(k));
    }
    db->Commit();
  }

  int seen = 0;
};

TEST_F(IndexUse, ConvertsTheLiteralAndNotTheColumn) {
  const std::pair<const char*, const char*> cases[] = {
      {"N = '12'", "12"},
      {"N IN ('12', '13')", "12;13"},
      {"N IN ('12', 13, '14')", "12;13;14"},
      {"C IN ('K12  ', N'k13', :C)", "12;13"},
      {"N = 12.0", "12"},
      {"N > 11.5 AND N < 12.5", "12"},
      {"C = 'K12  '", "12"},
      {"C = N'k12'", "12"},
      {"C LIKE 'K12%'", "12;120;121;122;123;124;125;126;127;128;129"},
      {"C = :C", "12"},
      {"D = '01/13/2024'", "12"},
      {"D BETWEEN '2024-01-13' AND '20240114'", "12;13"},
      {"D = CAST('01/13/2024' AS DATE)", "12"},
      {"Q = 6", "12"},
      {"Q = '6.00'", "12"},
      {"Q > 499.25", "999"},
  };
  for (const auto& [condition, keys] : cases) {
    seen = 0;
    EXPECT_EQ(Rows(QString("SELECT K FROM T WHERE DBO.SEEN(K) = 1 AND %1 ").arg(condition),
                   {{"C", QString("K12  ")}}),
              keys)
        << condition << ": " << last_error;
    EXPECT_EQ(seen, QString(keys).count(';') + 1) << condition;
  }
  seen = 0;
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM T WHERE DBO.SEEN(K) = 1 AND N + 0 = 12"), "1");
  EXPECT_EQ(seen, 1000) << "the count of a full scan";
}

// A short list is tested value by value, with the meaning of IN: a NULL among the values leaves the rows
// that match none of them unknown, and so outside a NOT IN too.
TEST_F(IndexUse, ATestAgainstAFewValuesKeepsTheMeaningOfIn) {
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT COUNT(*) FROM T WHERE N IN (1, 2, 3, NULL)", "3"},
      {"SELECT COUNT(*) FROM T WHERE N NOT IN (1, 2, 3, NULL)", "0"},
      {"SELECT COUNT(*) FROM T WHERE N NOT IN (1, 2, 3)", "997"},
      {"SELECT COUNT(*) FROM T WHERE NULLIF(N, 5) IN (4, 5, 6)", "2"},
      {"SELECT SUM(CASE WHEN C IN ('K1', 'k2 ', 'K3', 'x') THEN 1 ELSE 0 END) FROM T", "3"},
  };
  for (const auto& [query, answer] : cases) EXPECT_EQ(Rows(query), answer) << query << ": " << last_error;
}

}  // namespace
