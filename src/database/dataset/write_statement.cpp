#include "database/dataset/write_statement.h"

#include <array>

#include "platform/base/text.h"

namespace {

QString Reference(const QString& name) { return QStringLiteral(" :") + name + u' '; }

// Adds the parameter and gives its reference.
QString Bind(TKavrelQueryParams& params, const QString& name, const ColumnValue& column) {
  params.Add(name, column.value, column.type);
  return Reference(name);
}

QString KeyCondition(TKavrelQueryParams& params, const ColumnValues& keys, const QString& prefix) {
  QStringList terms;
  for (const ColumnValue& key : keys) {
    const QString name = ColumnNameOf(key.field_name);
    terms << " (" + name + (key.value.isValid() ? " = " + Bind(params, prefix + name, key) : " IS NULL ") +
                 ')';
  }
  return "Where" + terms.join(" And\r\n");
}

}  // namespace

QString ColumnNameOf(const QString& field_name) { return field_name.mid(field_name.lastIndexOf(u'.') + 1); }

WriteStatement BuildInsert(const QString& table, const ColumnValues& values) {
  // A dataset that inserts many rows writes the same columns each time, and so the same text; a posting
  // writes to a few tables in turn.
  struct Known {
    QString table;
    QStringList names;
    QString sql;
  };
  constexpr std::size_t kRemembered = 8;
  thread_local std::array<Known, kRemembered> known;
  thread_local std::size_t next = 0;
  WriteStatement statement;
  QStringList names;
  names.reserve(qsizetype(values.size()));
  for (const ColumnValue& column : values) {
    names << ColumnNameOf(column.field_name);
    statement.params.Add(names.last(), column.value, column.type);
  }
  for (const Known& each : known) {
    if (!each.sql.isEmpty() && each.table == table && each.names == names) {
      statement.sql = each.sql;
      return statement;
    }
  }
  QStringList references;
  for (const QString& name : names) references << Reference(name);
  Known& slot = known[next++ % kRemembered];
  slot.sql = "Insert Into " + AsciiUpper(table) + " (" + names.join(u", ") + ")\r\n Values (" +
             references.join(u", ") + ")\r\n";
  slot.table = table;
  slot.names = std::move(names);
  statement.sql = slot.sql;
  return statement;
}

WriteStatement BuildUpdate(const QString& table, const ColumnValues& values, const ColumnValues& keys) {
  WriteStatement statement;
  QStringList assignments;
  for (const ColumnValue& column : values) {
    const QString name = ColumnNameOf(column.field_name);
    assignments << name + " = " + Bind(statement.params, name, column);
  }
  statement.sql = "Update " + AsciiUpper(table) + " Set " + assignments.join(u", ") + " \r\n" +
                  KeyCondition(statement.params, keys, "WhrX_");
  return statement;
}

WriteStatement BuildDelete(const QString& table, const ColumnValues& keys) {
  WriteStatement statement;
  statement.sql = "Delete From " + AsciiUpper(table) + ' ' + KeyCondition(statement.params, keys, {});
  return statement;
}
