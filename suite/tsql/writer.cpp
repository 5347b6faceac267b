#include "suite/tsql/writer.h"

#include <array>

#include "platform/base/scope_exit.h"
#include "suite/tsql/constraints.h"
#include "suite/tsql/error.h"
#include "suite/tsql/interpreter.h"
#include "suite/tsql/routine_call.h"
#include "suite/tsql/row_trigger.h"
#include "suite/tsql/schema_editor.h"
#include "suite/tsql/utf8.h"

// Here a row is the table's columns followed by the row id.
namespace tsql {
namespace {

// SQLite names the columns of the violated index, or the index itself when it is on expressions.
const Index* ViolatedIndex(const Table& table, const std::string& message) {
  for (const Index& index : table.indexes) {
    if (index.kind == Index::Kind::Plain) continue;
    const std::string columns = ": " + table.name + "." + Join(index.columns, ", " + table.name + ".");
    if (message.ends_with(columns) || message.ends_with("'" + NullKeyIndexName(table, index) + "'"))
      return &index;
  }
  return nullptr;
}

}  // namespace

Writer::Writer(Execution& execution, const Write& write)
    : execution_(execution),
      session_(execution.session),
      write_(write),
      plan_(*execution.plan->write),
      table_(*plan_.table),
      has_triggers_(!plan_.triggers.empty() || !plan_.row_triggers.empty()),
      gives_identity_(std::ranges::count(plan_.columns, table_.Identity()) > 0),
      // Only the triggers read the rows of the statement.
      transition_{.table = plan_.table,
                  .inserted = nullptr,
                  .deleted = nullptr,
                  .operation = write.operation,
                  .columns = plan_.columns,
                  .present = plan_.row_columns} {
  // Both sets of rows come in one allocation.
  if (has_triggers_) {
    const auto both = std::make_shared<std::array<RowSet, 2>>();
    transition_.inserted = std::shared_ptr<RowSet>(both, &(*both)[0]);
    transition_.deleted = std::shared_ptr<RowSet>(both, &(*both)[1]);
  }
}

std::int64_t Writer::Run() {
  if (write_.operation == Operation::Insert) {
    CheckIdentityInsert();
    write_.query ? InsertSelected() : InsertValues();
  } else {
    UpdateOrDelete();
  }
  RunTriggers();
  return write_.truncate ? 0 : count_;
}

std::int64_t Writer::InsertSupplied(const DbConnection::RowSupplier& next_row) {
  CheckIdentityInsert();
  std::vector<TypedValue> values(plan_.columns.size());
  for (std::vector<QVariant> cells(values.size()); next_row(cells);) {
    if (cells.size() != values.size()) Fail(213, "The number of supplied values does not match the columns.");
    std::ranges::transform(cells, values.begin(), FromVariant);
    Insert(values);
  }
  RunTriggers();
  return count_;
}

bool Writer::HasRoom() const {
  return session_.options.row_limit <= 0 || count_ < session_.options.row_limit || write_.truncate;
}

void Writer::CheckIdentityInsert() const {
  if (plan_.instead || table_.Identity() < 0) return;
  const bool allowed = session_.options.identity_insert == table_.name;
  if (gives_identity_ && !allowed) {
    Fail(544, "Cannot insert explicit value for identity column in table '" + table_.name +
                  "' when IDENTITY_INSERT is set to OFF.");
  }
  if (!gives_identity_ && allowed) {
    Fail(545, "Explicit value must be specified for identity column in table '" + table_.name +
                  "' when IDENTITY_INSERT is set to ON.");
  }
}

void Writer::InsertValues() {
  // One row of plain values, as a routine's INSERT of its parameters, is put together from where they stand,
  // without a list of them on the way: a slot, which only this statement reads, is taken, a variable copied.
  if (write_.rows.size() == 1 && !execution_.plan->queries[0].statement) {
    const ExprList& row = write_.rows[0];
    if (std::ranges::all_of(row, &Expr::IsSimple)) {
      return Insert(row.size(), [&](Row& into, int i, int position) {
        const Expr& expr = *row[i];
        if (expr.kind == Expr::Kind::Slot)
          return Put(into, position, std::move(execution_.frame->values[execution_.inputs[expr.input]]));
        if (expr.kind == Expr::Kind::Negate) return Put(into, position, execution_.SimpleValue(expr));
        Put(into, position, expr.kind == Expr::Kind::Constant ? expr.constant : execution_.Input(expr.input));
      });
    }
  }
  // All rows are evaluated against the table as it was. Each value of a row is read once.
  std::vector<std::vector<TypedValue>> rows;
  rows.reserve(write_.rows.size());
  for (std::size_t i = 0; i < write_.rows.size(); ++i) {
    rows.push_back(execution_.TakeValues(write_.rows[i], execution_.plan->queries[i]));
  }
  for (auto& values : rows) Insert(values);
}

void Writer::InsertSelected() {
  const QueryPlan& plan = execution_.plan->queries[0];
  RunningQuery query(execution_, plan);
  const auto stored = plan_.reads_own_table ? query.Rest() : nullptr;
  std::vector<TypedValue> values(plan.types.size());
  Row row;
  while (HasRoom() && (stored ? count_ < std::int64_t(stored->Size()) : query.Next(row))) {
    if (stored) stored->Read(count_, row);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = {std::move(row[i]), plan.types[i]};
    Insert(values);
  }
}

void Writer::Insert(std::vector<TypedValue>& values) {
  // The values are the writer's own: a text is moved into the row where it needs no change.
  Insert(values.size(), [&](Row& row, int i, int position) { Put(row, position, std::move(values[i])); });
}

template <class PutValue>
void Writer::Insert(std::size_t count, const PutValue& put_value) {
  if (session_.IsCancelled()) FailCancelled();
  // A wide row is mostly NULL: only the defaults that are not are copied.
  Row row(plan_.defaults.size());
  for (const int position : plan_.defaulted) row[position] = plan_.defaults[position];
  if (plan_.computed_defaults.statement) {
    Row computed;
    RunningQuery(execution_, plan_.computed_defaults).Next(computed);
    for (std::size_t i = 0; i < computed.size(); ++i) {
      Put(row, plan_.computed_default_columns[i], TypedValue{computed[i], plan_.computed_defaults.types[i]});
    }
  }
  for (std::size_t i = 0; i < count; ++i) put_value(row, int(i), plan_.columns[i]);
  if (!plan_.instead) {
    const int identity = table_.Identity();
    std::int64_t& last = plan_.file->LastRowId(table_);
    row.back() = gives_identity_ ? row[identity] : Value::Integer(last + table_.identity_step);
    if (identity >= 0) {
      Put(row, identity, TypedValue{row.back(), {SqlType::BigInt}});
      identity_ = row.back();
    }
    for (const int position : plan_.required) RequireValue(row, position);
    last = std::max(last, row.back().integer);
    StoreNew(row);
  }
  if (has_triggers_) transition_.inserted->Add(row);
  ++count_;
}

bool Writer::UpdateInPlace() {
  if (session_.options.row_limit > 0) return false;
  // The simple values are the same for every row. One that cannot be stored fails the statement only if it
  // finds a row, and so goes the writer's own way.
  Row simple;
  try {
    for (std::size_t i = 0; i < plan_.columns.size(); ++i) {
      if (!write_.rows[0][i]->IsSimple()) continue;
      const Column& column = table_.Columns()[plan_.columns[i]];
      simple.push_back(Convert(execution_.SimpleValue(*write_.rows[0][i]), column.type, Overflow::Refuse));
      if (simple.back().IsNull() && !column.nullable) return false;
    }
  } catch (const EDriverError&) {
    return false;
  }
  if (session_.IsCancelled()) FailCancelled();
  Row none;
  const auto changed =
      plan_.file->ChangeInPlace([&] { RunningQuery(execution_, plan_.update_in_place, simple).Next(none); });
  if (!changed) return false;
  if (execution_.refused_store) std::rethrow_exception(execution_.refused_store);
  count_ = *changed;
  return true;
}

bool Writer::DeleteInPlace() {
  if (session_.options.row_limit > 0) return false;
  if (session_.IsCancelled()) FailCancelled();
  Row none;
  execution_.highest_removed = std::numeric_limits<std::int64_t>::min();
  const auto removed =
      plan_.file->ChangeInPlace([&] { RunningQuery(execution_, plan_.delete_in_place).Next(none); });
  if (!removed) return false;
  count_ = *removed;
  // The ids of the rows that went are not given again: the last one is what it was before they went, the
  // highest of those left and of those that went.
  if (count_ > 0) {
    std::int64_t& last = plan_.file->LastRowId(table_);
    last = std::max(last, execution_.highest_removed);
  }
  return true;
}

// All rows and their new values are found before the first is changed.
void Writer::UpdateOrDelete() {
  if (plan_.update_in_place.statement && UpdateInPlace()) return;
  if (plan_.delete_in_place.statement && DeleteInPlace()) return KeepIdentity();
  const QueryPlan& query = execution_.plan->queries[0];
  const auto found = RunningQuery(execution_, query).Rest();
  if (!plan_.instead && found->Size() > 0) plan_.file->LastRowId(table_);
  std::set<std::int64_t> done;  // a join may find a row more than once
  if (write_.operation == Operation::Update) {
    const std::size_t width = plan_.columns.size() + 1;
    pending_after_.reserve(width * std::min(found->Size(), WritePlan::kBlockRows));
    pending_before_.reserve(pending_after_.capacity());
  }
  const bool packs_rows = !plan_.instead && plan_.row_at >= 0 && write_.operation == Operation::Update &&
                          plan_.row_columns.empty();
  if (packs_rows) {
    set_positions_.assign(plan_.columns.begin(), plan_.columns.end());
    std::ranges::sort(set_positions_);
  }
  Row cells, row;
  for (std::size_t i = 0; i < found->Size() && HasRoom(); ++i) {
    if (session_.IsCancelled()) FailCancelled();
    if (packs_rows) {
      found->CellStarts(i, cell_starts_);
      cells.resize(plan_.row_at);
      for (int c = 0; c < plan_.row_at; ++c) found->ReadCell(cell_starts_[c], cells[c]);
    } else {
      found->Read(i, cells);
    }
    if (plan_.instead) {
      row.assign(cells.end() - std::ssize(table_.Columns()), cells.end());
      row.push_back(Value::Integer(std::int64_t(i)));
    } else if (cells[0].IsNull() || (write_.filter.from && !done.insert(cells[0].integer).second)) {
      continue;
    } else if (packs_rows) {
      // The triggers' rows are copied as the query packed them, and only what the statement sets is read.
      if (row.size() != table_.Columns().size() + 1) row.assign(table_.Columns().size() + 1, Value());
      for (const int position : plan_.columns)
        found->ReadCell(cell_starts_[plan_.row_at + position], row[position]);
      row.back() = cells[0];
      const std::span whole = std::span(cell_starts_).subspan(plan_.row_at, table_.Columns().size() + 1);
      transition_.deleted->AddCells(*found, whole, {}, {}, row.back());
      packed_row_ = {found.get(), whole};
      Update(execution_.Merge(write_.rows[0], query, cells, 1), row);
      packed_row_ = {};
      ++count_;
      continue;
    } else if (!plan_.row_columns.empty()) {
      // The triggers read only these columns: the others stay NULL in the row from one row to the next.
      if (row.size() != table_.Columns().size() + 1) row.assign(table_.Columns().size() + 1, Value());
      for (std::size_t c = 0; c < plan_.row_columns.size(); ++c)
        row[plan_.row_columns[c]] = std::move(cells[plan_.row_at + c]);
      row.back() = cells[0];
    } else if (plan_.row_at >= 0) {
      row.assign(std::make_move_iterator(cells.begin() + plan_.row_at),
                 std::make_move_iterator(cells.begin() + plan_.row_at + std::ssize(table_.Columns())));
      row.push_back(cells[0]);
    } else if (plan_.old_values_at >= 0) {
      // Only the columns that the statement sets are read or written, so the others stay as they are from
      // one row to the next rather than being emptied each time.
      if (row.size() != table_.Columns().size() + 1) row.assign(table_.Columns().size() + 1, Value());
      for (std::size_t c = 0; c < plan_.columns.size(); ++c)
        row[plan_.columns[c]] = std::move(cells[plan_.old_values_at + c]);
      row.back() = cells[0];
    } else if (!plan_.read->Run(std::span(cells).first(1), &row)) {
      continue;
    }
    if (has_triggers_) KeepForTriggers(*transition_.deleted, row);
    write_.rows.empty() ? Delete(row) : Update(execution_.Merge(write_.rows[0], query, cells, 1), row);
    ++count_;
  }
  WritePending();
  for (const Row& moved : displaced_) StoreNew(moved);
  if (write_.operation == Operation::Delete) KeepIdentity();
}

void Writer::KeepIdentity() {
  if (plan_.instead || table_.Identity() < 0) return;
  if (write_.truncate) {
    plan_.file->ResetIdentity(table_.name);
  } else if (count_ > 0) {
    plan_.file->KeepIdentity(table_);
  }
}

void Writer::Update(std::vector<TypedValue> values, Row& row) {
  const std::size_t first = pending_after_.size();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int position = plan_.columns[i];
    pending_before_.push_back(row[position]);
    Put(row, position, std::move(values[i]));
    if (!plan_.instead) RequireValue(row, position);
    pending_after_.push_back(row[position]);
  }
  if (has_triggers_ && packed_row_.from) {
    transition_.inserted->AddCells(*packed_row_.from, packed_row_.starts, set_positions_, row, row.back());
  } else if (has_triggers_) {
    KeepForTriggers(*transition_.inserted, row);
  }
  if (plan_.instead || std::equal(pending_before_.begin() + first, pending_before_.end(),
                                  pending_after_.begin() + first, pending_after_.end())) {
    pending_before_.resize(first);
    pending_after_.resize(first);
    return;
  }
  pending_before_.push_back(row.back());
  pending_after_.push_back(row.back());
  if (++pending_ == WritePlan::kBlockRows) WritePending();
}

// A row of which the query read only the columns that the triggers read holds NULL in the others.
void Writer::KeepForTriggers(RowSet& rows, const Row& row) const {
  plan_.row_columns.empty() ? rows.Add(row) : rows.AddSparse(row, plan_.row_columns);
}

// Where enough rows wait, they are written in blocks, and the rest one by one.
void Writer::WritePending() {
  const std::size_t width = plan_.columns.size() + 1, rows = WritePlan::kBlockRows;
  std::size_t done = 0;
  for (; pending_ - done >= rows && UpdateBlock(); done += rows) {
    const std::span after(pending_after_.data() + done * width, rows * width);
    const std::span before(pending_before_.data() + done * width, rows * width);
    try {
      plan_.file->Write(*UpdateBlock(), after);
      for (std::size_t row = 0; row < rows; ++row) NoteUndo(plan_.update, before.subspan(row * width, width));
    } catch (const EDriverError& error) {
      // SQLite has taken back the whole block.
      if (error.NativeError() != kDuplicateKey) throw;
      for (std::size_t row = 0; row < rows; ++row)
        WriteUpdated(after.subspan(row * width, width), before.subspan(row * width, width));
    }
  }
  for (; done < pending_; ++done) {
    WriteUpdated(std::span(pending_after_).subspan(done * width, width),
                 std::span(pending_before_).subspan(done * width, width));
  }
  pending_after_.clear();
  pending_before_.clear();
  pending_ = 0;
}

Prepared* Writer::UpdateBlock() const {
  std::shared_ptr<Prepared>& statement = plan_.update_block;
  const std::size_t width = plan_.columns.size() + 1, rows = WritePlan::kBlockRows;
  if (!statement && rows * width <= std::size_t(plan_.file->MostParameters())) {
    const std::string name = Quoted(table_.name);
    std::vector<std::string> assignments;
    for (std::size_t i = 0; i < plan_.columns.size(); ++i) {
      assignments.push_back(Quoted(table_.Columns()[plan_.columns[i]].name) + "=\"$new\".column" +
                            std::to_string(i + 1));
    }
    const std::string row = "(" + Join(std::vector<std::string>(width, "?"), ",") + ")";
    statement =
        plan_.file->Statement("UPDATE " + name + " SET " + Join(assignments, ",") + " FROM (VALUES " +
                              Join(std::vector<std::string>(rows, row), ",") + ") AS \"$new\" WHERE " + name +
                              "._rowid_=\"$new\".column" + std::to_string(width));
  }
  return statement.get();
}

void Writer::WriteUpdated(std::span<const Value> after, std::span<const Value> before) {
  try {
    plan_.file->Write(*plan_.update, after);
    NoteUndo(plan_.update, before);
  } catch (const EDriverError& error) {
    if (error.NativeError() != kDuplicateKey) throw;
    // Keys need be unique only when the statement ends, as in SET N = N + 1. The row is moved whole: the
    // file still holds it as it was.
    Row stored;
    plan_.read->Run(after.last(1), &stored);
    Remove(stored);
    for (std::size_t i = 0; i < plan_.columns.size(); ++i) stored[plan_.columns[i]] = after[i];
    displaced_.push_back(std::move(stored));
  }
}

void Writer::Delete(const Row& row) {
  if (!plan_.instead) Remove(row);
}

template <class Given>
void Writer::Put(Row& row, int position, Given&& value) const {
  const Column& column = table_.Columns()[position];
  try {
    row[position] = Convert(std::forward<Given>(value), column.type, Overflow::Refuse);
  } catch (EDriverError& error) {
    error.SetMessage(error.Message() +
                     ToQString(" Table '" + table_.name + "', column '" + column.name + "'."));
    throw;
  }
}

void Writer::RequireValue(const Row& row, int position) const {
  const Column& column = table_.Columns()[position];
  if (!column.nullable && row[position].IsNull()) FailNull(column);
}

void Writer::FailNull(const Column& column) const {
  Fail(515, "Cannot insert the value NULL into column '" + column.name + "', table '" + table_.name +
                "'; column does not allow nulls.");
}

void Writer::StoreNew(const Row& row) {
  try {
    plan_.file->Write(*plan_.insert, row);
  } catch (const EDriverError& error) {
    if (error.NativeError() != kDuplicateKey) throw;
    FailDuplicate(error, row);
  }
  NoteUndo(plan_.remove, std::span(row).last(1));
}

void Writer::Remove(const Row& row) {
  plan_.file->Write(*plan_.remove, std::span(row).last(1));
  NoteUndo(plan_.insert, row);
}

void Writer::NoteUndo(const std::shared_ptr<Prepared>& statement, std::span<const Value> parameters) {
  if (session_.transaction.NeedsUndo()) session_.transaction.NoteUndo(*plan_.file, statement, parameters);
}

void Writer::FailDuplicate(const EDriverError& error, const Row& row) const {
  const Index* index = ViolatedIndex(table_, error.Message().toStdString());
  if (!index) Fail(kDuplicateKey, "Cannot insert duplicate key in object '" + table_.name + "'.");
  std::vector<std::string> key;
  for (const std::string& name : index->columns) {
    const int position = table_.Position(name);
    const Value text = Convert(row[position], table_.Columns()[position].type, kText, Overflow::Keep);
    key.push_back(text.IsNull() ? "<NULL>" : text.bytes);
  }
  const bool is_constraint = index->kind != Index::Kind::Unique;
  Fail(is_constraint ? kDuplicateKey : 2601,
       std::string("Violation of ") + (is_constraint ? "constraint '" : "unique index '") + index->name +
           "'. Cannot insert duplicate key in object '" + table_.name + "'. The duplicate key value is (" +
           Join(key, ", ") + ").");
}

void Writer::RunTriggers() {
  if (count_ > 0 && has_triggers_) {
    const QScopedValueRollback identity(session_.identity);
    const QScopedValueRollback options(session_.options);
    session_.options.row_limit = 0;
    const std::string& database = plan_.file->Name() == "#" ? session_.database : plan_.file->Name();
    const auto run = [&](std::size_t index) {
      const Trigger& trigger = *plan_.triggers[index];
      Outcome ignored;
      const bool single_row = count_ == 1 && trigger.single_row_batch;
      std::span<const std::string> names;
      // The row's values are kept by the writer from one trigger to the next, as the triggers run one
      // after another and each that writes has a writer of its own.
      std::vector<TypedValue>& values = row_values_;
      values.clear();
      if (single_row && !trigger.row_variables.empty()) {
        RowOfSet& row = written_row_;
        row.Point(*transition_.inserted, 0);
        const WritePlan::RowVariables& variables = plan_.trigger_rows[index];
        for (std::size_t i = 0; i < variables.positions.size(); ++i) {
          const int found = variables.positions[i];
          const int position = found >= 0 ? found : table_.Position(KeyOf(trigger.row_variables[i]));
          const Value* cell = row.Cell(position);
          values.push_back({cell ? *cell : Value(), table_.Columns()[position].type});
        }
        if (HasParent(trigger, values)) return;
        names = variables.names;
      }
      Interpreter(session_, std::make_shared<Frame>(Frame{database, {}, &transition_}))
          .Run(single_row ? *trigger.single_row_batch : trigger.batch, {names, values}, ignored);
    };
    for (std::size_t i = 0; i < plan_.triggers.size(); ++i) {
      if (plan_.triggers[i]->is_constraint) session_.Nested([&] { run(i); });
    }
    for (std::size_t i = 0; i < plan_.row_triggers.size(); ++i) {
      const RowTrigger* trigger = plan_.row_triggers[i];
      RunTrigger(trigger, [&] {
        RunRowTrigger(session_, database, *trigger, transition_, plan_.row_trigger_columns[i]);
      });
    }
    for (std::size_t i = 0; i < plan_.triggers.size(); ++i) {
      const Trigger* trigger = plan_.triggers[i].get();
      if (!trigger->is_constraint) RunTrigger(trigger, [&] { run(i); });
    }
  }
  if (!identity_.IsNull()) session_.identity = identity_;
}

// A key with a NULL in it refers to nothing, and one whose parent is found is kept: the foreign key's check
// of one row asks SQLite itself. Where the parent is not found, the check's batch raises the error.
bool Writer::HasParent(const Trigger& trigger, std::span<const TypedValue> key) {
  if (trigger.parent_probe.empty()) return false;
  Row& parameters = probe_key_;
  parameters.clear();
  for (const TypedValue& cell : key) {
    if (cell.value.IsNull()) return true;
    parameters.push_back(cell.value);
  }
  return plan_.file->Statement(trigger.parent_probe)->Run(parameters);
}

// A trigger that writes to its own table does not fire itself.
void Writer::RunTrigger(const void* trigger, Work body) {
  if (session_.running_trigger == trigger) return;
  const QScopedValueRollback running(session_.running_trigger, trigger);
  session_.row_count = count_;
  session_.Nested(body);
}

}  // namespace tsql
