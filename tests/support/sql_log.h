#pragma once

#include <QString>

// `./dev test` without a filter hands every logged statement to an independent parser (tools/sql_check).

// The test company calls this for each statement that the module sends.
void LogSqlServerStatement(const QString& sql);
// Whether the statements are logged at all; without a log and an observer of its own the company watches
// none.
bool LoggingSql();

// Logs a whole statement in its Oracle form and gives it back: EXPECT_EQ(OracleSql(BalanceSql()), ...).
QString OracleSql(const QString& sql);
