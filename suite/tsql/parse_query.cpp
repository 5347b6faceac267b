/*
 * Parses queries, from set operators down to single table references. QueryExpression strings
 * together the results of SelectClause and adds ordering and paging for the whole. FromClause
 * builds a binary tree of joins whose leaves come from TablePrimary. Subqueries return to
 * QueryExpression through QueryInParentheses, whether they stand in an expression, in FROM or as a
 * branch of a set operator.
 */
#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"

namespace tsql {
namespace {

// These hints set TableRef::locks; the others that IsHint knows are read and have no effect.
bool IsLockingHint(const std::string& word) {
  return word == "UPDLOCK" || word == "XLOCK" || word == "HOLDLOCK" || word == "TABLOCKX" ||
         word == "SERIALIZABLE";
}

// AtHints uses this to tell "t (NOLOCK)" from a function call "f (x)". A hint word not listed here
// would be read as an argument unless WITH stands before it.
bool IsHint(const std::string& word) {
  return word == "NOLOCK" || word == "ROWLOCK" || word == "READPAST" || word == "TABLOCK" ||
         word == "PAGLOCK" || word == "READUNCOMMITTED" || word == "READCOMMITTED" || word == "NOWAIT" ||
         IsLockingHint(word);
}

std::unique_ptr<TableRef> Joined(TableRef::Join kind, std::unique_ptr<TableRef> left,
                                 std::unique_ptr<TableRef> right) {
  return std::make_unique<TableRef>(TableRef{
      .kind = TableRef::Kind::Join, .join = kind, .left = std::move(left), .right = std::move(right)});
}

}  // namespace

std::shared_ptr<Query> Parser::QueryExpression() {
  auto query = std::make_shared<Query>();
  query->selects.push_back(SelectClause());
  while (At("UNION") || At("EXCEPT") || At("INTERSECT")) {
    std::string set_operator = Keyed(Taken());
    if (set_operator == "UNION" && Accept("ALL")) set_operator += " ALL";
    // In T-SQL INTERSECT binds more tightly: "a UNION b INTERSECT c" means a UNION (b INTERSECT
    // c), which a flat list of selects cannot express. As the first operator it is fine, since one
    // select has been read by then.
    if (set_operator == "INTERSECT" && query->selects.size() > 1)
      Unsupported("INTERSECT after another set operator");
    query->selects.emplace_back(SelectClause()).set_operator = set_operator;
  }
  // The order applies to the combined result, so it is read after the last select. OFFSET needs
  // ORDER BY, and FETCH needs OFFSET.
  if (Accept("ORDER")) {
    query->order_by = OrderItems();
    if (Accept("OFFSET")) {
      query->offset = Sum();
      if (!Accept("ROW")) Expect("ROWS");
    }
    if (query->offset && Accept("FETCH")) {
      if (!Accept("FIRST")) Expect("NEXT");
      query->fetch = Sum();
      if (!Accept("ROW")) Expect("ROWS");
      Expect("ONLY");
    }
  }
  // The query hints are skipped up to the closing parenthesis.
  if (Accept("OPTION")) next_ += AfterParentheses(0);
  return query;
}

std::shared_ptr<Query> Parser::QueryInParentheses() {
  Expect("(");
  auto query = QueryExpression();
  Expect(")");
  return query;
}

Select Parser::SelectClause() {
  // A branch in parentheses keeps its own order and paging in the nested query.
  if (At("(")) return {.nested = QueryInParentheses()};
  Expect("SELECT");
  Select select;
  select.distinct = !Accept("ALL") && Accept("DISTINCT");
  select.top = TopClause();
  do select.items.push_back(Item());
  while (Accept(","));
  if (Accept("FROM")) select.from = FromClause();
  if (Accept("WHERE")) select.where = Expression();
  if (Accept("GROUP")) {
    Expect("BY");
    select.group_by = Expressions();
  }
  if (Accept("HAVING")) select.having = Expression();
  return select;
}

ExprPtr Parser::TopClause() {
  if (!Accept("TOP")) return nullptr;
  // Primary, not Expression: in "TOP 10 * FROM t" the star would otherwise be read as a
  // multiplication.
  ExprPtr count = Primary();
  if (!Accept("PERCENT")) return count;
  if (count->kind == Expr::Kind::Slot) {
    // The percentage must be known while parsing, but a slot holds no value in the tree. So next_
    // steps back, in "TOP (100) PERCENT" over PERCENT and the parenthesis, to read the number as
    // fixed, and is then restored.
    const std::size_t resume = next_;
    while (!Peek().token.IsSlot()) --next_;
    count->constant.value = FixedLiteral();
    next_ = resume;
  }
  if (count->constant.value.AsReal() != 100) Unsupported("TOP with a percentage other than 100");
  // All the rows are wanted, so the count becomes the largest 64-bit integer and no percentage is
  // left in the tree.
  count = MakeExpr(Expr::Kind::Constant);
  count->constant = {Value::Integer(std::numeric_limits<std::int64_t>::max()), {SqlType::BigInt}};
  return count;
}

SelectItem Parser::Item() {
  SelectItem item;
  if (Accept("*")) return {MakeExpr(Expr::Kind::Star)};
  // Covers "@v = value" and "alias = value". It must come before Expression, which would read
  // either as a comparison.
  if (At("=", 1)) {
    if (Peek().token.kind == Token::Kind::Variable) {
      item.variable = VariableIndex(Keyed(Taken()));
    } else {
      item.alias = Alias();
    }
    Expect("=");
    item.value = Expression();
    return item;
  }
  item.value = Expression();
  if (Accept("AS") || AtName() || Peek().token.kind == Token::Kind::Text) item.alias = Alias();
  return item;
}

std::string Parser::Alias() {
  // A quoted alias is a name and not a value that may vary, so it is read as a fixed literal.
  return Peek().token.kind == Token::Kind::Text ? FixedLiteral().bytes : Spelling();
}

std::vector<OrderItem> Parser::OrderItems() {
  Expect("BY");
  std::vector<OrderItem> items;
  do {
    items.push_back({Expression()});
    items.back().descending = !Accept("ASC") && Accept("DESC");
  } while (Accept(","));
  return items;
}

std::unique_ptr<TableRef> Parser::FromClause() {
  // JOIN binds more tightly than the comma: "a, b JOIN c ON x" joins a with the result of b JOIN
  // c.
  auto tables = JoinedTables();
  while (Accept(",")) tables = Joined(TableRef::Join::Comma, std::move(tables), JoinedTables());
  return tables;
}

// After a join with a condition the right side is read by recursion. In "A JOIN B ON x JOIN C ON
// y" the recursion reads B, stops at ON, and the loop goes on to C.
std::unique_ptr<TableRef> Parser::JoinedTables() {
  auto tables = TablePrimary();
  bool needs_condition = false;
  while (const auto join = JoinOperator(needs_condition)) {
    // In "A JOIN B JOIN C ON x ON y", B and C are joined first.
    tables = Joined(*join, std::move(tables), needs_condition ? JoinedTables() : TablePrimary());
    if (needs_condition) {
      Expect("ON");
      tables->on = Expression();
    }
  }
  return tables;
}

std::optional<TableRef::Join> Parser::JoinOperator(bool& needs_condition) {
  using enum TableRef::Join;
  // Set before anything is read, while the first word still shows which kind it is. LEFT OUTER
  // begins with LEFT, so a leading OUTER belongs to APPLY.
  needs_condition = !At("CROSS") && !At("OUTER");
  if (Accept("OUTER")) {
    Expect("APPLY");
    return OuterApply;
  }
  // When APPLY does not follow, CROSS has still been read. The code then falls through to JOIN,
  // and CROSS JOIN becomes an inner join without a condition.
  if (Accept("CROSS") && Accept("APPLY")) return CrossApply;
  const TableRef::Join join = Accept("LEFT") ? Left : Accept("RIGHT") ? Right : Accept("FULL") ? Full : Inner;
  if (join != Inner) {
    Accept("OUTER");
  } else if (needs_condition && !Accept("INNER") && !At("JOIN")) {
    // No join word follows, which ends the loop in JoinedTables with nothing read.
    return std::nullopt;
  }
  Expect("JOIN");
  return join;
}

std::unique_ptr<TableRef> Parser::TablePrimary() {
  auto table = std::make_unique<TableRef>();
  if (AtQuery()) {
    table->kind = TableRef::Kind::Derived;
    table->query = QueryInParentheses();
  } else if (Accept("(")) {
    if (!Accept("VALUES")) {
      // Parentheses around joins only group them, so the tree is returned without looking for an
      // alias.
      table = JoinedTables();
      Expect(")");
      return table;
    }
    table->kind = TableRef::Kind::Values;
    table->rows = ValueRows();
    Expect(")");
  } else {
    table->name = QualifiedName();
    // A parenthesis after a name may open hints or a query instead of arguments, so both are ruled
    // out first.
    if (!AtHints() && !At("SELECT", 1) && Accept("(")) {
      table->kind = TableRef::Kind::Function;
      if (!At(")")) table->arguments = Expressions();
      Expect(")");
    }
    Hints(*table);
  }
  // A derived table or a VALUES list has no name of its own, so an alias is required, and column
  // names may follow it as in "(VALUES (1)) v (n)".
  const bool needs_alias = table->name.name.empty();
  if (Accept("AS") || AtName() || needs_alias) table->alias = Key();
  if (needs_alias && At("(") && !AtQuery()) table->column_names = SpellingList();
  // Hints may stand before the alias or after it, so they are looked for twice.
  Hints(*table);
  return table;
}

bool Parser::AtHints() const { return (At("WITH") && At("(", 1)) || (At("(") && IsHint(Keyed(Peek(1)))); }

void Parser::Hints(TableRef& table) {
  if (!AtHints()) return;
  Accept("WITH");
  // Walks over the parentheses and commas too, which match no hint. The |= keeps a lock found by
  // an earlier call.
  for (const std::size_t end = next_ + AfterParentheses(0); next_ < end; ++next_) {
    table.locks |= IsLockingHint(Keyed(Peek()));
  }
}

std::vector<ExprList> Parser::ValueRows() {
  std::vector<ExprList> rows;
  do {
    Expect("(");
    rows.push_back(Expressions());
    Expect(")");
    // Checked against the first row as soon as a row is read, both for INSERT and for VALUES used
    // as a table.
    if (rows.back().size() != rows[0].size()) {
      Fail(10709, "The number of columns for each row in a table value constructor must be the same.");
    }
  } while (Accept(","));
  return rows;
}

}  // namespace tsql
