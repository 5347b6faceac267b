#pragma once

struct sqlite3;

// What the SQL written by the binder needs of a SQLite connection.
namespace tsql {

// The collation TR and the functions named tsql_*.
void AddFunctions(sqlite3* database);

// The virtual table tsql_rows(tsql_pack(source, arguments...)), which reads a RowSource of the running plan
// as the columns c0, c1 and so on.
void AddRowsTable(sqlite3* database);
constexpr int kRowsTableColumns = 400;

// There is one exact SUM for each scale up to this: tsql_sum0, tsql_sum1 and so on.
constexpr int kFinestSum = 16;

}  // namespace tsql
