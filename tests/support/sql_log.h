#pragma once

#include <QString>

// `./dev test` without a filter hands every logged statement to an independent parser (tools/sql_check).

// The test company calls this for each statement that the engine is about to run in `database`, at `depth` 0
// from a client and more from inside a routine. After the run the statements are also bound against the
// schema of their database (tests/sql_bind).
void LogSqlServerStatement(const QString& sql, const QString& database, int depth);
// Whether the statements are logged at all; without a log and an observer of its own the company watches
// none.
bool LoggingSql();

// Logs a whole statement in its Oracle form and gives it back: EXPECT_EQ(OracleSql(BalanceSql()), ...).
QString OracleSql(const QString& sql);

// While one lives, the statements that this process logs stand for no company's schema: those of a test that
// sends what a company lacks on purpose, or a table of its own making that no statement logged creates.
// The binding after the run passes them by.
class ToySchema {
 public:
  ToySchema();
  ~ToySchema();
  ToySchema(const ToySchema&) = delete;
  ToySchema& operator=(const ToySchema&) = delete;
};
