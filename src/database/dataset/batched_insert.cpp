#include "database/dataset/batched_insert.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"

namespace {

// SQL Server takes at most 1000 rows in a VALUES list.
constexpr qsizetype kRowsPerStatement = 200;

}  // namespace

void BatchedInsert::Add(const QString& values) { rows_ << values; }

void BatchedInsert::Flush() {
  if (IsOracle()) {
    for (const QString& values : std::exchange(rows_, {})) ExecuteSQL(head_ + values);
    return;
  }
  for (qsizetype first = 0; first < rows_.size(); first += kRowsPerStatement)
    ExecuteSQL(head_ + rows_.mid(first, kRowsPerStatement).join(", "));
  rows_.clear();
}
