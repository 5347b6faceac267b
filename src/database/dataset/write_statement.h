#pragma once

#include <QString>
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
};

// "STSABIT.STOK_KODU" gives "STOK_KODU".
QString ColumnNameOf(const QString& field_name);

WriteStatement BuildInsert(const QString& table, const ColumnValues& values);
// These two need at least one key.
WriteStatement BuildUpdate(const QString& table, const ColumnValues& values, const ColumnValues& keys);
WriteStatement BuildDelete(const QString& table, const ColumnValues& keys);
