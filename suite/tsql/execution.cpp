/*
 * Supplies one run of a statement with its values and steps its compiled SQLite queries. Simple
 * expressions are answered straight from the frame, and the rest come as cells of a query's row,
 * which Merge puts back in list order. While a query is stepped, a thread-local pointer names its
 * Execution, so that functions called by SQLite can find the run they belong to.
 */
#include "suite/tsql/execution.h"

#include <algorithm>

#include "platform/base/scope_exit.h"
#include "suite/tsql/builtins.h"
#include "suite/tsql/error.h"
#include "suite/tsql/session.h"

namespace tsql {
namespace {

// Set through QScopedValueRollback, so that a query run by a function inside another query gives
// the outer run back when it ends, also by an exception.
thread_local Execution* current = nullptr;

}  // namespace

bool Transition::Updated(int column) const {
  return operation == Operation::Insert || std::ranges::find(columns, column) != columns.end();
}

bool Transition::Holds(int column) const {
  // The binary search relies on `present` being sorted.
  return present.empty() || std::ranges::binary_search(present, column);
}

Execution& Execution::Current() {
  // Null here means that SQLite calls the function outside any run of ours.
  if (!current) Unsupported("this function in an index");
  return *current;
}

bool Execution::IsStepping() { return current != nullptr; }

bool Execution::IsCancelled() { return current && current->session.IsCancelled(); }

TypedValue Execution::SimpleValue(const Expr& expr) const {
  if (expr.kind == Expr::Kind::Constant) return expr.constant;
  if (expr.kind != Expr::Kind::Negate) return Input(expr.input);
  // Recursion resolves a minus before another minus, so the operand may be negated itself.
  TypedValue number = SimpleValue(*expr.operands[0]);
  if (number.value.HasBytes() || number.type.IsDate()) {
    Fail(8117, "Operand data type " + number.type.Name() + " is invalid for minus operator.");
  }
  number.value.integer = -number.value.integer;
  // Subtracting from 0 keeps a zero positive, where negating 0.0 would give -0.0.
  number.value.real = 0 - number.value.real;
  return number;
}

Row Execution::BuiltinsRow() {
  const QScopedValueRollback running(current, this);
  Row row;
  row.reserve(plan->builtins_row.size());
  for (const int builtin : plan->builtins_row) row.push_back(Builtins()[builtin].run({}));
  return row;
}

std::vector<TypedValue> Execution::Evaluate(const ExprList& list, const QueryPlan& query) {
  Row computed;
  // Only the first row is read. The temporary query is gone at the end of this line, which resets
  // the statement for its next run.
  if (query.statement) RunningQuery(*this, query).Next(computed);
  return Merge(list, query, computed, 0);
}

std::vector<TypedValue> Execution::TakeValues(const ExprList& list, const QueryPlan& query) {
  Row computed;
  if (query.statement) RunningQuery(*this, query).Next(computed);
  std::vector<TypedValue> values;
  values.reserve(list.size());
  int first = 0;
  for (const ExprPtr& expr : list) {
    if (expr->kind == Expr::Kind::Slot) {
      // Leaves the slot's value moved from, so nothing may read this slot again in the run.
      // Variables are copied by SimpleValue instead.
      values.push_back(std::move(frame->values[inputs[expr->input]]));
    } else if (expr->IsSimple()) {
      values.push_back(SimpleValue(*expr));
    } else {
      values.push_back({std::move(computed[first]), query.types[first]});
      ++first;
    }
  }
  return values;
}

// The computed cells are packed without gaps for simple expressions. For (@a, @b + 1, 5, @c * 2)
// and first = 1, the second value takes computed[1] and the fourth computed[2], each with the type
// at the same index. The cells are moved out of `computed`.
std::vector<TypedValue> Execution::Merge(const ExprList& list, const QueryPlan& query, Row& computed,
                                         int first) const {
  std::vector<TypedValue> values;
  values.reserve(list.size());
  for (const ExprPtr& expr : list) {
    if (expr->IsSimple()) {
      values.push_back(SimpleValue(*expr));
    } else {
      values.push_back({std::move(computed[first]), query.types[first]});
      ++first;
    }
  }
  return values;
}

RunningQuery::RunningQuery(Execution& execution, const QueryPlan& query, std::span<const Value> outer_values)
    : execution_(execution), statement_(query.statement) {
  // A function that the query calls may run the same query.
  if (statement_->IsRunning()) statement_ = std::make_shared<Prepared>(*statement_);
  // The texts are lent. The frame's values outlast the query and do not change while it runs: a statement
  // first reads to its end the one query that may be left running (a client's cursor), and its frame is
  // kept with it; each run binds all the inputs again.
  for (const int input : query.inputs) statement_->Bind(input + 1, execution.Input(input).value, true);
  // Outer values follow all the inputs of the statement, not just those this query uses: with 3
  // inputs, of which the query reads 0 and 2, parameters 1 and 3 are bound and the outer values
  // start at 4.
  int parameter = int(execution.inputs.size());
  for (const Value& value : outer_values) statement_->Bind(++parameter, value, true);
}

RunningQuery::~RunningQuery() {
  if (statement_) statement_->Reset();
}

bool RunningQuery::Next(Row& row) {
  if (!statement_) return false;
  const QScopedValueRollback stepping(current, &execution_);
  if (!statement_->Step()) {
    // Letting go of the statement makes further calls answer false and leaves the destructor
    // nothing to do. `row` is not touched, so the caller still has the last row.
    std::exchange(statement_, nullptr)->Reset();
    return false;
  }
  statement_->Read(row);
  return true;
}

std::shared_ptr<RowSet> RunningQuery::Rest() {
  auto rows = std::make_shared<RowSet>();
  for (Row row; Next(row);) rows->Add(row);
  return rows;
}

}  // namespace tsql
