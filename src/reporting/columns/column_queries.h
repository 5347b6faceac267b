#pragma once

#include <QStringList>
#include <map>

#include "reporting/columns/column_definition.h"

class TXQuery;

// The SQL of user-defined report columns.

struct BookRow {
  auto operator<=>(const BookRow&) const = default;

  int sheet = 0;
  int row = 0;
};

// The keys of the rows that have any, kMostKeyFields each.
using RowKeys = std::map<BookRow, QStringList>;
// What the work table holds where a row lacks a key.
inline constexpr char kNoKeyValue[] = " ";

// What the names of the work table's columns begin with.
QString KeyColumnPrefix();

// Opens the user's query on these keys. Its rows are in the book's order, and begin with the sheet and the
// row. Refuses anything but one SELECT that only reads.
void OpenDataQuery(TXQuery& query, const QString& user_query, const RowKeys& keys);

// Whether the user may have such columns at all.
bool UserColumnsAllowed();
