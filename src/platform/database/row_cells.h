#pragma once

#include <cmath>

#include "platform/data/row_store.h"
#include "platform/database/driver.h"

// Puts a cell that is not NULL into row `row` of `rows`, whose kind at `column` is one that the column's
// field type holds: a text as its characters, CHAR without its trailing blanks, a DECIMAL without scale
// rounded to an integer. `Cells` answers Integer, Real and Bytes as a DbCursor does.
template <typename Cells>
void ReadCellInto(const Cells& cells, SqlType type, RowStore& rows, int row, int column) {
  switch (rows.Kind(column)) {
    case CellKind::kText: {
      QByteArrayView text = cells.Bytes(column);
      while (type == SqlType::Char && text.endsWith(' ')) text.chop(1);
      return rows.SetUtf8(row, column, text);
    }
    case CellKind::kInteger:
    case CellKind::kBoolean:
      return rows.SetInteger(
          row, column, type == SqlType::Decimal ? std::llround(cells.Real(column)) : cells.Integer(column));
    case CellKind::kFloat:
    case CellKind::kDateTime:
      return rows.SetFloat(row, column, cells.Real(column));
    case CellKind::kBytes:
      return rows.SetBytes(row, column, cells.Bytes(column).toByteArray());
  }
}

// The same for each cell of a row that is not NULL; those that are stay as the new row has them. A driver
// that holds the row at hand passes its own `Cells`, whose calls are made inline.
template <typename Cells>
void ReadRowCells(const Cells& cells, const std::vector<DbColumn>& columns, RowStore& rows, int row) {
  const int count = static_cast<int>(columns.size());
  for (int column = 0; column < count; ++column)
    if (!cells.IsNull(column)) ReadCellInto(cells, columns[column].type, rows, row, column);
}
