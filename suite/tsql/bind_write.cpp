#include "platform/base/scope_exit.h"
#include "suite/tsql/binder.h"
#include "suite/tsql/constraints.h"
#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"
#include "suite/tsql/session.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

void CollectTables(const TableRef& table, std::vector<const TableRef*>& tables) {
  if (!table.left) return tables.push_back(&table);
  CollectTables(*table.left, tables);
  CollectTables(*table.right, tables);
}

// The item of FROM that an UPDATE or DELETE names as its target, if any.
const TableRef* TargetInFrom(const Write& write) {
  std::vector<const TableRef*> tables;
  if (write.filter.from) CollectTables(*write.filter.from, tables);
  const ObjectName& name = write.target.name;
  std::vector<const TableRef*> aliased;
  for (const TableRef* table : tables) {
    const bool same_table = table->name.name == name.name && table->name.database == name.database;
    if (table->alias.empty() ? same_table : table->alias == name.name) return table;
    if (same_table) aliased.push_back(table);
  }
  if (aliased.size() > 1) Fail(8154, "The table '" + name.name + "' is ambiguous.");
  return aliased.empty() ? nullptr : aliased[0];
}

// The position in the written table of a column of the statement's target, which may be a view of it.
int WrittenColumn(const Column& column, const Table& written, bool instead) {
  if (instead) return written.Position(KeyOf(column.name));
  if (column.base_table != written.name) {
    Fail(4406, "The column '" + column.name + "' cannot be written to, because it is not a column of " +
                   written.name + ".");
  }
  return written.Position(KeyOf(column.base_column));
}

void PrepareRowStatements(WritePlan& plan) {
  const Table& table = *plan.table;
  const std::string name = Quoted(table.name);
  std::vector<std::string> columns, assignments;
  for (const Column& column : table.Columns()) columns.push_back(Quoted(column.name));
  for (const int position : plan.columns) assignments.push_back(columns[position] + "=?");
  if (table.Identity() < 0) columns.emplace_back("_rowid_");
  plan.insert = plan.file->Prepare("INSERT INTO " + name + "(" + Join(columns, ",") + ") VALUES(" +
                                   Join(std::vector<std::string>(columns.size(), "?"), ",") + ")");
  plan.update = plan.file->Prepare("UPDATE " + name + " SET " + Join(assignments, ",") + " WHERE _rowid_=?");
  plan.remove = plan.file->Prepare("DELETE FROM " + name + " WHERE _rowid_=?");
  plan.read = plan.file->Prepare("SELECT *, _rowid_ FROM " + name + " WHERE _rowid_=?");
}

// The columns that an UPDATE's triggers read and those that it sets, in the table's order; none when a
// trigger may read any.
std::vector<int> ColumnsTriggersRead(const WritePlan& plan) {
  const Table& table = *plan.table;
  std::vector<bool> read(table.Columns().size());
  const auto add = [&](std::string_view name) {
    const int position = table.Find(KeyOf(name));
    if (position >= 0) read[position] = true;
    return position >= 0;
  };
  for (const int position : plan.columns) read[position] = true;
  for (const auto& trigger : plan.triggers) {
    if (!trigger->reads || !std::ranges::all_of(*trigger->reads, add)) return {};
  }
  for (const RowTrigger* trigger : plan.row_triggers) {
    if (trigger->reads.empty() || !std::ranges::all_of(trigger->reads, add)) return {};
  }
  std::vector<int> columns;
  for (int position = 0; position < std::ssize(read); ++position) {
    if (read[position]) columns.push_back(position);
  }
  return columns;
}

}  // namespace

void Binder::StartWritePlan(const Write& write, const Source& target) {
  WritePlan& plan = plan_->write.emplace(WritePlan{target.file, target.written, target.instead});
  plan_->locks.push_back(target.file);
  const auto add = [&](const Column& column) {
    const int position = WrittenColumn(column, *plan.table, plan.instead);
    if (std::ranges::count(plan.columns, position) > 0)
      Fail(264, "The column name '" + column.name + "' is specified more than once.");
    if (write.operation == Operation::Update && column.identity)
      Fail(8102, "Cannot update identity column '" + column.name + "'.");
    plan.columns.push_back(position);
  };
  for (const std::string& name : write.columns) add(target.table->Columns()[target.table->Position(name)]);
  const bool default_values = !write.rows.empty() && write.rows[0].empty();
  if (write.operation == Operation::Insert && write.columns.empty() && !default_values) {
    for (const Column& column : target.table->Columns()) {
      if (!column.identity) add(column);
    }
  }
  if (!plan.instead) PrepareRowStatements(plan);
  ChooseTriggers(write);
}

void Binder::ChooseTriggers(const Write& write) {
  WritePlan& plan = *plan_->write;
  const Table& table = *plan.table;
  if (write.truncate) {
    for (const Object& object : plan.file->GetCatalog().Dependents(table.name)) {
      if (object.kind == kForeignKeyKind && object.parent != table.name) {
        Fail(4712, "Cannot truncate table '" + table.name +
                       "' because it is being referenced by a FOREIGN KEY constraint.");
      }
    }
    return;
  }
  const auto is_set = [&](const std::string& column) {
    return std::ranges::count(plan.columns, table.Position(column)) > 0;
  };
  for (const auto& trigger : plan.file->GetCatalog().TriggersOn(table.name)) {
    const bool untouched = write.operation == Operation::Update && !trigger->columns.empty() &&
                           std::ranges::none_of(trigger->columns, is_set);
    if (std::ranges::count(trigger->operations, write.operation) > 0 && !untouched)
      plan.triggers.push_back(trigger);
  }
  plan.triggers = WithRefusalsCombined(plan.triggers);
  for (const auto& trigger : plan.triggers) {
    WritePlan::RowVariables& row = plan.trigger_rows.emplace_back();
    for (std::size_t i = 0; i < trigger->row_variables.size(); ++i) {
      row.positions.push_back(table.Find(KeyOf(trigger->row_variables[i])));
      row.names.push_back(RowVariable(i));
    }
  }
  for (const RowTrigger* trigger : session_.GetServer().RowTriggersOn(table.name)) {
    const auto is_named = [&](const char* column) {
      const int position = table.Find(KeyOf(std::string_view(column)));
      return position >= 0 && std::ranges::count(plan.columns, position) > 0;
    };
    const bool untouched = write.operation == Operation::Update && !trigger->updates_of.empty() &&
                           std::ranges::none_of(trigger->updates_of, is_named);
    if (!untouched) plan.row_triggers.push_back(trigger);
  }
  plan.row_trigger_columns.resize(plan.row_triggers.size());
}

Bound Binder::AssignedValue(const Expr& value, int column) {
  if (value.kind != Expr::Kind::Default) return Scalar(value);
  const std::string& text = plan_->write->table->Columns()[column].default_value;
  return text.empty() ? Bound{"NULL"} : Scalar(*Parser(text).ReadExpression());
}

void Binder::BindDefaults() {
  WritePlan& plan = *plan_->write;
  const std::vector<Column>& columns = plan.table->Columns();
  plan.defaults.resize(columns.size() + 1);
  ExprList computed;
  for (int i = 0; i < std::ssize(columns); ++i) {
    if (columns[i].default_value.empty() || std::ranges::count(plan.columns, i) > 0) continue;
    ExprPtr value = Parser(columns[i].default_value).ReadExpression();
    if (value->IsSimple()) {
      plan.defaults[i] = Convert(Execution{session_}.SimpleValue(*value), columns[i].type, Overflow::Refuse);
      if (!plan.defaults[i].IsNull()) plan.defaulted.push_back(i);
    } else {
      computed.push_back(std::move(value));
      plan.computed_default_columns.push_back(i);
    }
  }
  plan.computed_defaults = BindValues(computed, [&](std::size_t i) { return Scalar(*computed[i]); });
  // A column that keeps a default that is not NULL needs no check at each row.
  for (int i = 0; i < std::ssize(columns); ++i) {
    const bool fixed =
        !plan.defaults[i].IsNull() && std::ranges::count(plan.computed_default_columns, i) == 0;
    if (!columns[i].nullable && !fixed) plan.required.push_back(i);
  }
}

void Binder::BindInsert(const Write& write) {
  // The target is bound for its columns only; it is not read, and has no say in where the plan runs.
  Binder target(session_, frame_, inputs_, home_);
  target.operation_ = operation_;
  target.target_ = &write.target;
  target.From(write.target);
  if (!target.scope_->sources[0].written) Fail(259, "'" + write.target.name.name + "' cannot be written to.");
  for (const Plan::Dependency& dependency : target.plan_->dependencies) DependOn(dependency.file);
  StartWritePlan(write, target.scope_->sources[0]);
  BindDefaults();

  WritePlan& plan = *plan_->write;
  const auto require_count = [&](std::size_t count) {
    if (count == plan.columns.size()) return;
    Fail(write.columns.empty()         ? 213
         : count < plan.columns.size() ? 109
                                       : 110,
         "The INSERT into '" + plan.table->name + "' has " + std::to_string(plan.columns.size()) +
             " columns and " + std::to_string(count) + " values.");
  };
  for (const ExprList& row : write.rows) {
    require_count(row.size());
    plan_->queries.push_back(
        BindValues(row, [&](std::size_t i) { return AssignedValue(*row[i], plan.columns[i]); }));
  }
  if (!write.query) return;
  const BoundQuery query = BindQuery(*write.query);
  require_count(query.columns.size());
  std::vector<Type> types;
  std::ranges::transform(query.columns, std::back_inserter(types), &Column::type);
  plan_->queries.push_back(Finish(query.sql, std::move(types)));
  plan.reads_own_table =
      tables_read_.contains(plan.table->name) || !plan_->functions.empty() || !plan_->sources.empty();
}

// The query gives the row id, the values that are not simple, and for an INSTEAD OF trigger the old row.
void Binder::BindUpdateOrDelete(const Write& write) {
  const std::string limit = Limit(write.filter.top.get(), nullptr);
  target_ = TargetInFrom(write);
  std::string from;
  if (!target_) {
    target_ = &write.target;
    from = From(write.target) + (write.filter.from ? " JOIN " : "");
  }
  if (write.filter.from) from += From(*write.filter.from);
  const auto found =
      std::ranges::find_if(scope_->sources, [](const Source& source) { return source.written != nullptr; });
  if (found == scope_->sources.end()) Fail(259, "'" + write.target.name.name + "' cannot be written to.");
  const Source target = *found;
  StartWritePlan(write, target);

  std::string sql = "SELECT " + target.row_id;
  std::vector<Type> types = {{SqlType::BigInt}};
  std::vector<std::optional<Bound>> values;  // none for a simple value
  for (std::size_t i = 0; i < write.columns.size(); ++i) {
    values.emplace_back();
    if (write.rows[0][i]->IsSimple()) continue;
    values.back() = AssignedValue(*write.rows[0][i], plan_->write->columns[i]);
    sql += "," + values.back()->sql;
    types.push_back(values.back()->type);
  }
  for (int i = 0; target.instead && i < std::ssize(target.table->Columns()); ++i)
    sql += "," + ColumnOf(*scope_, target, i).sql;
  // Without triggers an UPDATE needs of each row only what it changes, so the row is not read again.
  WritePlan& plan = *plan_->write;
  const bool reads_row = !plan.triggers.empty() || !plan.row_triggers.empty();
  const bool in_place = !target.instead && target.stored && target.table == target.written;
  // Through a view too: each column that the statement sets is one of the view's that stands for its own.
  const bool through_view = target.table != target.written;
  if (write.operation == Operation::Update && !target.instead && !reads_row &&
      (target.stored || through_view)) {
    plan.old_values_at = int(types.size());
    for (std::size_t i = 0; i < write.columns.size(); ++i) {
      sql += "," + ColumnOf(*scope_, target, target.table->Position(write.columns[i])).sql;
      types.push_back(plan.table->Columns()[plan.columns[i]].type);
    }
  } else if (in_place && reads_row) {
    // The triggers keep the rows anyway: the query that finds a row reads it too, so that it is not looked up
    // again by its id. Of an UPDATE it reads only what the triggers read and the statement sets, where they
    // say; the rest of a wide row is never read out.
    plan.row_at = int(types.size());
    if (write.operation == Operation::Update) plan.row_columns = ColumnsTriggersRead(plan);
    const auto read = [&](int position) {
      sql += "," + ColumnOf(*scope_, target, position).sql;
      types.push_back(target.table->Columns()[position].type);
    };
    if (!plan.row_columns.empty()) {
      std::ranges::for_each(plan.row_columns, read);
    } else {
      for (int position = 0; position < std::ssize(target.table->Columns()); ++position) read(position);
    }
  }
  sql += " FROM " + from;
  const std::string condition = write.filter.where ? Condition(*write.filter.where) : "";
  const std::set<int> inputs = used_inputs_;
  plan_->queries.push_back(
      Finish(sql + (condition.empty() ? "" : " WHERE " + condition) + limit, std::move(types)));
  if (in_place && !reads_row && !write.filter.from && limit.empty() && plan_->functions.empty() &&
      plan_->sources.empty()) {
    if (write.operation == Operation::Update) BindUpdateInPlace(target, values, condition, inputs);
    if (write.operation == Operation::Delete) BindDeleteInPlace(target, condition, inputs);
  } else if (write.operation == Operation::Update && through_view && !target.instead && !reads_row &&
             !write.filter.from && limit.empty() && plan_->sources.empty() &&
             std::ranges::none_of(values, [](const auto& value) { return value.has_value(); })) {
    BindUpdateThroughView(target, from, condition, inputs);
  }
}

namespace {

// Whether SQLite may change the set columns where it finds the rows: no unique index holds one of them.
bool SetsNoUniqueKey(const WritePlan& plan) {
  const Table& table = *plan.table;
  for (const Index& index : table.indexes) {
    if (index.kind == Index::Kind::Plain) continue;
    if (!index.filter.empty()) return false;
    for (const std::string& column : index.columns) {
      if (std::ranges::count(plan.columns, table.Position(column)) > 0) return false;
    }
  }
  return true;
}

}  // namespace

// An UPDATE of simple values through a view of one table: SQLite changes the table's rows whose ids the view
// and the condition give. The ids are found before the first row changes (SQLite computes the list of an IN
// once), so the functions that the view calls, such as those of the session's branch, see the rows as they
// were, as they do when the writer finds all rows first.
void Binder::BindUpdateThroughView(const Source& target, const std::string& from,
                                   const std::string& condition, const std::set<int>& inputs) {
  WritePlan& plan = *plan_->write;
  const Table& table = *plan.table;
  if (!SetsNoUniqueKey(plan) || condition.find("SELECT") != std::string::npos) return;
  const std::string row = "\"$row\"";
  std::vector<std::string> assignments, old_values;
  std::size_t simple = inputs_.size();
  for (const int position : plan.columns) {
    const std::string column = Quoted(table.Columns()[position].name);
    assignments.push_back(column + "=?" + std::to_string(++simple));
    old_values.push_back(row + "." + column);
  }
  old_values.push_back(row + "._rowid_");
  const std::string sql = "UPDATE " + Quoted(table.name) + " AS " + row + " SET " + Join(assignments, ",") +
                          " WHERE " + row + "._rowid_ IN (SELECT " + target.row_id + " FROM " + from +
                          (condition.empty() ? "" : " WHERE " + condition) + ") AND tsql_note_change(" +
                          Join(old_values, ",") + ")";
  plan.update_in_place = {home_->Prepare(sql), {inputs.begin(), inputs.end()}, {}};
}

// Where no trigger reads the rows, no unique index holds a column that the statement sets, and nothing in the
// statement reads a table again or calls a routine, SQLite changes the rows where it finds them. A simple
// value comes converted, as a parameter after the statement's own; any other is stored through tsql_store,
// which converts and checks it as the writer would, in the same order: SQLite computes a row's values in the
// order of the table's columns, so those have to come in that order.
void Binder::BindUpdateInPlace(const Source& target, const std::vector<std::optional<Bound>>& values,
                               const std::string& condition, const std::set<int>& inputs) {
  WritePlan& plan = *plan_->write;
  const Table& table = *plan.table;
  if (!SetsNoUniqueKey(plan)) return;
  std::vector<std::string> assignments;
  int last_computed = -1;
  std::size_t simple = inputs_.size();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Column& column = table.Columns()[plan.columns[i]];
    if (!values[i]) {
      assignments.push_back(Quoted(column.name) + "=?" + std::to_string(++simple));
      continue;
    }
    if (plan.columns[i] < last_computed) return;
    last_computed = plan.columns[i];
    assignments.push_back(Quoted(column.name) + "=tsql_store(" + values[i]->sql + "," +
                          std::to_string(values[i]->type.Code()) + "," + std::to_string(column.type.Code()) +
                          "," + (column.nullable ? "1" : "0") + "," + Quoted(table.name, '\'') + "," +
                          Quoted(column.name, '\'') + ")");
  }
  // Each row's undo is noted before it changes: SQLite tests the condition first, and a row that it noted
  // and then left as it was is undone into what it is.
  std::vector<std::string> old_values;
  for (const int position : plan.columns) old_values.push_back(ColumnOf(*scope_, target, position).sql);
  old_values.push_back(target.row_id);
  const std::string note = "tsql_note_change(" + Join(old_values, ",") + ")";
  const std::string sql = "UPDATE " + Quoted(table.name) + " AS " + target.alias + " SET " +
                          Join(assignments, ",") + " WHERE " +
                          (condition.empty() ? note : "(" + condition + ") AND " + note);
  if (sql.find("SELECT") != std::string::npos) return;  // a subquery might read the rows being changed
  plan.update_in_place = {home_->Prepare(sql), {inputs.begin(), inputs.end()}, {}};
}

// The same for a DELETE: SQLite removes the rows where it finds them. Each row is noted whole before it goes,
// so that it can be put back, and is put back only where it is gone: SQLite may test every row before it
// removes any, and a statement that fails in between leaves the others where they were.
void Binder::BindDeleteInPlace(const Source& target, const std::string& condition,
                               const std::set<int>& inputs) {
  WritePlan& plan = *plan_->write;
  const Table& table = *plan.table;
  const int count = int(table.Columns().size());
  if (count + 1 > plan.file->MostFunctionArguments()) return;
  std::vector<std::string> values, columns;
  for (int position = 0; position < count; ++position) {
    values.push_back(ColumnOf(*scope_, target, position).sql);
    columns.push_back(Quoted(table.Columns()[position].name));
  }
  values.push_back(target.row_id);
  const std::string note = "tsql_note_removal(" + Join(values, ",") + ")";
  const std::string sql = "DELETE FROM " + Quoted(table.name) + " AS " + target.alias + " WHERE " +
                          (condition.empty() ? note : "(" + condition + ") AND " + note);
  if (sql.find("SELECT") != std::string::npos) return;  // a subquery might read the rows being removed
  if (table.Identity() < 0) columns.emplace_back("_rowid_");
  plan.restore =
      plan.file->Prepare("INSERT OR IGNORE INTO " + Quoted(table.name) + "(" + Join(columns, ",") +
                         ") VALUES(" + Join(std::vector<std::string>(columns.size(), "?"), ",") + ")");
  plan.delete_in_place = {home_->Prepare(sql), {inputs.begin(), inputs.end()}, {}};
}

}  // namespace tsql
