/*
 * Builds the SQL that changes a code in tables known only by name, looking up their columns and
 * keys in the database's own catalogue. ColumnsOfType finds the places, and MoveCode, DropCode and
 * CopyRow each work on one of them. MoveTotals joins the steps for TBLSTOKPH, where rows of both
 * codes may meet. Table names, column names and conditions go into the statements as text; the
 * codes are bound as parameters.
 */
#include "suite/company/routines/code_change.h"

#include <QStringList>
#include <map>

namespace {

DbParameters Codes(const CodeChange& change) { return {{"old", change.old_code}, {"new", change.new_code}}; }

std::map<QString, QStringList> UniqueKeysOf(tsql::Context& db, const QString& table) {
  std::map<QString, QStringList> keys;
  const auto rows = db.Open(
      "SELECT CONSTRAINT_NAME, COLUMN_NAME FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE WHERE TABLE_NAME = :name",
      {{"name", table}});
  while (rows->Next()) keys[rows->Value(0).toString()].append(rows->Value(1).toString());
  return keys;
}

// That the row TWIN has the new code and, apart from it, the key of the table's row.
QString TwinCondition(const CodeColumn& column, const QStringList& key) {
  // For a key of STOK_KODU and DEPO_KODU, with STOK_KODU changing, this asks for TWIN.STOK_KODU =
  // :new and an equal DEPO_KODU. Two NULLs count as equal here, which a plain "=" would not give.
  QString condition = "TWIN." + column.name + " = :new";
  for (const QString& part : key) {
    if (part != column.name)
      condition +=
          QString(" AND (TWIN.%1 = %2.%1 OR (TWIN.%1 IS NULL AND %2.%1 IS NULL))").arg(part, column.table);
  }
  return condition;
}

}  // namespace

std::vector<CodeColumn> ColumnsOfType(tsql::Context& db, const QString& type) {
  std::vector<CodeColumn> columns;
  const auto rows = db.Open(
      "SELECT TABLE_NAME, COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE DOMAIN_NAME = :type "
      "ORDER BY TABLE_NAME, ORDINAL_POSITION",
      {{"type", type}});
  while (rows->Next()) columns.push_back({rows->Value(0).toString(), rows->Value(1).toString()});
  return columns;
}

// The column's condition is joined with AND as it stands, so one that contains OR needs its own
// parentheses.
void MoveCode(tsql::Context& db, const CodeColumn& column, const CodeChange& change) {
  QString sql = QString("UPDATE %1 SET %2 = :new WHERE %2 = :old AND %3")
                    .arg(column.table, column.name, column.condition);
  for (const auto& [name, key] : UniqueKeysOf(db, column.table)) {
    // A key without the column cannot be doubled by the change and adds no test.
    if (key.contains(column.name))
      sql += " AND NOT EXISTS (SELECT 1 FROM " + column.table + " TWIN WHERE " + TwinCondition(column, key) +
             ')';
  }
  db.Execute(sql, Codes(change));
}

void DropCode(tsql::Context& db, const CodeColumn& column, const QString& code) {
  db.Execute(
      QString("DELETE FROM %1 WHERE %2 = :code AND %3").arg(column.table, column.name, column.condition),
      {{"code", code}});
}

void CopyRow(tsql::Context& db, const CodeColumn& column, const CodeChange& change) {
  QString others;
  // Identity columns are left out, so that the copy gets a number of its own. The code's column is
  // left out because :new takes its place.
  for (const auto rows = db.Open("SELECT name FROM SYS.COLUMNS WHERE object_id = OBJECT_ID(:name) AND "
                                 "is_identity = 0 AND name <> :code",
                                 {{"name", column.table}, {"code", column.name}});
       rows->Next();)
    others += ", [" + rows->Value(0).toString() + ']';
  db.Execute(QString("INSERT INTO %1 (%2%3) SELECT :new%3 FROM %1 WHERE %2 = :old AND %4")
                 .arg(column.table, column.name, others, column.condition),
             Codes(change));
}

// The codes must differ: with equal ones each row would be its own twin, and the last step would
// delete it. Where both codes have a row, the new one takes the sum, so a YOLMIK of 3 and an old 5
// give 8. MoveCode then renames the rows without a twin. DropCode has to come last, as it deletes
// the old rows that were left, whose figures have been added by then.
void MoveTotals(tsql::Context& db, const QString& column, const CodeChange& change) {
  const CodeColumn totals{"TBLSTOKPH", column};
  QStringList sums;
  for (const char* figure :
       {"STOK_DAGITIM", "MUS_TOP_SIPARIS", "MUS_TOP_TESLIM", "SAT_TOP_SIPARIS", "SAT_TOP_TESLIM", "YOLMIK"})
    sums.append(QString("%1 = TWIN.%1 + TBLSTOKPH.%1").arg(figure));
  db.Execute("UPDATE TWIN SET " + sums.join(", ") + " FROM TBLSTOKPH TWIN INNER JOIN TBLSTOKPH ON " +
                 TwinCondition(totals, {"STOK_KODU", "SUBE_KODU", "DEPO_KODU", "YAPKOD"}) +
                 " WHERE TBLSTOKPH." + column + " = :old",
             Codes(change));
  MoveCode(db, totals, change);
  DropCode(db, totals, change.old_code);
}
