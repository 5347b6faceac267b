#include "database/dataset/write_statement.h"

#include <array>
#include <utility>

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

// Whether the values are of the fields kept, as the dataset names them.
bool SameFieldNames(const QStringList& kept, const ColumnValues& values) {
  if (kept.size() != qsizetype(values.size())) return false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The names are most often the fields' own, shared with those kept: the same characters.
    const QString& one = kept[qsizetype(i)];
    const QString& name = values[i].field_name;
    if (one.constData() == name.constData() && one.size() == name.size()) continue;
    if (one != name) return false;
  }
  return true;
}

// A dataset that inserts many rows writes the same columns each time, and so the same text; a posting
// writes to a few tables in turn. A text is known by the fields as the dataset names them, and keeps
// their columns' names and, between statements, the parameters made of them.
struct KnownInsert {
  QString table;
  QStringList field_names;
  QStringList names;
  QString sql;
  // Empty while lent to a statement.
  TKavrelQueryParams params;
  // Tells a text from the one kept before it in the same place; 0 for none.
  std::uint64_t kept_under = 0;
};
constexpr std::size_t kInsertsKept = 8;
thread_local std::array<KnownInsert, kInsertsKept> known_inserts;
thread_local std::size_t next_insert = 0;
thread_local std::uint64_t inserts_kept = 0;

void BindInsert(TKavrelQueryParams& params, const QStringList& names, ColumnValues& values) {
  params.Reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    params.Add(names[qsizetype(i)], std::move(values[i].value), values[i].type);
}

}  // namespace

QString ColumnNameOf(const QString& field_name) {
  const qsizetype dot = field_name.lastIndexOf(u'.');
  return dot < 0 ? field_name : field_name.mid(dot + 1);
}

WriteStatement BuildInsert(const QString& table, ColumnValues& values) {
  for (std::size_t at = 0; at < kInsertsKept; ++at) {
    KnownInsert& each = known_inserts[at];
    if (each.sql.isEmpty() || each.table != table || !SameFieldNames(each.field_names, values)) continue;
    WriteStatement statement{.sql = each.sql, .lent_by = at, .lent_under = each.kept_under};
    if (each.params.Size() == values.size()) {
      // The parameters hold no values while they are kept: they are lent the values where they lie.
      statement.params = std::move(each.params);
      each.params.Clear();
      for (std::size_t i = 0; i < values.size(); ++i) {
        TKavrelQueryParam& param = statement.params[i];
        param.Lent = &values[i].value;
        param.DataType = values[i].type;
      }
    } else {
      // Lent to a statement that has not given them back.
      BindInsert(statement.params, each.names, values);
    }
    return statement;
  }
  QStringList field_names, names, references;
  field_names.reserve(qsizetype(values.size()));
  names.reserve(qsizetype(values.size()));
  for (const ColumnValue& column : values) {
    field_names << column.field_name;
    names << ColumnNameOf(column.field_name);
    references << Reference(names.last());
  }
  const std::size_t at = next_insert++ % kInsertsKept;
  KnownInsert& slot = known_inserts[at];
  slot.sql = "Insert Into " + AsciiUpper(table) + " (" + names.join(u", ") + ")\r\n Values (" +
             references.join(u", ") + ")\r\n";
  slot.table = table;
  slot.field_names = std::move(field_names);
  slot.names = std::move(names);
  slot.params.Clear();
  slot.kept_under = ++inserts_kept;
  WriteStatement statement{.sql = slot.sql, .lent_by = at, .lent_under = slot.kept_under};
  BindInsert(statement.params, slot.names, values);
  return statement;
}

WriteStatement BuildUpdate(const QString& table, ColumnValues& values, const ColumnValues& keys) {
  // As for an insert: rows changed one after another send the same text. It is known by the fields and
  // the keys as the dataset names them, and by which keys have a value, and keeps the parameters' names.
  struct Known {
    QString table;
    QStringList field_names;
    QStringList key_field_names;
    std::vector<bool> keys_held;
    QStringList names;
    // "WhrX_" and the column of each key that has a value.
    QStringList key_names;
    QString sql;
  };
  constexpr std::size_t kRemembered = 8;
  thread_local std::array<Known, kRemembered> known;
  thread_local std::size_t next = 0;
  const auto same = [&](const Known& each) {
    if (each.sql.isEmpty() || each.table != table || !SameFieldNames(each.field_names, values) ||
        !SameFieldNames(each.key_field_names, keys))
      return false;
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (each.keys_held[i] != keys[i].value.isValid()) return false;
    return true;
  };
  const auto bind = [&](const Known& each) {
    WriteStatement statement;
    statement.params.Reserve(values.size() + keys.size());
    for (std::size_t i = 0; i < values.size(); ++i)
      statement.params.Add(each.names[qsizetype(i)], std::move(values[i].value), values[i].type);
    qsizetype held = 0;
    for (const ColumnValue& key : keys)
      if (key.value.isValid()) statement.params.Add(each.key_names[held++], key.value, key.type);
    statement.sql = each.sql;
    return statement;
  };
  for (const Known& each : known)
    if (same(each)) return bind(each);

  Known made{.table = table};
  QStringList assignments, terms;
  for (const ColumnValue& column : values) {
    made.field_names << column.field_name;
    made.names << ColumnNameOf(column.field_name);
    assignments << made.names.last() + " = " + Reference(made.names.last());
  }
  for (const ColumnValue& key : keys) {
    const QString name = ColumnNameOf(key.field_name);
    const bool held = key.value.isValid();
    made.key_field_names << key.field_name;
    made.keys_held.push_back(held);
    if (held) made.key_names << "WhrX_" + name;
    terms << " (" + name + (held ? " = " + Reference(made.key_names.last()) : " IS NULL ") + ')';
  }
  made.sql = "Update " + AsciiUpper(table) + " Set " + assignments.join(u", ") + " \r\n" + "Where" +
             terms.join(" And\r\n");
  Known& slot = known[next++ % kRemembered];
  slot = std::move(made);
  return bind(slot);
}

void GiveBackValues(WriteStatement& statement, ColumnValues& values) {
  // The values are the first parameters, in their order; an update's keys follow them. A value that was
  // lent stayed where it was; one that was taken changes places with the empty one left behind, where a
  // move would make and destroy a variant.
  bool emptied = statement.params.Size() == values.size();
  for (std::size_t i = 0; i < values.size(); ++i) {
    TKavrelQueryParam& param = statement.params[i];
    if (std::exchange(param.Lent, nullptr)) continue;
    values[i].value.swap(param.Value);
    emptied = emptied && !IsHeld(param.Value);
  }
  if (statement.lent_under == 0 || !emptied) return;
  KnownInsert& slot = known_inserts[statement.lent_by];
  if (slot.kept_under == statement.lent_under && slot.params.IsEmpty())
    slot.params = std::move(statement.params);
}

WriteStatement BuildDelete(const QString& table, const ColumnValues& keys) {
  WriteStatement statement;
  statement.sql = "Delete From " + AsciiUpper(table) + ' ' + KeyCondition(statement.params, keys, {});
  return statement;
}
