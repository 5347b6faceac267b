/*
 * Turns parsed T-SQL expressions into SQLite text. Scalar binds values and Condition binds
 * conditions; they call each other down the tree, and each Bound carries its SQL with the type
 * that the surrounding expression needs for conversions. The current scope collects what the
 * enclosing query must know: columns outside the grouping and references to outer queries.
 * Literals and variables become numbered parameters, and Pinned is told how much of each the plan
 * relies on. Operand types are settled before the SQL of a node is joined, because the common type
 * decides the conversions.
 */
#include <algorithm>

#include "platform/base/scope_exit.h"
#include "suite/tsql/binder.h"
#include "suite/tsql/builtins.h"
#include "suite/tsql/collation.h"
#include "suite/tsql/error.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

using Kind = Expr::Kind;

// What a decimal literal counts as where its exact type does not matter.
constexpr Type kAnyDecimal{SqlType::Decimal, kMostDigits, 18};
// The scale that a reduction leaves untouched, as far as the number had that many decimals.
constexpr int kLeastReducedScale = 6;

[[noreturn]] void FailOperand(Type type, const std::string& sign) {
  Fail(8117, "Operand data type " + type.Name() + " is invalid for the operator " + sign + ".");
}

// The slot is passed on, so that for -1.5 * x DecimalArithmetic can still ask for the exact type
// of the literal. An untyped NULL is let through.
Bound Negated(const Bound& number) {
  if (!number.type.IsNumber() && number.type.kind != SqlType::Unknown) FailOperand(number.type, "-");
  return {
      .sql = "(0-" + number.sql + ")", .type = number.type, .nullable = number.nullable, .slot = number.slot};
}

// The server's rule for a product or quotient of more than 38 digits.
Type Reduced(int digits, int scale) {
  // With 44 digits and scale 12 there are 6 too many: the scale becomes max(min(12, 6), 12 - 6) =
  // 6 and the type Decimal(38, 6). With 40 digits and scale 4 it stays 4, since max(4, 2) = 4, and
  // the whole digits give way instead.
  if (digits > kMostDigits)
    scale = std::max(std::min(scale, kLeastReducedScale), scale - (digits - kMostDigits));
  return {SqlType::Decimal, std::min(digits, kMostDigits), scale};
}

// Decimals of different digits and scales are compared in one wide type, so the plan need not
// depend on how a literal was written.
Type ComparedType(Type left, Type right) {
  const Type common = CommonType(left, right);
  return common.kind == SqlType::Decimal ? kAnyDecimal : common;
}

// One collated operand settles the collation of a comparison in SQLite, so the left side is given
// one only when the right side brings none.
std::string Comparison(const Bound& left, const std::string& sign, const Bound& right) {
  const Type type = ComparedType(left.type, right.type);
  const Bound first = Converted(left, type), second = Converted(right, type);
  return (second.collated ? first.sql : Collated(first)) + sign + second.sql;
}

Bound Concatenation(const Bound& left, const Bound& right) {
  // One memo operand makes the result a memo. Otherwise the lengths add up to the limit: 10 and 20
  // characters give 30.
  const bool memo = left.type.kind == SqlType::Memo || right.type.kind == SqlType::Memo;
  const Type type =
      memo ? Type{SqlType::Memo} : TextType(std::min(left.type.size + right.type.size, kLongestText));
  // No parentheses are needed, because SQLite binds || tighter than arithmetic and comparison.
  return {left.sql + "||" + right.sql, type};
}

}  // namespace

// Columns outside the GROUP BY are in order as long as an expression around them is in it.
Bound Binder::Scalar(const Expr& expr) {
  // With GROUP BY a + b, binding a + b first notes a and b as ungrouped. The finished SQL is then
  // found among the groups and both notes are dropped; notes from before this expression stay. The
  // match is by text, so equal expressions must bind to equal SQL.
  const std::size_t ungrouped = scope_->ungrouped.size();
  Bound value = UngroupedScalar(expr);
  if (scope_->ungrouped.size() > ungrouped && scope_->groups.contains(value.sql))
    scope_->ungrouped.resize(ungrouped);
  return value;
}

// Operands go back through Scalar and not through this method, so that a grouped expression is
// recognized at every depth. Kinds that are conditions end in the default.
Bound Binder::UngroupedScalar(const Expr& expr) {
  switch (expr.kind) {
    case Kind::Slot:
    case Kind::Variable:
      return Input(expr, true);
    case Kind::Constant:
      return {SqlLiteral(expr.constant.value), expr.constant.type, expr.constant.value.IsNull()};
    case Kind::Column:
      return ColumnReference(expr);
    case Kind::Negate:
      return Negated(Scalar(*expr.operands[0]));
    case Kind::Arithmetic:
      return Arithmetic(expr);
    case Kind::Cast:
      return Cast(expr);
    case Kind::Function:
      return Function(expr);
    case Kind::Case:
      return Case(expr.operands);
    case Kind::Subquery:
      return Subquery(*expr.query);
    default:
      Fail(102, "Incorrect syntax: a condition, DEFAULT or * stands where a value is expected.");
  }
}

// The less a plan knows of a literal, the more statements it serves.
Bound Binder::Input(const Expr& expr, bool exact_type) {
  // The value itself is written into the SQL, so the plan is pinned to that value and fits no
  // other.
  if (inlining_) {
    const TypedValue& input = Pinned(expr.input, Pin::On::Value);
    return {SqlLiteral(input.value), input.type};
  }
  Type type = frame_.values[inputs_[expr.input]].type;
  // A variable keeps its type. A literal's exact type counts only if the caller asks for it, and
  // then for decimals, or for text while describing_ is set.
  const bool exact = expr.kind == Kind::Variable ||
                     (exact_type && (type.kind == SqlType::Decimal || (type.IsText() && describing_)));
  Pinned(expr.input, exact ? Pin::On::Type : Pin::On::Kind);
  // The digits of a decimal or the length of a text are forgotten here, so 1.5 and 22.75 get the
  // same type.
  if (!exact)
    type = type.kind == SqlType::VarChar   ? kText
           : type.kind == SqlType::Decimal ? kAnyDecimal
                                           : Type{type.kind};
  used_inputs_.insert(expr.input);
  // SQLite numbers parameters from 1, so input 0 is ?1. The slot is kept only where the type was
  // loosened, so that ExactDecimal can still pin it later.
  return {.sql = "?" + std::to_string(expr.input + 1), .type = type, .slot = exact ? -1 : expr.input};
}

// A value that is only compared.
Bound Binder::Comparand(const Expr& expr) {
  // Here the literal's digits and length do not matter, so it is bound by kind alone. A negated
  // simple operand is looked through, or -1.5 would be bound more exactly than 1.5.
  if (expr.kind == Kind::Slot) return Input(expr, false);
  if (expr.kind == Kind::Negate && expr.IsSimple()) return Negated(Comparand(*expr.operands[0]));
  const QScopedValueRollback describing(describing_, false);
  return Scalar(expr);
}

Bound Binder::ColumnReference(const Expr& expr) {
  if (auto column = FindColumn(*scope_, expr)) return *std::move(column);
  if (expr.qualifier.empty()) FailUnknownColumn(expr.spelling);
  Fail(4104,
       "The multi-part identifier \"" + expr.qualifier + "." + expr.spelling + "\" could not be bound.");
}

// Searches the visible sources of this scope and then, if none has the column, the scopes around
// it, so an inner column hides an outer one of the same name. The loop runs on after a match,
// because a second owner makes the name ambiguous.
std::optional<Bound> Binder::FindColumn(Scope& scope, const Expr& expr) {
  const Source* owner = nullptr;
  for (const Source& source : std::span(scope.sources).subspan(scope.first_visible)) {
    if (!expr.qualifier.empty() && source.name != expr.qualifier) continue;
    if (source.table->Find(expr.name) < 0) {
      // Without a qualifier another source may have the column. With one, the source is settled,
      // and a missing column is an error without a look outside.
      if (expr.qualifier.empty()) continue;
      FailUnknownColumn(expr.qualifier + "." + expr.spelling);
    }
    if (owner) Fail(209, "Ambiguous column name '" + expr.spelling + "'.");
    owner = &source;
  }
  if (owner) return ColumnOf(scope, *owner, owner->table->Find(expr.name));
  std::optional<Bound> outer = scope.outer ? FindColumn(*scope.outer, expr) : std::nullopt;
  // Each scope that the search leaves counts the reference, even if no outer scope knows the
  // column.
  ++scope.outer_references;
  if (!outer || !scope.outer_values) return outer;
  // Here outer values arrive as parameters after the statement's own inputs, one for each distinct
  // SQL text. With 3 inputs, the second outer value has index 1 and becomes ?5.
  std::vector<std::string>& values = *scope.outer_values;
  const std::size_t index = std::ranges::find(values, outer->sql) - values.begin();
  if (index == values.size()) values.push_back(outer->sql);
  return Bound{"?" + std::to_string(inputs_.size() + index + 1), outer->type};
}

Bound Binder::ColumnOf(Scope& scope, const Source& source, int position) {
  const Column& column = source.table->Columns()[position];
  // Stored tables are addressed by column name, other sources by position: the first column is c0.
  std::string sql =
      source.alias + "." + (source.stored ? Quoted(column.name) : "c" + std::to_string(position));
  // Noted and not refused at once, because Scalar drops the note if an expression around the
  // column is grouped. Columns inside an aggregate need no grouping.
  if (scope.after_grouping && !scope.in_aggregate && !scope.groups.contains(sql)) {
    scope.ungrouped.push_back(source.name + "." + column.name);
  }
  // A column of an optional source can be null even if its table forbids it.
  return {std::move(sql), column.type, column.nullable || source.optional, true, source.table, position};
}

Bound Binder::Arithmetic(const Expr& expr) {
  Bound left = Scalar(*expr.operands[0]), right = Scalar(*expr.operands[1]);
  const char sign = expr.name[0];
  Type type = CommonType(left.type, right.type);
  if (type.IsText() && sign == '+') return Concatenation(left, right);
  // Two untyped NULLs have no common type; they are computed as int.
  if (type.kind == SqlType::Unknown) type = kInt;
  const bool bitwise = sign == '&' || sign == '|';
  // Dates allow only plus and minus, the bitwise operators only integers, the rest any number.
  // Text reaches this test with signs other than plus and fails it.
  if (type.IsDate() ? sign != '+' && sign != '-' : bitwise ? !type.IsInteger() : !type.IsNumber())
    FailOperand(type, expr.name);
  if (type.IsDate()) type = kDateTime;
  // Outside date arithmetic numbers keep their own types, because the digits and scale of a
  // decimal result depend on both.
  if (type.IsDate() || !left.type.IsNumber()) left = Converted(left, type);
  if (type.IsDate() || !right.type.IsNumber()) right = Converted(right, type);
  if (type.kind == SqlType::Decimal) return DecimalArithmetic(sign, left, right);
  // These two go through functions that receive the result type; the remaining operators are
  // written as plain SQL.
  if (sign == '/' || sign == '%') {
    return {(sign == '/' ? "tsql_divide(" : "tsql_remainder(") + std::to_string(type.Code()) + "," +
                left.sql + "," + right.sql + ")",
            type};
  }
  // The parentheses keep the parsed order when this becomes an operand: (a + b) * c would
  // otherwise change its meaning.
  return {"(" + left.sql + sign + right.sql + ")", type};
}

// A literal that was bound loosely is pinned to its exact type now, because its digits decide the
// type of the result.
Type Binder::ExactDecimal(const Bound& number) {
  return AsDecimal(number.slot >= 0 ? Pinned(number.slot, Pin::On::Type).type : number.type);
}

Bound Binder::DecimalArithmetic(char sign, const Bound& left, const Bound& right) {
  const Type a = ExactDecimal(left), b = ExactDecimal(right);
  // The function name comes with its opening parenthesis; first is the scale or the type code that
  // the function takes ahead of the operands.
  const auto call = [&](const char* function, int first, Type type) -> Bound {
    return {function + std::to_string(first) + "," + left.sql + "," + right.sql + ")", type};
  };
  if (sign == '*') {
    // Decimal(10, 2) times Decimal(5, 3) gives 10 + 5 + 1 = 16 digits and scale 5.
    const Type type = Reduced(a.size + b.size + 1, a.scale + b.scale);
    return call("tsql_multiply(", type.scale, type);
  }
  if (sign == '/') {
    // Decimal(10, 2) by Decimal(5, 3) gives scale max(6, 2 + 5 + 1) = 8 and 10 - 2 + 3 + 8 = 19
    // digits.
    const int scale = std::max(kLeastReducedScale, a.scale + b.size + 1);
    const Type type = Reduced(a.size - a.scale + b.scale + scale, scale);
    return call("tsql_divide(", type.Code(), type);
  }
  Type type = CommonType(a, b);
  if (sign == '%') return call("tsql_remainder(", type.Code(), type);
  // A sum can carry into one more digit, as 9.9 + 9.9 does, up to the limit.
  type.size = std::min(type.size + 1, kMostDigits);
  // One call for a whole chain, because SQLite's parser allows little nesting.
  const std::string terms =
      (left.terms.empty() ? left.sql : left.terms) + (sign == '-' ? ",0-" : ",") + right.sql;
  // For a + b - c the left side's terms "a,b" are extended to "a,b,0-c" in a single tsql_add. The
  // terms travel on in the result for the next link of the chain.
  return {.sql = "tsql_add(" + std::to_string(type.scale) + "," + terms + ")", .type = type, .terms = terms};
}

Bound Binder::Cast(const Expr& expr) {
  if (expr.operands.size() > 2) Fail(102, "Incorrect syntax: CONVERT takes two or three arguments.");
  const Bound value = Scalar(*expr.operands[0]);
  const std::string style = expr.operands.size() > 1 ? Converted(Scalar(*expr.operands[1]), kInt).sql : "0";
  const Bound cast = Converted(value, Resolve(expr.type), Overflow::Cut, style);
  // The slot is left out on purpose: after a cast the type is that of the cast, and no longer that
  // of the literal.
  return {.sql = cast.sql, .type = cast.type, .collated = cast.collated};
}

// Takes condition and result by turns and then the ELSE value. Of five operands, 0 and 2 are
// conditions, 1 and 3 results, and 4 the ELSE. All are bound before any SQL is joined, because the
// common type is known only after the last result.
Bound Binder::Case(const ExprList& operands) {
  std::vector<std::string> conditions;
  std::vector<Bound> results;
  Type type;
  for (std::size_t i = 0; i < operands.size(); ++i) {
    if (i % 2 == 0 && i + 1 < operands.size()) {
      conditions.push_back(Condition(*operands[i]));
    } else {
      type = CommonType(type, results.emplace_back(Scalar(*operands[i])).type);
    }
  }
  std::string sql = "CASE";
  for (std::size_t i = 0; i < conditions.size(); ++i)
    sql += " WHEN " + conditions[i] + " THEN " + Converted(results[i], type).sql;
  return {sql + " ELSE " + Converted(results.back(), type).sql + " END", type};
}

Bound Binder::Subquery(const Query& query) {
  const BoundQuery bound = InnerQuery(query);
  if (bound.columns.size() != 1)
    Fail(116, "Only one expression can be specified in the select list of a subquery.");
  // SQLite would quietly take the first of several rows, so a query not marked as single-row is
  // passed through tsql_one. Inner queries name their columns by position, hence c0.
  return {bound.single_row ? "(" + bound.sql + ")" : "(SELECT tsql_one(c0) FROM (" + bound.sql + "))",
          bound.columns[0].type};
}

std::string Binder::Condition(const Expr& expr) {
  // Texts inside a condition do not reach a result column, so their lengths need not be exact.
  const QScopedValueRollback describing(describing_, false);
  const auto operand = [&](int i) { return Comparand(*expr.operands[i]); };
  switch (expr.kind) {
    case Kind::Compare: {
      if (expr.name.size() > 2 || expr.name == "==" || expr.name == "=>" || expr.name == ">>") break;
      // Bound in a statement of its own, because C++ leaves the order of arguments open, and
      // binding adds to shared lists whose order shows in the parameter numbers.
      const Bound left = operand(0);
      return Comparison(left, expr.name, operand(1));
    }
    case Kind::Logic:
      return Logic(expr);
    case Kind::Not:
      return "NOT (" + Condition(*expr.operands[0]) + ")";
    case Kind::IsNull:
      return "(" + operand(0).sql + ")" + expr.name;
    case Kind::Like:
      return Like(expr);
    case Kind::Between: {
      // The tested value is bound once, although its SQL is written twice.
      const Bound value = operand(0), low = operand(1), high = operand(2);
      return "(" + Comparison(value, ">=", low) + " AND " + Comparison(value, "<=", high) + ")";
    }
    case Kind::InList:
      return InList(expr);
    case Kind::InQuery:
      return InQuery(expr);
    case Kind::Exists:
      return "EXISTS(" + InnerQuery(*expr.query).sql + ")";
    case Kind::Updated:
      if (!frame_.transition) Fail(140, "Can only use IF UPDATE within a trigger.");
      return "tsql_builtin(" + std::to_string(FindBuiltin("UPDATE")) + "," +
             std::to_string(frame_.transition->table->Position(expr.name)) + ")";
    default:
      break;
  }
  Fail(4145, "An expression of non-boolean type specified in a context where a condition is expected.");
}

// Long chains are grouped, because SQLite limits the depth of an expression.
std::string Binder::Logic(const Expr& expr) {
  constexpr std::size_t kGroup = 100;
  const bool grouped = expr.operands.size() > kGroup;
  std::string sql = grouped ? "((" : "(";
  for (std::size_t i = 0; i < expr.operands.size(); ++i) {
    // 250 operands become groups of 100, 100 and 50, which keeps the nesting near 100 levels.
    // Regrouping leaves the result unchanged, as one operator joins the whole chain.
    if (i > 0) sql += i % kGroup == 0 ? ") " + expr.name + " (" : " " + expr.name + " ";
    sql += Condition(*expr.operands[i]);
  }
  return sql + (grouped ? "))" : ")");
}

// A pattern that starts with plain text also gives a range, which an index can serve.
std::string Binder::Like(const Expr& expr) {
  const Bound text = Converted(Scalar(*expr.operands[0]), kText);
  const Expr& written = *expr.operands[1];
  const std::string pattern =
      Converted(Scalar(written), kText).sql + "," +
      (expr.operands.size() > 2 ? Converted(Scalar(*expr.operands[2]), kText).sql : "''");
  const std::string test = "tsql_like(" + text.sql + "," + pattern + ")";
  // The comparison relies on the order of the kinds: those up to Constant have a value at hand
  // while binding. Other patterns, and text without a collation, get the plain test.
  if (!text.collated || written.kind > Kind::Constant) return test;
  const TypedValue& value =
      written.kind == Kind::Constant ? written.constant : Pinned(written.input, Pin::On::LikePrefix);
  // A pattern such as '%abc' has no plain start, so a range would exclude nothing.
  if (LikePrefix(value.value.bytes).empty()) return test;
  const std::string prefix = "tsql_prefix(" + pattern + ")";
  // For 'ab%' the range runs from "ab" to "ab" followed by 1114111, the highest Unicode code
  // point. The prefix is computed when the statement runs, and the full test stays for the rest of
  // the pattern.
  return "(" + text.sql + ">=" + prefix + " AND " + text.sql + "<" + prefix + "||char(1114111) AND " + test +
         ")";
}

// Operand 0 is the tested value and the others are the list. One type is settled over all of them,
// so a single decimal in a list of integers makes every comparison decimal.
std::string Binder::InList(const Expr& expr) {
  std::vector<Bound> values;
  Type type;
  for (const ExprPtr& operand : expr.operands)
    type = ComparedType(type, values.emplace_back(Comparand(*operand)).type);
  std::vector<std::string> list;
  for (const Bound& value : std::span(values).subspan(1)) list.push_back(Converted(value, type).sql);
  const std::string tested = Collated(Converted(values[0], type));
  // SQLite makes a list of more than two values into a temporary index at every run of its statement. A
  // column tested against a few values that are at hand is tested against each in turn: SQLite defines its IN
  // as just that, each value taken without an affinity of its own (as +value), and turns such a chain in a
  // WHERE back into an IN where an index can serve it.
  constexpr std::size_t kTestedInTurn = 8;
  const bool in_turn = expr.operands[0]->kind == Kind::Column && list.size() > 2 &&
                       list.size() <= kTestedInTurn &&
                       std::all_of(expr.operands.begin() + 1, expr.operands.end(),
                                   [](const ExprPtr& value) { return value->IsSimple(); });
  if (!in_turn) return tested + " IN (" + Join(list, ",") + ")";
  std::string sql = "(";
  // Three values give (x=+1 OR x=+2 OR x=+3), while two keep the IN form.
  for (std::size_t i = 0; i < list.size(); ++i) sql += (i > 0 ? " OR " : "") + tested + "=+" + list[i];
  return sql + ")";
}

std::string Binder::InQuery(const Expr& expr) {
  const Bound value = Comparand(*expr.operands[0]);
  const BoundQuery query = InnerQuery(*expr.query);
  if (query.columns.size() != 1)
    Fail(116, "Only one expression can be specified in the select list of a subquery.");
  const Type type = ComparedType(value.type, query.columns[0].type);
  // If the column needs no conversion, the query is used as it stands; otherwise an outer SELECT
  // converts each row.
  const std::string member = Converted({"c0", query.columns[0].type}, type).sql;
  return Collated(Converted(value, type)) + " IN (" +
         (member == "c0" ? query.sql : "SELECT " + member + " FROM (" + query.sql + ")") + ")";
}

}  // namespace tsql
