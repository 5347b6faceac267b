/*
 * Writes a JoinedUpdate as one statement in the form the current database takes: a joined UPDATE
 * for SQL Server, or a correlated subquery limited by ROWNUM.
 */
#include "stock/costing/run/joined_update.h"

#include <QStringList>

#include "core/baselib/sql_dialect.h"

JoinedUpdate JoinedUpdate::OnlyChanges() const {
  QStringList differences;
  // A comparison with NULL is never true in SQL, so a column that is still empty has to be asked
  // for separately.
  for (const auto& [column, value] : assignments)
    differences += QString("%1.%2 IS NULL OR %1.%2 <> %3").arg(table, column, value);
  JoinedUpdate narrowed = *this;
  narrowed.match += " AND (" + differences.join(" OR ") + ")";
  return narrowed;
}

QString JoinedUpdate::Sql() const {
  QStringList columns, values, pairs;
  for (const auto& [column, value] : assignments) {
    columns += column;
    values += value;
    pairs += column + " = " + value;
  }
  if (IsMsSQL())
    return QString("UPDATE %1 SET %2 FROM %1 INNER JOIN %3 K ON %4 WHERE %5")
        .arg(table, pairs.join(", "), source, match, condition);
  const QString from = " FROM " + source + " K WHERE " + match;
  // Without the EXISTS, rows that have no match would get NULL from the subquery instead of
  // staying as they are.
  return QString("UPDATE %1 SET (%2) = (SELECT %3%4 AND ROWNUM = 1) WHERE %5 AND EXISTS (SELECT 1%4)")
      .arg(table, columns.join(", "), values.join(", "), from, condition);
}

QString SameCodeSql(const QString& left, const QString& right) {
  return SQLIsNull(left, ftString) + " = " + SQLIsNull(right, ftString);
}
