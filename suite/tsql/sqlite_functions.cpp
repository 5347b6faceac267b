#include <sqlite3.h>

#include <charconv>
#include <cmath>

#include "suite/tsql/builtins.h"
#include "suite/tsql/collation.h"
#include "suite/tsql/decimal.h"
#include "suite/tsql/error.h"
#include "suite/tsql/execution.h"
#include "suite/tsql/routine_call.h"
#include "suite/tsql/sqlite_extensions.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

struct Arguments {
  int Int(int i) const { return sqlite3_value_int(values[i]); }
  double Real(int i) const { return sqlite3_value_double(values[i]); }

  std::string_view Text(int i) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[i]));
    return {text, std::size_t(sqlite3_value_bytes(values[i]))};
  }

  Value At(int i) const {
    Value value;
    ReadValue(values[i], value);
    return value;
  }

  Row From(int first) const {
    Row row(count - first);
    for (int i = first; i < count; ++i) ReadValue(values[i], row[i - first]);
    return row;
  }

  bool AnyNull() const {
    for (int i = 0; i < count; ++i) {
      if (sqlite3_value_type(values[i]) == SQLITE_NULL) return true;
    }
    return false;
  }

  int count;
  sqlite3_value** values;
};

void Guarded(sqlite3_context* context, auto work) {
  try {
    work();
  } catch (...) {
    KeepCallbackError();
    sqlite3_result_error_code(context, SQLITE_ERROR);
  }
}

template <Value (*function)(Arguments), bool takes_null = false>
void Callback(sqlite3_context* context, int count, sqlite3_value** values) {
  const Arguments arguments{count, values};
  if (takes_null || !arguments.AnyNull()) Guarded(context, [&] { SetResult(context, function(arguments)); });
}

// (value, from, to, overflow, style)
Value Cast(Arguments a) {
  return Convert(a.At(0), Type::FromCode(a.Int(1)), Type::FromCode(a.Int(2)), Overflow(a.Int(3)), a.Int(4));
}

// (value, its type, the column's type, whether the column takes NULL, table, column): what an UPDATE that
// SQLite runs stores, converted and checked as the writer converts and checks the values of a row. A value
// that cannot be stored is noted, and the statement goes on: the writer raises such an error only when it
// has computed the values of all rows.
Value Store(Arguments a) {
  if (Execution::IsCancelled()) FailCancelled();
  try {
    Value stored;
    try {
      stored = Convert(a.At(0), Type::FromCode(a.Int(1)), Type::FromCode(a.Int(2)), Overflow::Refuse);
    } catch (EDriverError& error) {
      error.SetMessage(error.Message() + ToQString(" Table '" + std::string(a.Text(4)) + "', column '" +
                                                   std::string(a.Text(5)) + "'."));
      throw;
    }
    if (stored.IsNull() && a.Int(3) == 0) {
      Fail(515, "Cannot insert the value NULL into column '" + std::string(a.Text(5)) + "', table '" +
                    std::string(a.Text(4)) + "'; column does not allow nulls.");
    }
    return stored;
  } catch (const EDriverError&) {
    std::exception_ptr& refused = Execution::Current().refused_store;
    if (!refused) refused = std::current_exception();
    return Value();
  }
}

// Notes in the session's transaction how a change that SQLite makes to a row is undone, with `a` the
// statement's parameters, as the writer notes it for a row that it writes by its id. A cancel stops the
// statement here, at a row, as it stops the writer.
Value NoteUndo(Arguments a, const std::shared_ptr<Prepared> WritePlan::* undo) {
  const Execution& execution = Execution::Current();
  if (execution.session.IsCancelled()) FailCancelled();
  Transaction& transaction = execution.session.transaction;
  if (transaction.NeedsUndo()) {
    thread_local Row values;
    values.resize(a.count);
    for (int i = 0; i < a.count; ++i) ReadValue(a.values[i], values[i]);
    const WritePlan& plan = *execution.plan->write;
    transaction.NoteUndo(*plan.file, plan.*undo, values);
  }
  return Value::Integer(1);
}

// (the old values of the columns that an UPDATE run by SQLite sets, the row id): true.
Value NoteChange(Arguments a) { return NoteUndo(a, &WritePlan::update); }

// (every column of a row that a DELETE run by SQLite removes, the row id): true.
Value NoteRemoval(Arguments a) {
  std::int64_t& highest = Execution::Current().highest_removed;
  highest = std::max(highest, std::int64_t(sqlite3_value_int64(a.values[a.count - 1])));
  return NoteUndo(a, &WritePlan::restore);
}

// SQLite's own reading of a number is not always the nearest double.
Value ExactReal(Arguments a) {
  double number = 0;
  std::from_chars(a.Text(0).data(), a.Text(0).data() + a.Text(0).size(), number);
  return Value::Real(number);
}

// (scale, terms...)
Value Add(Arguments a) {
  DecimalSum sum;
  const int scale = a.Int(0);
  for (int i = 1; i < a.count; ++i) sum.Add(a.Real(i), scale);
  return Value::Real(sum.Total(scale));
}

// (scale, left, right)
Value Multiply(Arguments a) { return Value::Real(RoundToScale(a.Real(1) * a.Real(2), a.Int(0))); }

// (type of the result, left, right)
template <bool remainder>
Value Divide(Arguments a) {
  const Type type = Type::FromCode(a.Int(0));
  if (a.Real(2) == 0) FailDivisionByZero();
  if (type.IsInteger()) {
    const __int128 left = sqlite3_value_int64(a.values[1]), right = sqlite3_value_int64(a.values[2]);
    return Value::Integer(std::int64_t(remainder ? left % right : left / right));
  }
  const double quotient = a.Real(1) / a.Real(2);
  if (remainder)
    return Value::Real(RoundToScale(a.Real(1) - TruncateToScale(quotient, 0) * a.Real(2), type.scale));
  return Value::Real(type.kind == SqlType::Float ? quotient : TruncateToScale(quotient, type.scale));
}

// (text, pattern, escape or '')
Value IsLike(Arguments a) {
  const std::string_view escape = a.Text(2);
  const char* at = escape.data();
  return Value::Integer(
      Like(a.Text(0), a.Text(1), escape.empty() ? 0 : NextCharacter(at, at + escape.size())));
}

// (pattern, escape or '')
Value Prefix(Arguments a) {
  const std::string_view prefix = LikePrefix(a.Text(0));
  return Value::Text(a.Text(1).empty() ? prefix : prefix.substr(0, prefix.find(a.Text(1))));
}

// (index, arguments...)
Value CallBuiltin(Arguments a) {
  const Builtin& builtin = Builtins()[a.Int(0)];
  return builtin.takes_null || !a.AnyNull() ? builtin.run(a.From(1)) : Value();
}

// (index, database, arguments...)
Value CallRoutine(Arguments a) {
  Execution& execution = Execution::Current();
  RoutineCall call(execution.session, std::string(a.Text(1)), *execution.plan->functions[a.Int(0)]);
  call.Pass(a.From(2));
  return call.RunScalar();
}

Value Pack(Arguments a) {
  RowSet packed;
  packed.Add(a.From(0));
  return {Value::Kind::Blob, 0, 0, packed.Bytes()};
}

// SQLite hands out zeroed memory aligned to 8 bytes only.
struct SumState {
  char sum[sizeof(DecimalSum)];
  std::int64_t count;
};

int ScaleOf(sqlite3_context* context) { return *static_cast<const int*>(sqlite3_user_data(context)); }

template <int sign>
void SumStep(sqlite3_context* context, int, sqlite3_value** values) {
  if (sqlite3_value_type(values[0]) == SQLITE_NULL) return;
  auto* state = static_cast<SumState*>(sqlite3_aggregate_context(context, sizeof(SumState)));
  if (!state) return sqlite3_result_error_nomem(context);
  auto sum = std::bit_cast<DecimalSum>(state->sum);
  sum.Add(sign * sqlite3_value_double(values[0]), ScaleOf(context));
  std::memcpy(state->sum, &sum, sizeof sum);
  state->count += sign;
}

void SumResult(sqlite3_context* context) {
  const auto* state = static_cast<SumState*>(sqlite3_aggregate_context(context, 0));
  if (state && state->count > 0)
    sqlite3_result_double(context, std::bit_cast<DecimalSum>(state->sum).Total(ScaleOf(context)));
}

// The aggregate tsql_one gives the value of a subquery that may have only one row.
void OneStep(sqlite3_context* context, int, sqlite3_value** values) {
  auto** kept = static_cast<sqlite3_value**>(sqlite3_aggregate_context(context, sizeof(sqlite3_value*)));
  if (!kept) return sqlite3_result_error_nomem(context);
  Guarded(context, [&] {
    if (*kept) Fail(512, "Subquery returned more than 1 value.");
    *kept = sqlite3_value_dup(values[0]);
  });
}

void OneResult(sqlite3_context* context) {
  auto** kept = static_cast<sqlite3_value**>(sqlite3_aggregate_context(context, 0));
  if (!kept || !*kept) return;
  sqlite3_result_value(context, *kept);
  sqlite3_value_free(*kept);
}

int Collate(void*, int left_size, const void* left, int right_size, const void* right) {
  return CompareText({static_cast<const char*>(left), std::size_t(left_size)},
                     {static_cast<const char*>(right), std::size_t(right_size)});
}

}  // namespace

void AddFunctions(sqlite3* database) {
  // "Deterministic" lets SQLite call a function with constant arguments once for each run of a statement.
  constexpr int kSteady = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  const auto add = [&](const char* name, auto callback, int flags = kSteady) {
    sqlite3_create_function(database, name, -1, flags, nullptr, callback, nullptr, nullptr);
  };
  sqlite3_create_collation(database, "TR", SQLITE_UTF8, nullptr, Collate);
  add("tsql_cast", Callback<Cast>);
  // Not deterministic: SQLite would store a constant once for the statement, before it has found a row.
  add("tsql_store", Callback<Store, true>, SQLITE_UTF8);
  add("tsql_note_change", Callback<NoteChange, true>, SQLITE_UTF8);
  add("tsql_note_removal", Callback<NoteRemoval, true>, SQLITE_UTF8);
  add("tsql_real", Callback<ExactReal>);
  add("tsql_add", Callback<Add>);
  add("tsql_multiply", Callback<Multiply>);
  add("tsql_divide", Callback<Divide<false>>);
  add("tsql_remainder", Callback<Divide<true>>);
  add("tsql_like", Callback<IsLike>);
  add("tsql_prefix", Callback<Prefix>);
  add("tsql_builtin", Callback<CallBuiltin, true>);
  add("tsql_volatile", Callback<CallBuiltin, true>, SQLITE_UTF8);
  add("tsql_call", Callback<CallRoutine, true>);
  add("tsql_pack", Callback<Pack, true>);
  // Not deterministic: it runs once for each row.
  add("tsql_cells", PackCells, SQLITE_UTF8);
  sqlite3_create_function(database, "tsql_one", 1, SQLITE_UTF8, nullptr, nullptr, OneStep, OneResult);

  static int scales[kFinestSum + 1] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (int& scale : scales) {
    sqlite3_create_window_function(database, ("tsql_sum" + std::to_string(scale)).c_str(), 1, SQLITE_UTF8,
                                   &scale, SumStep<1>, SumResult, SumResult, SumStep<-1>, nullptr);
  }
}

}  // namespace tsql
