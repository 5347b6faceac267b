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

QString ColumnNameOf(const QString& field_name) {
  const qsizetype dot = field_name.lastIndexOf(u'.');
  return dot < 0 ? field_name : field_name.mid(dot + 1);
}

WriteStatement BuildInsert(const QString& table, ColumnValues& values) {
  // A dataset that inserts many rows writes the same columns each time, and so the same text; a posting
  // writes to a few tables in turn.
  // A text is known by the fields as the dataset names them, and keeps their columns' names for the
  // parameters.
  struct Known {
    QString table;
    QStringList field_names;
    QStringList names;
    QString sql;
  };
  constexpr std::size_t kRemembered = 8;
  thread_local std::array<Known, kRemembered> known;
  thread_local std::size_t next = 0;
  const auto same_fields = [&](const Known& each) {
    if (each.sql.isEmpty() || each.field_names.size() != qsizetype(values.size()) || each.table != table)
      return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The names are most often the fields' own, shared with those kept: the same characters.
      const QString& kept = each.field_names[qsizetype(i)];
      const QString& name = values[i].field_name;
      if (kept.constData() == name.constData() && kept.size() == name.size()) continue;
      if (kept != name) return false;
    }
    return true;
  };
  WriteStatement statement;
  statement.params.Reserve(values.size());
  const auto bind = [&](const QStringList& names) {
    for (std::size_t i = 0; i < values.size(); ++i)
      statement.params.Add(names[qsizetype(i)], std::move(values[i].value), values[i].type);
  };
  for (const Known& each : known) {
    if (same_fields(each)) {
      bind(each.names);
      statement.sql = each.sql;
      return statement;
    }
  }
  QStringList field_names, names, references;
  field_names.reserve(qsizetype(values.size()));
  names.reserve(qsizetype(values.size()));
  for (const ColumnValue& column : values) {
    field_names << column.field_name;
    names << ColumnNameOf(column.field_name);
    references << Reference(names.last());
  }
  bind(names);
  Known& slot = known[next++ % kRemembered];
  slot.sql = "Insert Into " + AsciiUpper(table) + " (" + names.join(u", ") + ")\r\n Values (" +
             references.join(u", ") + ")\r\n";
  slot.table = table;
  slot.field_names = std::move(field_names);
  slot.names = std::move(names);
  statement.sql = slot.sql;
  return statement;
}

WriteStatement BuildUpdate(const QString& table, ColumnValues& values, const ColumnValues& keys) {
  // As for an insert: rows changed one after another send the same text.
  struct Known {
    QString table;
    QStringList names;
    QStringList keys;  // with " IS NULL" after a key that has no value
    QString sql;
  };
  constexpr std::size_t kRemembered = 8;
  thread_local std::array<Known, kRemembered> known;
  thread_local std::size_t next = 0;
  WriteStatement statement;
  statement.params.Reserve(values.size() + keys.size());
  QStringList names, key_terms;
  names.reserve(qsizetype(values.size()));
  for (ColumnValue& column : values) {
    names << ColumnNameOf(column.field_name);
    statement.params.Add(names.last(), std::move(column.value), column.type);
  }
  for (const ColumnValue& key : keys) {
    const QString name = ColumnNameOf(key.field_name);
    if (key.value.isValid()) {
      statement.params.Add("WhrX_" + name, key.value, key.type);
      key_terms << name;
    } else {
      key_terms << name + " IS NULL";
    }
  }
  for (const Known& each : known) {
    if (!each.sql.isEmpty() && each.table == table && each.names == names && each.keys == key_terms) {
      statement.sql = each.sql;
      return statement;
    }
  }
  QStringList assignments, terms;
  for (const QString& name : names) assignments << name + " = " + Reference(name);
  for (const ColumnValue& key : keys) {
    const QString name = ColumnNameOf(key.field_name);
    terms << " (" + name + (key.value.isValid() ? " = " + Reference("WhrX_" + name) : " IS NULL ") + ')';
  }
  Known& slot = known[next++ % kRemembered];
  slot = {table, std::move(names), std::move(key_terms),
          "Update " + AsciiUpper(table) + " Set " + assignments.join(u", ") + " \r\n" + "Where" +
              terms.join(" And\r\n")};
  statement.sql = slot.sql;
  return statement;
}

void GiveBackValues(WriteStatement& statement, ColumnValues& values) {
  // The values are the first parameters, in their order; an update's keys follow them. They change places
  // with the empty ones that were left behind, where a move would make and destroy a variant.
  for (std::size_t i = 0; i < values.size(); ++i) values[i].value.swap(statement.params[i].Value);
}

WriteStatement BuildDelete(const QString& table, const ColumnValues& keys) {
  WriteStatement statement;
  statement.sql = "Delete From " + AsciiUpper(table) + ' ' + KeyCondition(statement.params, keys, {});
  return statement;
}
