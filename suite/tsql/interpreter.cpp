/*
 * Runs a parsed batch against a session, one statement after another. Run first appends the
 * batch's variables to the frame behind its literal slots, then Perform dispatches on the kind of
 * each statement and recurses into blocks, branches and repetitions. Statements that need SQLite
 * get a plan from Start, which reuses a cached one while its pinned values and the schema still
 * match. Row counts and options go to the session, and rows and change counts to the caller's
 * Outcome. Check walks the same tree and compiles the plans without stepping them.
 */
#include <QScopedValueRollback>

#include "suite/tsql/interpreter.h"

#include "suite/tsql/binder.h"
#include "suite/tsql/error.h"
#include "suite/tsql/routine_call.h"
#include "suite/tsql/schema_editor.h"
#include "suite/tsql/utf8.h"
#include "suite/tsql/writer.h"

namespace tsql {
namespace {

using Kind = Statement::Kind;

constexpr int kLowestErrorSeverity = 11;

std::string TextOf(const TypedValue& value) { return Convert(value, kText, Overflow::Keep).bytes; }

std::int64_t IntegerOf(const TypedValue& value) {
  return Convert(value, {SqlType::BigInt}, Overflow::Keep).AsInteger();
}

// Fills the %s and %d of a RAISERROR text.
std::string Formatted(std::string text, std::span<const TypedValue> arguments) {
  // An argument's text is skipped once inserted, so a % inside it is not taken for a placeholder.
  // "Row %d: 5%%" with 7 becomes "Row 7: 5%"; a placeholder with no argument left stays as it is.
  for (std::size_t at = 0; (at = text.find('%', at)) != text.npos && at + 1 < text.size();) {
    std::string replacement = "%";
    if (std::string_view("sdi").find(text[at + 1]) != text.npos && !arguments.empty()) {
      replacement = TextOf(arguments[0]);
      arguments = arguments.subspan(1);
    } else if (text[at + 1] != '%') {
      ++at;
      continue;
    }
    text.replace(at, 2, replacement);
    at += replacement.size();
  }
  return text;
}

bool AssignsVariables(const Query& query) {
  // The first item decides for the whole SELECT.
  return !query.selects[0].items.empty() && query.selects[0].items[0].variable >= 0;
}

}  // namespace

void Interpreter::Run(const Batch& batch, Variables variables, Outcome& outcome) {
  outcome_ = &outcome;
  // Must be taken before Declare appends the variables, as it marks where the slots end.
  slot_count_ = int(frame_->values.size());
  Declare(batch, variables);
  try {
    Perform(batch.body);
  } catch (const EDriverError&) {
    // Once RAISERROR has recorded an error, a later driver error still ends the batch, but the
    // recorded one is what the caller gets.
    if (!raised_) throw;
  }
  if (raised_) throw *raised_;
}

void Interpreter::Check(const Batch& batch) {
  slot_count_ = int(frame_->values.size());
  // No values are passed in, so a variable that the batch does not declare itself fails with error
  // 137.
  Declare(batch, {});
  CheckStatement(batch.body);
}

void Interpreter::Declare(const Batch& batch, Variables variables) {
  frame_->values.reserve(frame_->values.size() + batch.variables.size());
  // A routine's statement mostly names its parameters in their order, so the search goes on from the last
  // one found.
  const std::size_t count = variables.names.size();
  // The search is circular: with 3 names and next = 1 it tries 1, 2 and 0. With no names it stops
  // before the modulo, so there is no division by zero.
  std::size_t next = 0;
  for (const Variable& variable : batch.variables) {
    if (variable.declared) {
      // A declared variable starts with a default-made value and its resolved type, which later
      // assignments convert to.
      frame_->values.push_back({{}, ResolveType(session_, frame_->database, variable.type)});
      continue;
    }
    std::size_t tried = 0;
    for (; tried < count && variables.names[next] != variable.name; ++tried) next = (next + 1) % count;
    if (tried == count) Fail(137, "Must declare the scalar variable \"" + variable.name + "\".");
    frame_->values.push_back(variables.values[next]);
    next = (next + 1) % count;
  }
}

void Interpreter::Perform(const Statement& statement) {
  if (statement.repeats) {
    // Shifts add up when a repetition lies within another, and the old one comes back even if the
    // statement throws.
    const QScopedValueRollback shifted(slot_shift_, slot_shift_ + statement.slot_shift);
    return Perform(*statement.repeats);
  }
  if (statement.kind == Kind::Block) {
    for (const Statement& child : statement.children) {
      // After a RETURN the remaining statements are passed over at every level of nesting.
      if (!returned_) Perform(child);
    }
    return;
  }
  // Handled before the NOEXEC test below, or SET NOEXEC OFF could never take effect.
  if (statement.kind == Kind::SetOption) return SetOption(statement);
  if (session_.IsCancelled()) FailCancelled();
  // A client's cursor may still have its query running; it is dealt with before this statement can
  // change what that query reads.
  session_.ParkCursor();
  if (session_.options.no_exec) return CheckStatement(statement);
  switch (statement.kind) {
    case Kind::Select:
      return AssignsVariables(*statement.query) ? SelectIntoVariables(statement) : Select(statement);
    case Kind::Write:
      return Write(statement);
    case Kind::Define:
      return SchemaEditor(session_, frame_->database, false).Apply(*statement.definition);
    case Kind::Assign:
      return Assign(statement.variable, Values(statement)[0]);
    case Kind::If: {
      // Any value but 0 picks the first child; 0 picks the second, which is there only with an
      // ELSE.
      const std::size_t branch = Values(statement)[0].value.AsInteger() ? 0 : 1;
      if (branch < statement.children.size()) Perform(statement.children[branch]);
      return;
    }
    case Kind::Execute:
      return Execute(statement);
    case Kind::RaiseError:
      return RaiseError(statement);
    case Kind::Throw: {
      const std::vector<TypedValue> values = Values(statement);
      // The number decides the SQLSTATE too: 50001 is not in the table of states and so gives
      // "42000".
      Fail(int(IntegerOf(values[0])), TextOf(values[1]));
    }
    case Kind::BeginTransaction:
      return session_.transaction.Begin();
    case Kind::Commit:
      return session_.transaction.Commit();
    case Kind::Rollback:
      return session_.transaction.Rollback();
    case Kind::Return:
      returned_ = true;
      return;
    // Both have returned above and are listed only to complete the switch.
    case Kind::Block:
    case Kind::SetOption:
      return;
  }
}

// Also serves statements under NOEXEC. Unlike Perform it visits both branches of an IF and goes on
// past a RETURN.
void Interpreter::CheckStatement(const Statement& statement) {
  if (statement.repeats) {
    const QScopedValueRollback shifted(slot_shift_, slot_shift_ + statement.slot_shift);
    return CheckStatement(*statement.repeats);
  }
  if (statement.kind == Kind::Execute) CheckCall(statement);
  if (statement.query || statement.write || !statement.values.empty()) {
    const auto plan = Binder::Compile(session_, statement, *frame_, InputsOf(statement));
    for (const QueryPlan& query : plan->queries) {
      // Compiling makes SQLite report what it refuses in the query, without reading a row.
      if (query.statement) query.statement->Compile();
    }
  }
  for (const Statement& child : statement.children) CheckStatement(child);
}

void Interpreter::CheckCall(const Statement& statement) {
  const Routine* routine = session_.GetServer().FindRoutine(statement.name.name);
  if (!routine || routine->kind != Routine::Kind::Procedure) {
    Fail(2812, "Could not find stored procedure '" + statement.name.name + "'.");
  }
  const auto upper = [](std::string name) {
    // Names match with or without the @ and in either case: "id" and "@Id" both become "@ID".
    if (!name.starts_with('@')) name.insert(0, "@");
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
  };
  const std::vector<Parameter>& parameters = routine->GetSignature().parameters;
  if (statement.arguments.size() > parameters.size())
    Fail(8144, "Procedure " + routine->name + " has too many arguments specified.");
  // Marks the parameters that got a value. For parameters @a and @b, a call with only @b = 1 marks
  // position 1, so @a must be optional or error 201 follows.
  std::vector<char> given(parameters.size());
  for (std::size_t i = 0; i < statement.arguments.size(); ++i) {
    const Argument& argument = statement.arguments[i];
    std::size_t position = i;
    if (!argument.name.empty()) {
      const auto named = std::ranges::find(parameters, upper(argument.name),
                                           [&](const Parameter& parameter) { return upper(parameter.name); });
      if (named == parameters.end())
        Fail(8145, argument.name + " is not a parameter for procedure " + routine->name + ".");
      position = std::size_t(named - parameters.begin());
    }
    // An argument of DEFAULT does not count as given, so its parameter needs a default of its own.
    if (!argument.is_default) given[position] = true;
  }
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (!given[i] && !parameters[i].optional)
      Fail(201, "Procedure '" + routine->name + "' expects parameter '" + parameters[i].name +
                    "', which was not supplied.");
  }
}

bool Interpreter::IsCurrent(const Plan& plan) {
  for (const Plan::Dependency& dependency : plan.dependencies) {
    // The catalog is refreshed before its generation is read, so that the comparison is not made
    // against an outdated one.
    session_.Refresh(dependency.file, dependency.home);
    if (dependency.file->GetCatalog().Generation() != dependency.generation) return false;
  }
  return true;
}

Execution Interpreter::Start(const Statement& statement) {
  PlanCache& cache = session_.PlansFor(*frame_, statement.uses_temp_table);
  std::vector<int> inputs = InputsOf(statement);
  const auto fits = [&](const Plan& plan) {
    // A pin holds a position in the statement's inputs, not in the frame, so a repetition tests
    // its own slots against the same plan.
    for (const Pin& pin : plan.pins) {
      if (!pin.Holds(frame_->values[inputs[pin.input]])) return false;
    }
    return IsCurrent(plan);
  };
  // Goes round again only when the schema changed during the wait for a lock. The plan then fails
  // IsCurrent within `fits`, and the next pass looks for another or compiles one.
  while (true) {
    std::shared_ptr<const Plan> plan = cache.Find(*statement.shape, fits);
    if (!plan) {
      plan = Binder::Compile(session_, statement, *frame_, inputs);
      cache.Add(*statement.shape, plan);
    }
    // Outside a transaction no lock is taken here, and the plan found is used at once.
    const bool locks = !plan->locks.empty() && session_.transaction.IsActive();
    if (locks) {
      for (const auto& file : plan->locks) session_.Lock(file);
    }
    // The schema may have changed while this session waited for the lock.
    if (!locks || IsCurrent(*plan)) return {session_, std::move(plan), frame_, std::move(inputs)};
  }
}

std::vector<int> Interpreter::InputsOf(const Statement& statement) const {
  std::vector<int> inputs = statement.inputs;
  if (slot_shift_ != 0) {
    for (int& input : inputs) {
      // Slots move with the repetition, variables do not. With 6 slots and a shift of 3, input 1
      // becomes 4, while input 6, the first variable, stays 6.
      if (input < slot_count_) input += slot_shift_;
    }
  }
  return inputs;
}

std::vector<TypedValue> Interpreter::Values(const Statement& statement) {
  // Simple values need no plan. The empty QueryPlan has no statement, so Evaluate runs no query,
  // and the null plan is never looked at.
  if (std::ranges::all_of(statement.values, &Expr::IsSimple)) {
    return Execution{session_, nullptr, frame_, InputsOf(statement)}.Evaluate(statement.values, {});
  }
  Execution execution = Start(statement);
  return execution.Evaluate(statement.values, execution.plan->queries[0]);
}

void Interpreter::Assign(int variable, const TypedValue& value) {
  TypedValue& target = frame_->values[variable];
  // Only the value is replaced; the variable keeps the type it was declared with.
  target.value = Convert(value, target.type, Overflow::Cut);
}

void Interpreter::Select(const Statement& statement) {
  Execution execution = Start(statement);
  std::unique_ptr<Cursor> cursor;
  // A SELECT of nothing but builtins has its single row made without SQLite.
  if (execution.plan->builtins_row.empty()) {
    cursor = std::make_unique<Cursor>(std::move(execution), session_.options.row_limit);
  } else {
    RowSet rows;
    rows.Add(execution.BuiltinsRow());
    cursor = std::make_unique<Cursor>(execution.plan->columns, std::move(rows));
  }
  // The outcome takes one set of rows, the first. Others, and those nobody wants, are still read
  // to the end, so that the row count is right and errors in later rows appear.
  if (!outcome_->wants_rows || outcome_->rows) {
    for (session_.row_count = 0; cursor->Next();) ++session_.row_count;
    return;
  }
  // Inside a routine or a running query the rows are completed at once, since the surrounding
  // statement goes on. Only a client's own SELECT may stay live and be read step by step.
  if (session_.IsNested() || Execution::IsStepping()) {
    session_.row_count = std::int64_t(cursor->Complete());
  } else {
    cursor->StayLive(session_.GetWorkspace());
  }
  outcome_->rows = std::move(cursor);
}

void Interpreter::SelectIntoVariables(const Statement& statement) {
  Execution execution = Start(statement);
  const QueryPlan& plan = execution.plan->queries[0];
  RunningQuery query(execution, plan);
  Row row;
  std::int64_t count = 0;
  while (query.Next(row)) {
    // A SELECT that builds on its own variable is fine with one row. A second row would need the
    // value from the first, but variables are assigned only after the last row.
    if (++count > 1 && execution.plan->accumulates)
      Unsupported("building up a variable over the rows of a SELECT");
  }
  session_.row_count = count;
  const std::vector<SelectItem>& items = statement.query->selects[0].items;
  // `row` still holds the last row read, so rows 1, 2, 3 leave 3 in the variable. Without rows it
  // is empty and the variables keep their values. The query has ended by now, so the frame values
  // that were lent to it may change.
  for (std::size_t i = 0; i < row.size(); ++i) Assign(items[i].variable, {row[i], plan.types[i]});
}

void Interpreter::Write(const Statement& statement) {
  std::int64_t count = 0;
  // Start runs inside the statement's transaction scope, so a failure while planning or locking is
  // handled there like one while writing. Both counts stay as they were if this throws.
  session_.transaction.Statement([&] {
    Execution execution = Start(statement);
    count = Writer(execution, *statement.write).Run();
  });
  session_.row_count = count;
  outcome_->changed += count;
}

void Interpreter::Execute(const Statement& statement) {
  const Routine* routine = session_.GetServer().FindRoutine(statement.name.name);
  if (!routine || routine->kind != Routine::Kind::Procedure) {
    Fail(2812, "Could not find stored procedure '" + statement.name.name + "'.");
  }
  // The procedure runs in the database that the call names, or else in that of the batch.
  RoutineCall call(session_, statement.name.database.empty() ? frame_->database : statement.name.database,
                   *routine);
  // Which parameter each argument went to is asked only for those that give back a value.
  const bool has_outputs = std::ranges::any_of(
      statement.arguments, [](const Argument& argument) { return argument.output_variable >= 0; });
  std::vector<int> parameters;
  std::vector<int>* const positions = has_outputs ? &parameters : nullptr;
  if (std::ranges::all_of(statement.values, &Expr::IsSimple)) {
    // Each argument is converted from where it stands, without a list of copies of them on the way. A slot
    // holds the value of one literal or parameter of the batch, which only this run of this statement reads:
    // its text is taken.
    // A repetition of the statement reads its own slots.
    std::vector<int> shifted;
    // `shifted` stays in scope for the whole branch because `source` only refers to it. Without a
    // shift, the statement's own inputs are used uncopied.
    if (slot_shift_ != 0) shifted = InputsOf(statement);
    struct Source {
      const Interpreter& interpreter;
      const Statement& statement;
      std::span<const int> inputs;
      TypedValue copy;
    } source{*this, statement, slot_shift_ != 0 ? shifted : statement.inputs, {}};
    const auto value_at = [](void* from, int i, bool& movable) -> TypedValue& {
      auto& [interpreter, statement, inputs, copy] = *static_cast<Source*>(from);
      const Expr& expr = *statement.values[i];
      // Constants and negated values share the one `copy`, which the next call overwrites, so each
      // argument must be used before the next is asked for.
      if (expr.kind == Expr::Kind::Constant) return copy = expr.constant;
      if (expr.kind == Expr::Kind::Negate) {
        return copy =
                   Execution{
                       interpreter.session_, nullptr, interpreter.frame_, {inputs.begin(), inputs.end()}}
                       .SimpleValue(expr);
      }
      // Variables are not movable, as later statements may read them again.
      movable = expr.kind == Expr::Kind::Slot;
      return interpreter.frame_->values[inputs[expr.input]];
    };
    call.Pass(statement.values.size(), statement.arguments, &source, value_at, positions);
  } else {
    call.Pass(Values(statement), statement.arguments, positions);
  }
  call.RunProcedure(*outcome_);
  // Empty unless an argument gives back a value. Outputs are stored after the procedure has ended,
  // so one that throws leaves the caller's variables alone.
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const int variable = statement.arguments[i].output_variable;
    if (variable >= 0) Assign(variable, call.Output(parameters[i]));
  }
  // The return status is 0 for a procedure that ends without an exception. It is assigned last and
  // so wins over an output to the same variable.
  if (statement.variable >= 0) Assign(statement.variable, {Value::Integer(0), kInt});
}

void Interpreter::SetOption(const Statement& statement) {
  const std::string& option = statement.option;
  const Value value = Values(statement)[0].value;
  const std::int64_t number = value.AsInteger();
  SessionOptions& options = session_.options;
  if (option == "LOCK_TIMEOUT") {
    options.lock_timeout = number;
  } else if (option == "ROWCOUNT") {
    options.row_limit = number;
  } else if (option == "DATEFIRST" && number >= 1 && number <= 7) {
    // Rows that a live cursor has not computed yet would otherwise use the new first weekday.
    session_.ParkCursor();
    options.first_weekday = int(number);
  } else if (option == "NOEXEC") {
    options.no_exec = number != 0;
  } else if (option == "IDENTITY_INSERT") {
    const auto table = Binder::Describe(session_, statement.name, frame_->database);
    if (table->Identity() < 0)
      Fail(8106, "Table '" + statement.name.name + "' does not have the identity property.");
    // Holds the table that the identity column is stored in, which need not be the name given.
    // There is room for one table; OFF empties it.
    options.identity_insert = number != 0 ? table->Columns()[table->Identity()].base_table : "";
  } else {
    static const std::set<std::string> kAlwaysOn = {"ANSI_NULLS",        "ANSI_WARNINGS",
                                                    "ANSI_PADDING",      "ARITHABORT",
                                                    "QUOTED_IDENTIFIER", "CONCAT_NULL_YIELDS_NULL"};
    // Settings that match how the engine works are accepted without effect: ANSI_NULLS ON passes,
    // while ANSI_NULLS OFF is refused rather than ignored.
    const bool changes_nothing = option == "NOCOUNT" || (kAlwaysOn.contains(option) && number != 0) ||
                                 (option == "DATEFORMAT" && KeyOf(value.bytes) == "MDY");
    if (!changes_nothing) Unsupported("this SET " + option);
  }
}

void Interpreter::RaiseError(const Statement& statement) {
  const std::vector<TypedValue> values = Values(statement);
  // The first error is kept, and severities up to 10 are dropped, being messages and not errors.
  if (raised_ || IntegerOf(values[1]) < kLowestErrorSeverity) return;
  // The values are text, severity, one more that is not read, then the arguments: RAISERROR('Row
  // %d', 16, 1, 7) gives "Row 7".
  const std::string text = Formatted(TextOf(values[0]), std::span(values).subspan(3));
  raised_ = EDriverError::SqlServer("42000", kRaisedError, ToQString(text));
}

}  // namespace tsql
