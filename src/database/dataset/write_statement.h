#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "database/driver/query_params.h"

// A value on its way into a column, or into a condition on it. An invalid value is NULL.
struct ColumnValue {
  // As the dataset names the field, perhaps with its table.
  QString field_name;
  QVariant value;
  TFieldType type = ftUnknown;
};
using ColumnValues = std::vector<ColumnValue>;

struct WriteStatement {
  QString sql;
  TKavrelQueryParams params;
  // An insert's parameters are lent by the text kept for its columns, which has their names already, and
  // go back to it with the values (the text's place and the number it was kept under).
  std::size_t lent_by = 0;
  std::uint64_t lent_under = 0;
};

// Whether a value is held, and its type, read where the value lies, without a call into Qt's library: a
// row's write asks them of each of its values.
inline bool IsHeld(const QVariant& value) { return value.data_ptr().typeInterface() != nullptr; }
inline int TypeIdOf(const QVariant& value) { return value.data_ptr().typeId(); }

// "STSABIT.STOK_KODU" gives "STOK_KODU".
QString ColumnNameOf(const QString& field_name);

// These two give the values to the statement's parameters, leaving the columns' names and types where they
// were; GiveBackValues returns them once the statement has run. An insert's parameters may point at the
// values, which must stay where they are until then.
WriteStatement BuildInsert(const QString& table, ColumnValues& values);
// These two need at least one key.
WriteStatement BuildUpdate(const QString& table, ColumnValues& values, const ColumnValues& keys);
void GiveBackValues(WriteStatement& statement, ColumnValues& values);
WriteStatement BuildDelete(const QString& table, const ColumnValues& keys);
