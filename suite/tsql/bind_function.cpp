/*
 * Binds function calls to SQLite text. Function tries aggregates, window functions, the null
 * functions and built-ins in that order, and last the server's own routines, which the plan lists
 * and the SQL calls by index. Aggregates and window functions read and set the scope's grouping
 * state, so they are accepted only where the query has reached that stage. Arguments are bound
 * through Scalar and converted to what the function expects before the call is written.
 */
#include "platform/base/scope_exit.h"
#include "suite/tsql/binder.h"
#include "suite/tsql/builtins.h"
#include "suite/tsql/calendar.h"
#include "suite/tsql/error.h"
#include "suite/tsql/session.h"
#include "suite/tsql/sqlite_extensions.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

// Caps COALESCE and the built-ins whose last parameter repeats.
constexpr std::size_t kMostArguments = 120;

void RequireArguments(const Expr& call, std::size_t least, std::size_t most) {
  if (call.operands.size() < least || call.operands.size() > most) {
    Fail(174, "The function " + call.name + " was given the wrong number of arguments.");
  }
}

// A decimal sum gets the most digits and keeps its scale: Decimal(10, 2) sums as Decimal(38, 2).
// Integers smaller than int sum as int, which relies on the order of SqlType.
Type SumType(Type argument, const std::string& function) {
  if (!argument.IsNumber() || argument.kind == SqlType::Bit) {
    Fail(8117, "Operand data type " + argument.Name() + " is invalid for the " + function + " operator.");
  }
  if (argument.kind == SqlType::Decimal) return {SqlType::Decimal, kMostDigits, argument.scale};
  return {std::max(argument.kind, SqlType::Int)};
}

// An Unknown result in the table means the type of the first argument, with small integers raised
// to int. A text result of size 0 takes the first argument's length, and a memo stays a memo.
Type ResultType(const Builtin& builtin, Type first) {
  if (builtin.result.kind == SqlType::Unknown)
    return first.IsInteger() ? Type{std::max(first.kind, SqlType::Int)} : first;
  if (builtin.result.kind != SqlType::VarChar) return builtin.result;
  if (first.kind == SqlType::Memo) return first;
  return builtin.result.size == 0 ? Type{SqlType::VarChar, first.size} : builtin.result;
}

}  // namespace

Bound Binder::Function(const Expr& call) {
  if (call.qualifier.empty()) {
    // Aggregate comes before WindowFunction, so SUM with a window is handled there and the second
    // sees only what is left. A qualified name skips all of these and can mean only a routine.
    if (auto aggregate = Aggregate(call)) return *aggregate;
    if (auto windowed = WindowFunction(call)) return *windowed;
    if (auto choice = NullFunction(call)) return *choice;
    if (const int index = FindBuiltin(call.name); index >= 0) return BuiltinCall(index, call);
  }
  const Routine* routine = FindRoutine(call.name, false);
  if (!routine) Fail(195, "'" + call.name + "' is not a function that the embedded engine knows.");
  std::vector<std::string> arguments = RoutineArguments(*routine, call.operands);
  // A routine used twice is listed once. Its position is written into the SQL, so entries must not
  // move afterwards.
  const auto index = std::ranges::find(plan_->functions, routine) - plan_->functions.begin();
  if (index == std::ssize(plan_->functions)) plan_->functions.push_back(routine);
  arguments.insert(arguments.begin(), {std::to_string(index), Quoted(database_, '\'')});
  const Column& result = routine->GetSignature().columns[0];
  return {"tsql_call(" + Join(arguments, ",") + ")", Resolve({result.type, result.alias_type})};
}

// The functions that evaluate only some of their arguments.
std::optional<Bound> Binder::NullFunction(const Expr& call) {
  if (call.name == "IIF") {
    RequireArguments(call, 3, 3);
    // The three arguments already have the layout that Case expects: condition, result, ELSE.
    return Case(call.operands);
  }
  if (call.name != "ISNULL" && call.name != "COALESCE" && call.name != "NULLIF") return std::nullopt;
  RequireArguments(call, 2, call.name == "COALESCE" ? kMostArguments : 2);
  std::vector<Bound> values;
  Type type;
  for (const ExprPtr& operand : call.operands)
    type = CommonType(type, values.emplace_back(Scalar(*operand)).type);
  if (call.name == "NULLIF") {
    // The comparison uses the common type, but the result is the first value unconverted, in its
    // own type.
    return Bound{"CASE WHEN " + Collated(Converted(values[0], type)) + "=" + Converted(values[1], type).sql +
                     " THEN NULL ELSE " + values[0].sql + " END",
                 values[0].type};
  }
  // ISNULL answers in the type of its first argument, so a text of 3 characters stays one whatever
  // the replacement's length. If the first is an untyped NULL, the common type is used, as for
  // COALESCE.
  const bool takes_first_type = call.name == "ISNULL" && values[0].type.kind != SqlType::Unknown;
  if (takes_first_type) type = values[0].type.IsInteger() ? Type{values[0].type.kind} : values[0].type;
  std::vector<std::string> arguments;
  for (const Bound& value : values)
    arguments.push_back(Converted(value, type, takes_first_type ? Overflow::Cut : Overflow::Keep).sql);
  // The last value is the final fallback: if it cannot be null, neither can the result.
  return Bound{"coalesce(" + Join(arguments, ",") + ")", type, values.back().nullable};
}

std::optional<Bound> Binder::Aggregate(const Expr& call) {
  const std::string& name = call.name;
  const bool counts = name == "COUNT" || name == "COUNT_BIG";
  if (!counts && name != "SUM" && name != "AVG" && name != "MIN" && name != "MAX") return std::nullopt;
  RequireArguments(call, 1, 1);
  // Refused before the grouping stage, as in WHERE, and inside another aggregate.
  if (!scope_->after_grouping || scope_->in_aggregate)
    Fail(147, "The aggregate " + name + " may not appear here.");
  const std::string over = call.window ? Over(*call.window) : "";
  // With a window the rows are not collapsed, so such a call does not make the query an aggregate
  // one.
  scope_->has_aggregate |= !call.window;
  // While this is set, ColumnOf does not note the argument's columns as ungrouped. It ends with
  // the call, so columns next to the aggregate are checked again.
  const QScopedValueRollback inside(scope_->in_aggregate, !call.window);
  const Bound value =
      counts && call.operands[0]->kind == Expr::Kind::Star ? Bound{"*"} : Scalar(*call.operands[0]);
  // The collation matters where values are compared with each other: for DISTINCT, MIN and MAX.
  const std::string rest = (call.distinct ? "(DISTINCT " : "(") + Collated(value) + ")" + over;
  if (counts) return Bound{"count" + rest, {name == "COUNT" ? SqlType::Int : SqlType::BigInt}};
  if (name == "MIN" || name == "MAX") return Bound{name + rest, value.type};
  Type type = SumType(value.type, name);
  const bool exact = type.kind == SqlType::Decimal;
  // Decimals have a sum function for each scale, so scale 2 calls tsql_sum2, up to kFinestSum.
  const std::string sum =
      (exact ? "tsql_sum" + std::to_string(std::min(type.scale, kFinestSum)) : "sum") + rest;
  if (name == "SUM") return Bound{sum, type};
  // The average of a Decimal(10, 2) is a Decimal(38, 6).
  if (exact) type.scale = std::max(type.scale, 6);
  // Sum and count share the same argument, DISTINCT and window, so both cover the same rows and
  // both skip nulls.
  return Bound{"tsql_divide(" + std::to_string(type.Code()) + "," + sum + ",count" + rest + ")", type};
}

std::optional<Bound> Binder::WindowFunction(const Expr& call) {
  if (!call.window) return std::nullopt;
  if (!scope_->after_grouping)
    Fail(4108, "Windowed functions can only appear in the SELECT or ORDER BY clauses.");
  if (call.name == "ROW_NUMBER" || call.name == "RANK" || call.name == "DENSE_RANK") {
    RequireArguments(call, 0, 0);
    return Bound{call.name + "()" + Over(*call.window), {SqlType::BigInt}};
  }
  if (call.name != "LAG" && call.name != "LEAD") Unsupported("the window function " + call.name);
  RequireArguments(call, 1, 3);
  const Bound value = Scalar(*call.operands[0]);
  std::string arguments = value.sql;
  for (std::size_t i = 1; i < call.operands.size(); ++i) {
    // The first extra argument is the offset, an int; the second is the default and takes the type
    // of the value.
    arguments += "," + Converted(Scalar(*call.operands[i]), i == 1 ? kInt : value.type, Overflow::Cut).sql;
  }
  return Bound{call.name + "(" + arguments + ")" + Over(*call.window), value.type};
}

std::string Binder::Over(const Window& window) {
  std::vector<std::string> partition, order;
  // Collated, so that texts which the collation holds equal fall into the same partition.
  for (const ExprPtr& value : window.partition) partition.push_back(Collated(Scalar(*value)));
  for (const OrderItem& item : window.order)
    order.push_back(Collated(Scalar(*item.value)) + (item.descending ? " DESC" : ""));
  return " OVER (" + (partition.empty() ? "" : "PARTITION BY " + Join(partition, ",")) +
         (order.empty() ? "" : " ORDER BY " + Join(order, ",")) + window.frame + ")";
}

Bound Binder::BuiltinCall(int index, const Expr& call) {
  const Builtin& builtin = Builtins()[index];
  std::string kinds = builtin.parameters;
  // The parameters are written as one letter each, with | before the optional ones and * after a
  // repeating one. "ti|i" requires 2 arguments and allows 3; "t*" requires 1. Without either mark,
  // the whole length is required.
  const std::size_t required = std::min(kinds.find_first_of("|*"), kinds.size());
  const bool repeats = kinds.ends_with('*');
  std::erase_if(kinds, [](char kind) { return kind == '|' || kind == '*'; });
  RequireArguments(call, required, repeats ? kMostArguments : kinds.size());
  std::string sql = (builtin.is_volatile ? "tsql_volatile(" : "tsql_builtin(") + std::to_string(index);
  Type first;
  for (std::size_t i = 0; i < call.operands.size(); ++i) {
    // Arguments past the last letter take its kind. An empty list does not get here, since no
    // arguments are then allowed.
    const Bound argument = BuiltinArgument(kinds[std::min(i, kinds.size() - 1)], *call.operands[i]);
    if (i == 0) first = argument.type;
    sql += "," + argument.sql;
  }
  Bound result{sql + ")", ResultType(builtin, first)};
  if (call.name == "FLOOR" || call.name == "CEILING") result.type.scale = 0;
  // The result comes back in the type that a sum of the first argument would have.
  return call.name == "POWER" ? Converted(result, SumType(first, call.name), Overflow::Cut) : result;
}

Bound Binder::BuiltinArgument(char kind, const Expr& argument) {
  // A date part such as DAY is parsed as a column name, so it must be taken here before Scalar
  // looks for such a column.
  if (kind == 'p') {
    const auto part = argument.kind == Expr::Kind::Column ? DatePartNamed(argument.name) : std::nullopt;
    if (!part) Fail(155, "'" + argument.spelling + "' is not a recognized date part.");
    return {std::to_string(static_cast<int>(*part)), kInt};
  }
  const Bound value = Scalar(argument);
  switch (kind) {
    case 't':
      // Wide enough for 38 digits and three more characters, such as a sign and a point.
      return value.type.IsText() ? value : Converted(value, TextType(kMostDigits + 3));
    case 'i':
      return Converted(value, {SqlType::BigInt});
    case 'd':
      return Converted(value, kDateTime);
    default:
      // Kind n keeps a number in its own type; everything else becomes a float.
      return kind == 'n' && value.type.IsNumber() ? value : Converted(value, kFloat);
  }
}

// A routine of the other kind counts as not found, so a table function cannot be called as a
// value.
const Routine* Binder::FindRoutine(const std::string& name, bool gives_table) const {
  const Routine* routine = session_.GetServer().FindRoutine(name);
  return routine && routine->kind == (gives_table ? Routine::Kind::Table : Routine::Kind::Scalar) ? routine
                                                                                                  : nullptr;
}

std::vector<std::string> Binder::RoutineArguments(const Routine& routine, const ExprList& arguments) {
  const std::vector<Parameter>& parameters = routine.GetSignature().parameters;
  // The start is limited to the number of parameters, because a span must not begin past its end
  // when too many arguments are given. Trailing parameters may be left out if all of them are
  // optional.
  const auto omitted = std::span(parameters).subspan(std::min(arguments.size(), parameters.size()));
  if (arguments.size() > parameters.size() || !std::ranges::all_of(omitted, &Parameter::optional)) {
    Fail(313, "The function " + routine.name + " was given the wrong number of arguments.");
  }
  const QScopedValueRollback describing(describing_, false);
  std::vector<std::string> values;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // DEFAULT stands for the parameter's own default; arguments left out at the end are not filled
    // in here.
    const TypedValue& fallback = parameters[i].default_value;
    const Bound value = arguments[i]->kind == Expr::Kind::Default
                            ? Bound{SqlLiteral(fallback.value), fallback.type}
                            : Scalar(*arguments[i]);
    values.push_back(Converted(value, Resolve(parameters[i].type), Overflow::Cut).sql);
  }
  return values;
}

}  // namespace tsql
