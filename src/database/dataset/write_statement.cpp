#include "database/dataset/write_statement.h"

#include "platform/base/text.h"

namespace {

// Adds the parameter and gives its reference.
QString Bind(TKavrelQueryParams& params, const QString& name, const ColumnValue& column) {
  params.Add(name, column.value, column.type);
  return QStringLiteral(" :") + name + u' ';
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
  WriteStatement statement;
  QStringList names;
  QStringList references;
  for (const ColumnValue& column : values) {
    names << ColumnNameOf(column.field_name);
    references << Bind(statement.params, names.last(), column);
  }
  statement.sql = "Insert Into " + AsciiUpper(table) + " (" + names.join(u", ") + ")\r\n Values (" +
                  references.join(u", ") + ")\r\n";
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
