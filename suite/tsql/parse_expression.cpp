/*
 * Parses expressions by recursive descent, with one method for each level of precedence: Logic for
 * OR and then AND, Negation, Comparison, Sum, Product, Signed and Primary. Primary returns to
 * Expression inside parentheses, calls and CASE, and to the query parser for subqueries. The
 * methods read at next_ and leave it just after what they took, so a token they cannot use is left
 * for the caller. Literal decides whether a value becomes an input of the current statement or a
 * constant in the tree.
 */
#include "platform/base/scope_exit.h"
#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"

namespace tsql {
namespace {

using enum Expr::Kind;

constexpr int kDeepestNesting = 200;
// T-SQL reads CAST(x AS varchar) as varchar(30).
constexpr int kDefaultCastLength = 30;

ExprPtr WithQuery(ExprPtr expr, std::shared_ptr<Query> query) {
  expr->query = std::move(query);
  return expr;
}

}  // namespace

ExprPtr Parser::Expression() {
  // Counts the calls of Expression that are open at once: the 200th is still accepted and the
  // 201st fails, which bounds the recursion through parentheses.
  if (++depth_ > kDeepestNesting) Fail(191, "Some part of the statement is nested too deeply.");
  const ScopeExit leave([this] { --depth_; });
  return Logic("OR");
}

ExprList Parser::Expressions() {
  ExprList list;
  do list.push_back(Expression());
  while (Accept(","));
  return list;
}

// Serves both levels: the operands of OR are chains of AND, and those of AND are negations. "a AND
// b OR c" gives OR(AND(a, b), c), while "a OR b OR c" gives one node with three operands. A lone
// operand is returned without a node around it.
ExprPtr Parser::Logic(const char* word) {
  const auto operand = [&] { return word[0] == 'O' ? Logic("AND") : Negation(); };
  ExprPtr first = operand();
  if (!At(word)) return first;
  ExprPtr logic = MakeExpr(Expr::Kind::Logic, word, std::move(first));
  while (Accept(word)) logic->operands.push_back(operand());
  return logic;
}

// NOT binds more loosely than a comparison, so "NOT a = b" negates the whole of "a = b".
ExprPtr Parser::Negation() { return Accept("NOT") ? MakeExpr(Not, {}, Negation()) : Comparison(); }

ExprPtr Parser::Comparison() {
  ExprPtr left = Sum();
  // A shortcut for list items and arguments: none of the tests below could match these two tokens.
  if (At(",") || At(")")) return left;
  for (const char* sign : {"=", "<>", "!=", "<", ">", "<=", ">="}) {
    if (!Accept(sign)) continue;
    // "> =", "< =" and "< >" may be written apart; no other sign takes a second one.
    const std::string_view first = sign;
    std::string second;
    if ((first == "<" || first == ">") && Accept("="))
      second = "=";
    else if (first == "<" && Accept(">"))
      second = ">";
    // Comparisons do not chain: in "a = b = c" the second sign is left unread.
    return MakeExpr(Compare, sign + second, std::move(left), Sum());
  }
  if (Accept("IS")) {
    const bool negated = Accept("NOT");
    Expect("NULL");
    return MakeExpr(IsNull, negated ? " IS NOT NULL" : " IS NULL", std::move(left));
  }
  // Looks past NOT without taking it. If no LIKE, IN or BETWEEN follows, the NOT stays for the
  // caller.
  const std::size_t word = At("NOT") ? 1 : 0;
  if (!At("LIKE", word) && !At("IN", word) && !At("BETWEEN", word)) return left;
  if (Accept("NOT")) return MakeExpr(Not, {}, NegatableTest(std::move(left)));
  return NegatableTest(std::move(left));
}

// Comparison has checked that one of the three words is next and has taken a NOT before it, so the
// final Expect("IN") is sure to match.
ExprPtr Parser::NegatableTest(ExprPtr left) {
  if (Accept("LIKE")) {
    ExprPtr like = MakeExpr(Like, {}, std::move(left), Sum());
    if (Accept("ESCAPE")) like->operands.push_back(Sum());
    return like;
  }
  if (Accept("BETWEEN")) {
    // The bounds are read by Sum, which stops at AND. Expression would take the AND between the
    // bounds as a logical one.
    ExprPtr between = MakeExpr(Between, {}, std::move(left), Sum());
    Expect("AND");
    between->operands.push_back(Sum());
    return between;
  }
  Expect("IN");
  // Tested before the list, because both forms begin with a parenthesis.
  if (AtQuery()) return WithQuery(MakeExpr(InQuery, {}, std::move(left)), QueryInParentheses());
  ExprPtr in = MakeExpr(InList, {}, std::move(left));
  Expect("(");
  std::ranges::move(Expressions(), std::back_inserter(in->operands));
  Expect(")");
  return in;
}

ExprPtr Parser::Sum() {
  ExprPtr left = Product();
  // The loop groups to the left: "10 - 3 - 2" is (10 - 3) - 2, or 5. In T-SQL the bit operators
  // share the level of plus and minus.
  while (At("+") || At("-") || At("&") || At("|")) {
    const std::string sign = Keyed(Taken());
    left = MakeExpr(Arithmetic, sign, std::move(left), Product());
  }
  return left;
}

ExprPtr Parser::Product() {
  ExprPtr left = Signed();
  while (At("*") || At("/") || At("%")) {
    const std::string sign = Keyed(Taken());
    left = MakeExpr(Arithmetic, sign, std::move(left), Signed());
  }
  return left;
}

ExprPtr Parser::Signed() {
  if (Accept("-")) return MakeExpr(Negate, {}, Signed());
  // A unary plus leaves no node.
  if (Accept("+")) return Signed();
  ExprPtr value = Primary();
  if (Accept("COLLATE")) {
    const std::string collation = Key();
    // These two collations are accepted without a trace in the tree; another one is refused.
    if (collation != "DATABASE_DEFAULT" && collation != "TURKISH_CI_AS")
      Unsupported("the collation " + collation);
  }
  return value;
}

ExprPtr Parser::Primary() {
  if (Peek().token.IsSlot() || At("NULL")) return Literal();
  if (Peek().token.kind == Token::Kind::Variable) {
    return Input(Expr::Kind::Variable, VariableIndex(Keyed(Taken())));
  }
  // CAST is not a reserved word in T-SQL, so it is a cast only before a parenthesis and may
  // otherwise name a column. CONVERT is reserved and is tested further down.
  if (AtName()) return At("CAST") && At("(", 1) ? CastExpression() : NameExpression();
  // Must come before the plain parenthesis, which would otherwise swallow the start of a subquery.
  if (AtQuery()) return WithQuery(MakeExpr(Subquery), QueryInParentheses());
  if (Accept("(")) {
    ExprPtr inner = Expression();
    Expect(")");
    return inner;
  }
  if (Accept("CASE")) return CaseExpression();
  if (At("CONVERT")) return CastExpression();
  if (Accept("EXISTS")) return WithQuery(MakeExpr(Exists), QueryInParentheses());
  if (Accept("DEFAULT")) return MakeExpr(Default);
  // UPDATE, LEFT and RIGHT are reserved words that act as functions only before a parenthesis.
  // UPDATE(c) asks in a trigger whether column c was written.
  if (At("(", 1)) {
    if (Accept("UPDATE")) return MakeExpr(Updated, KeyList()[0]);
    if (At("LEFT") || At("RIGHT")) return FunctionCall(Keyed(Taken()), {});
  }
  FailSyntax();
}

ExprPtr Parser::Literal() {
  if (Accept("NULL")) return MakeExpr(Constant);
  if (!Peek().token.IsSlot()) FailSyntax();
  // Inside Shaped, and with slot values at hand, the literal becomes an input, so the tree does
  // not hold its value. Otherwise the value is read into a constant, which a parameter cannot
  // supply.
  if (slot_values_ && statement_) return Input(Slot, lexemes_[next_++].slot);
  if (Peek().token.kind == Token::Kind::Parameter) FailSyntax();
  ExprPtr constant = MakeExpr(Constant);
  constant->constant = LiteralOf(lexemes_[next_++].token);
  return constant;
}

// "CASE x WHEN 1" becomes "CASE WHEN x = 1", by reading x again for each branch.
ExprPtr Parser::CaseExpression() {
  const std::size_t subject = next_;
  const bool has_subject = !At("WHEN");
  // This first reading only moves next_ past the subject; its tree is dropped.
  if (has_subject) Expression();
  ExprPtr choice = MakeExpr(Case);
  do {
    Expect("WHEN");
    ExprPtr condition = Expression();
    if (has_subject) {
      // Goes back to the subject for a fresh tree, since a node has one owner, and then returns to
      // where the condition ended.
      const std::size_t resume = std::exchange(next_, subject);
      condition = MakeExpr(Compare, "=", Expression(), std::move(condition));
      next_ = resume;
    }
    choice->operands.push_back(std::move(condition));
    Expect("THEN");
    choice->operands.push_back(Expression());
  } while (At("WHEN"));
  // Operands are pairs with the ELSE value last: "CASE WHEN a THEN 1 WHEN b THEN 2 END" gives a,
  // 1, b, 2 and NULL. Condition in parse_statement.cpp builds the same layout.
  choice->operands.push_back(Accept("ELSE") ? Expression() : MakeExpr(Constant));
  Expect("END");
  return choice;
}

ExprPtr Parser::CastExpression() {
  ExprPtr cast = MakeExpr(Cast);
  const bool convert = Keyed(Taken()) == "CONVERT";
  Expect("(");
  if (convert) {
    cast->type = DataType(kDefaultCastLength);
    Expect(",");
    // CONVERT has the type first, and its optional style becomes the second operand.
    cast->operands = Expressions();
  } else {
    cast->operands.push_back(Expression());
    Expect("AS");
    cast->type = DataType(kDefaultCastLength);
  }
  Expect(")");
  return cast;
}

ExprPtr Parser::NameExpression() {
  if (Keyed(Peek()).starts_with("@@")) return MakeExpr(Function, Key());
  if (Accept("CURRENT_TIMESTAMP")) return MakeExpr(Function, "GETDATE");
  ExprPtr column = MakeExpr(Expr::Kind::Column);
  // Only the last qualifier survives: "dbo.t.c" gives qualifier t and name c. The inner loop also
  // passes the double dot in "db..t".
  while (At(".", 1)) {
    column->qualifier = Key();
    while (Accept(".")) {
    }
    if (Accept("*")) {
      column->kind = Star;
      return column;
    }
  }
  // The key is taken by Peek before Spelling moves on from the same token.
  column->name = Keyed(Peek());
  column->spelling = Spelling();
  if (At("(") && !At("SELECT", 1)) return FunctionCall(column->name, column->qualifier);
  return column;
}

ExprPtr Parser::FunctionCall(std::string name, std::string schema) {
  ExprPtr call = MakeExpr(Function, std::move(name));
  call->qualifier = std::move(schema);
  Expect("(");
  call->distinct = Accept("DISTINCT");
  // COUNT(*) gets a single Star operand, while an empty argument list gives no operands.
  if (Accept("*")) {
    call->operands.push_back(MakeExpr(Star));
  } else if (!At(")")) {
    call->operands = Expressions();
  }
  Expect(")");
  if (Accept("OVER")) call->window = WindowClause();
  return call;
}

std::unique_ptr<Window> Parser::WindowClause() {
  auto window = std::make_unique<Window>();
  Expect("(");
  if (Accept("PARTITION")) {
    Expect("BY");
    window->partition = Expressions();
  }
  if (Accept("ORDER")) window->order = OrderItems();
  static const std::set<std::string> kFrameWords = {
      "ROWS", "RANGE", "BETWEEN", "UNBOUNDED", "PRECEDING", "FOLLOWING", "CURRENT", "ROW", "AND"};
  while (!Accept(")")) {
    // The frame is rebuilt as text with a space before each word. A number becomes part of that
    // text, so it is read by FixedNumber and not as an input.
    window->frame +=
        " " + (kFrameWords.contains(Keyed(Peek())) ? Keyed(Taken()) : std::to_string(FixedNumber()));
  }
  return window;
}

}  // namespace tsql
