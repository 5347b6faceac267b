/*
 * Turns parsed queries into SQLite text, together with the names and types of their results.
 * BindQuery sends a lone select through BindSelect and SqlOf, and a set operation or bracketed
 * first select to Compound, which binds the members in turn and joins their text. Outputs are
 * called c0, c1 and so on, so an enclosing query reaches a value by position whatever its T-SQL
 * name. Within a select the order matters: FROM fills the scope, WHERE and GROUP BY read it, and
 * the outputs, HAVING and ORDER BY are bound once the groups are known.
 */
#include "platform/base/scope_exit.h"
#include "suite/tsql/binder.h"
#include "suite/tsql/constraints.h"
#include "suite/tsql/error.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

// True for an expression such as a + 1, but not for a bare column or a simple value.
bool IsComputed(const Expr& expr) { return expr.kind != Expr::Kind::Column && !expr.IsSimple(); }

bool IsComputedOrder(const OrderItem& item) { return IsComputed(*item.value); }

// Walks the operands depth first and stops at the first variable that the predicate accepts.
bool ReadsInput(const Expr& expr, const std::function<bool(int)>& is_wanted) {
  if (expr.kind == Expr::Kind::Variable) return is_wanted(expr.input);
  return std::ranges::any_of(expr.operands,
                             [&](const ExprPtr& operand) { return ReadsInput(*operand, is_wanted); });
}

const char* Direction(const OrderItem& item) { return item.descending ? " DESC" : ""; }

}  // namespace

std::string Binder::SqlOf(const BoundSelect& select) {
  std::string sql = select.distinct ? "SELECT DISTINCT " : "SELECT ";
  for (std::size_t i = 0; i < select.outputs.size(); ++i) {
    sql.append(i > 0 ? "," : "")
        .append(Collated(select.outputs[i].value))
        .append(" c")
        .append(std::to_string(i));
  }
  // The row id travels as an extra column outside the outputs, so that ViewSource can address it
  // as rid. A target with an INSTEAD OF trigger has no stored row to identify.
  if (select.target && !select.target->instead) sql += "," + select.target->row_id + " rid";
  for (const std::string& key : select.sort_keys) sql += "," + key;
  sql += select.clauses + select.order + select.limit;
  if (select.sort_keys.empty()) return sql;
  // Sort keys are selected only so that ORDER BY can name them, and this outer select drops them
  // again: c0, c1, k0 inside becomes c0, c1 outside.
  std::string outputs = "c0";
  for (std::size_t i = 1; i < select.outputs.size(); ++i) outputs += ",c" + std::to_string(i);
  return "SELECT " + outputs + " FROM (" + sql + ")";
}

std::vector<Column> Binder::ColumnsOf(const std::vector<Output>& outputs) {
  std::vector<Column> columns;
  columns.reserve(outputs.size());
  for (const auto& [name, value] : outputs) {
    // Starting from the table's own column keeps its base table and base column, which a write
    // through a view looks up. A computed output starts blank.
    Column& column =
        value.table ? columns.emplace_back(value.table->Columns()[value.position]) : columns.emplace_back();
    column.name = name;
    column.type = value.type;
    column.nullable = value.nullable;
  }
  return columns;
}

Binder::BoundQuery Binder::InnerQuery(const Query& query) {
  if (!query.order_by.empty() && !query.offset && !query.selects[0].top) {
    Fail(1033,
         "The ORDER BY clause is invalid in views, derived tables and subqueries, unless TOP or OFFSET is "
         "also specified.");
  }
  return BindQuery(query);
}

Binder::BoundQuery Binder::BindQuery(const Query& query) {
  if (query.selects.size() > 1 || query.selects[0].nested) return Compound(query);
  BoundSelect select = BindSelect(query.selects[0], query.order_by);
  // With OFFSET, this replaces the limit that BindSelect took from TOP.
  if (query.offset) select.limit = Limit(query.fetch.get(), query.offset.get());
  return {SqlOf(select), ColumnsOf(select.outputs), select.single_row, select.target};
}

Binder::BoundQuery Binder::Compound(const Query& query) {
  // An ORDER BY that repeats the expressions of the first select is resolved there.
  const bool ordered_by_first = !query.selects[0].nested;
  std::vector<BoundSelect> selects;
  for (const Select& select : query.selects) {
    const QScopedValueRollback inlining(inlining_,
                                        inlining_ || std::ranges::any_of(query.order_by, IsComputedOrder));
    selects.push_back(BindSelect(
        select, selects.empty() && ordered_by_first ? std::span(query.order_by) : std::span<OrderItem>()));
    if (selects.back().outputs.size() != selects[0].outputs.size()) {
      Fail(205,
           "All queries combined using a UNION, INTERSECT or EXCEPT operator must have an equal number of "
           "expressions.");
    }
  }
  // The ORDER BY belongs after the last member, so it is taken out of the first select before
  // SqlOf can write it inside.
  std::string order = std::exchange(selects[0].order, {});
  if (!ordered_by_first) order = OrderBy(query.order_by, selects[0], true);
  // Only positions may be left, as in " ORDER BY 2 DESC,1". A column such as t1.x or a sort key
  // such as k0 brings in a lowercase letter and is refused.
  if (order.find_first_not_of(" ORDERBYDESC,0123456789") != order.npos) {
    Fail(104,
         "ORDER BY items must appear in the select list if the statement contains a UNION, INTERSECT or "
         "EXCEPT operator.");
  }

  std::vector<Column> columns;
  for (std::size_t i = 0; i < selects[0].outputs.size(); ++i) {
    Type type;
    // The common type is folded over all members before any is converted, so that each member ends
    // up with the same type in this place.
    for (const BoundSelect& select : selects) type = CommonType(type, select.outputs[i].value.type);
    for (BoundSelect& select : selects) select.outputs[i].value = Converted(select.outputs[i].value, type);
    columns.push_back({selects[0].outputs[i].name, type});
  }
  std::string sql;
  for (std::size_t i = 0; i < selects.size(); ++i) {
    if (i > 0) sql += " " + query.selects[i].set_operator + " ";
    // SQLite accepts no LIMIT on a single member of a compound select, so a member with TOP is
    // wrapped in a select of its own.
    sql += selects[i].limit.empty() ? SqlOf(selects[i]) : "SELECT * FROM (" + SqlOf(selects[i]) + ")";
  }
  return {sql + order + Limit(query.fetch.get(), query.offset.get()), columns};
}

Binder::BoundSelect Binder::BindSelect(const Select& select, std::span<const OrderItem> order) {
  BoundSelect bound{.distinct = select.distinct};
  if (select.nested) {
    // The bracketed query becomes a FROM item, and its columns are passed on as c0, c1 in the same
    // order. Any ORDER BY of the outside is left to Compound.
    const BoundQuery nested = InnerQuery(*select.nested);
    for (const Column& column : nested.columns) {
      bound.outputs.push_back({column.name, {"c" + std::to_string(bound.outputs.size()), column.type}});
    }
    bound.clauses = " FROM (" + nested.sql + ")";
    return bound;
  }
  // TOP is bound before the new scope is entered, so it cannot refer to the tables of this select.
  bound.limit = Limit(select.top.get(), nullptr);
  Scope scope{.outer = scope_};
  const QScopedValueRollback enter(scope_, &scope);
  if (select.from) bound.clauses = " FROM " + From(*select.from);
  if (select.where) bound.clauses += " WHERE " + Condition(*select.where);

  const bool repeats_expressions =
      std::ranges::any_of(select.group_by, [](const ExprPtr& value) { return IsComputed(*value); }) ||
      (select.distinct && std::ranges::any_of(order, IsComputedOrder));
  // Stays in force for the outputs and ORDER BY too, because OrderBy recognizes a repeated
  // expression by its SQL text being equal.
  const QScopedValueRollback inlining(inlining_, inlining_ || repeats_expressions);
  for (const ExprPtr& value : select.group_by) {
    if (value->IsSimple()) Fail(164, "Each GROUP BY expression must contain at least one column.");
    const Bound group = Scalar(*value);
    bound.clauses += (scope.groups.empty() ? " GROUP BY " : ",") + Collated(group);
    scope.groups.insert(group.sql);
  }
  scope.after_grouping = true;
  BindItems(select, bound);
  if (select.having) bound.clauses += " HAVING " + Condition(*select.having);
  bound.order = OrderBy(order, bound, select.distinct);

  // Tested only after the outputs, HAVING and ORDER BY are bound, since whether the select is
  // grouped can depend on an aggregate found late.
  const bool grouped = scope.has_aggregate || !scope.groups.empty();
  if (grouped && !scope.ungrouped.empty()) {
    Fail(8120, "Column '" + scope.ungrouped[0] +
                   "' is invalid because it is not contained in either an aggregate function or the GROUP BY "
                   "clause.");
  }
  const Expr* top = select.top.get();
  const bool top_one =
      top && top->kind <= Expr::Kind::Constant &&
      (top->kind == Expr::Kind::Constant ? top->constant : Pinned(top->input, Pin::On::Value))
              .value.AsInteger() == 1;
  // At most one row can come out: TOP is 1, there is no table to read, or an aggregate without
  // GROUP BY folds all rows into one.
  bound.single_row = top_one || !select.from || (scope.has_aggregate && scope.groups.empty());
  const auto target =
      std::ranges::find_if(scope.sources, [](const Source& source) { return source.written != nullptr; });
  // A row that comes from grouping or DISTINCT may stand for several stored rows, so such a select
  // offers nothing to write to.
  if (target != scope.sources.end() && !grouped && !select.distinct) bound.target = *target;
  return bound;
}

void Binder::BindItems(const Select& select, BoundSelect& bound) {
  const auto is_assigned = [&](int input) {
    return std::ranges::count(select.items, inputs_[input], &SelectItem::variable) > 0;
  };
  for (const SelectItem& item : select.items) {
    const Expr& value = *item.value;
    if (value.kind != Expr::Kind::Star) {
      const bool named_by_column = item.alias.empty() && value.kind == Expr::Kind::Column;
      bound.outputs.push_back({named_by_column ? value.spelling : item.alias, Scalar(value)});
      // In SELECT @a = @a + x each row builds on the one before. Reading a variable that another
      // item of the list assigns counts as well.
      if (item.variable >= 0) plan_->accumulates |= ReadsInput(value, is_assigned);
      continue;
    }
    const std::size_t before = bound.outputs.size();
    for (const Source& source : scope_->sources) {
      if (!value.qualifier.empty() && source.name != value.qualifier) continue;
      const std::vector<Column>& columns = source.table->Columns();
      bound.outputs.reserve(bound.outputs.size() + columns.size());
      for (int i = 0; i < std::ssize(columns); ++i) {
        if (columns[i].name != kRowColumn)
          bound.outputs.push_back({columns[i].name, ColumnOf(*scope_, source, i)});
      }
    }
    // Also reached by a plain * in a select without FROM, as no source adds a column.
    if (bound.outputs.size() == before)
      Fail(107, "The prefix '" + value.qualifier + "' of * matches no table of the query.");
  }
}

// The number, from 1, of the output that an ORDER BY item names by position or alias; otherwise 0.
int Binder::OrderedOutput(const Expr& expr, const std::vector<Output>& outputs) {
  if (expr.kind <= Expr::Kind::Constant) {
    const TypedValue& position =
        expr.kind == Expr::Kind::Constant ? expr.constant : Pinned(expr.input, Pin::On::Value);
    // With three outputs, ORDER BY 3 is accepted, while 0 and 4 fail.
    if (position.value.AsInteger() < 1 || position.value.AsInteger() > std::ssize(outputs)) {
      Fail(108, "A constant in ORDER BY must be the position of an item in the select list.");
    }
    return int(position.value.AsInteger());
  }
  if (expr.kind != Expr::Kind::Column || !expr.qualifier.empty()) return 0;
  int found = 0;
  for (int i = 0; i < std::ssize(outputs); ++i) {
    if (outputs[i].name.size() != expr.name.size() || KeyOf(outputs[i].name) != expr.name) continue;
    // Two outputs may share a name if their SQL is the same; the later one is then taken, which
    // sorts alike.
    if (found > 0 && outputs[found - 1].value.sql != outputs[i].value.sql)
      Fail(209, "Ambiguous column name '" + expr.spelling + "'.");
    found = i + 1;
  }
  return found;
}

std::string Binder::OrderBy(std::span<const OrderItem> order, BoundSelect& select, bool outputs_only) {
  const std::vector<Output>& outputs = select.outputs;
  std::vector<std::string> terms;
  for (const OrderItem& item : order) {
    int position = OrderedOutput(*item.value, outputs);
    if (position == 0) {
      // Comparing this counter before and after Scalar shows whether the item refers to an
      // enclosing query.
      const int outer_references = scope_->outer_references;
      const Bound value = Scalar(*item.value);
      const auto same =
          std::ranges::find_if(outputs, [&](const Output& output) { return output.value.sql == value.sql; });
      if (same == outputs.end()) {
        if (outputs_only)
          Fail(145,
               "ORDER BY items must appear in the select list if SELECT DISTINCT or UNION is specified.");
        std::string term = Collated(value);
        if (scope_->outer_references > outer_references) {
          // Such an item is selected as an extra column and sorted by its alias. The number is
          // that of the term, so a third term gets k2 even if the first two needed no key.
          const std::string alias = "k" + std::to_string(terms.size());
          select.sort_keys.push_back(std::exchange(term, alias) + " " + alias);
        }
        terms.push_back(term + Direction(item));
        continue;
      }
      position = int(same - outputs.begin()) + 1;
    }
    terms.push_back(std::to_string(position) + Direction(item));
  }
  return terms.empty() ? "" : " ORDER BY " + Join(terms, ",");
}

std::string Binder::Limit(const Expr* count, const Expr* offset) {
  if (!count && !offset) return {};
  const auto number = [this](const Expr& expr) { return Converted(Scalar(expr), {SqlType::BigInt}).sql; };
  // SQLite allows OFFSET only after LIMIT, and a negative limit means no limit, so an offset alone
  // gives LIMIT -1 OFFSET n.
  const std::string limit = " LIMIT " + (count ? number(*count) : "-1");
  return offset ? limit + " OFFSET " + number(*offset) : limit;
}

}  // namespace tsql
