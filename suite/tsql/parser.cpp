/*
 * Turns T-SQL text into lexemes and supplies the small readers that the rest of the recursive
 * descent builds on. Text is lexed whole in the constructor or, for a long batch, one lexeme at a
 * time as Peek reaches it. Readers test the lexeme at `next_` and move past it once it matches; a
 * mismatch ends in FailSyntax. Fixed literals and variables are recorded in `batch_`, inputs in
 * the statement at `statement_`.
 */
#include "suite/tsql/parser.h"

#include <cstring>
#include <unordered_set>

#include "suite/tsql/error.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

bool IsReserved(const std::string& word) {
  static const std::unordered_set<std::string> kWords = [] {
    // The pieces are joined before they are split, so each but the last must end in a space, or
    // two words would merge into one.
    const auto words = Split(
        "ADD ALL ALTER AND ANY AS ASC BEGIN BETWEEN BREAK BY CASCADE CASE CHECK CLUSTERED COLLATE COLUMN "
        "COMMIT "
        "CONSTRAINT CONTINUE CONVERT CREATE CROSS CURSOR DBCC DECLARE DEFAULT DELETE DESC DISTINCT DROP ELSE "
        "END "
        "ESCAPE EXCEPT EXEC EXECUTE EXISTS FETCH FOR FOREIGN FROM FULL GO GOTO GROUP HAVING IDENTITY IF IN "
        "INDEX "
        "INNER INSERT INTERSECT INTO IS JOIN KEY LEFT LIKE MERGE NONCLUSTERED NOT NULL OF ON OPTION OR ORDER "
        "OUTER "
        "OVER PERCENT PIVOT PRIMARY PRINT RAISERROR REFERENCES RETURN RIGHT ROLLBACK SAVE SELECT SET TABLE "
        "THEN "
        "THROW TOP TRAN TRANSACTION TRIGGER TRUNCATE UNION UNIQUE UNPIVOT UPDATE USE VALUES VIEW WHEN WHERE "
        "WHILE WITH",
        ' ');
    return std::unordered_set<std::string>(words.begin(), words.end());
  }();
  return kWords.contains(word);
}

std::optional<Type> BuiltInType(const std::string& name) {
  using enum SqlType;
  // After the kind come size and scale. DataType takes a size of 0 as none given and puts its
  // default length there for character types, so SYSNAME keeps its 128.
  static const std::map<std::string, Type> kTypes = {{"BIT", {Bit}},
                                                     {"TINYINT", {TinyInt}},
                                                     {"SMALLINT", {SmallInt}},
                                                     {"INT", {Int}},
                                                     {"INTEGER", {Int}},
                                                     {"BIGINT", {BigInt}},
                                                     {"DECIMAL", {Decimal, 18}},
                                                     {"DEC", {Decimal, 18}},
                                                     {"NUMERIC", {Decimal, 18}},
                                                     {"MONEY", {Decimal, 19, 4}},
                                                     {"FLOAT", {Float}},
                                                     {"REAL", {Float}},
                                                     {"CHAR", {Char}},
                                                     {"NCHAR", {Char}},
                                                     {"VARCHAR", {VarChar}},
                                                     {"NVARCHAR", {VarChar}},
                                                     {"SYSNAME", {VarChar, 128}},
                                                     {"TEXT", {Memo}},
                                                     {"NTEXT", {Memo}},
                                                     {"XML", {Memo}},
                                                     {"UNIQUEIDENTIFIER", {Char, 36}},
                                                     {"DATE", {Date}},
                                                     {"DATETIME", {DateTime}},
                                                     {"SMALLDATETIME", {DateTime, kSmallDateTime}},
                                                     {"IMAGE", {Blob}},
                                                     {"BINARY", {Blob}},
                                                     {"VARBINARY", {Blob}}};
  const auto found = kTypes.find(name);
  return found == kTypes.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

// Null operands are left out rather than stored, so a `second` given without a `first` becomes
// operand 0.
ExprPtr MakeExpr(Expr::Kind kind, std::string name, ExprPtr first, ExprPtr second) {
  auto expr = std::make_unique<Expr>();
  expr->kind = kind;
  expr->name = std::move(name);
  if (first) expr->operands.push_back(std::move(first));
  if (second) expr->operands.push_back(std::move(second));
  return expr;
}

Parser::Parser(std::string_view sql) : Parser(sql, true) {}

Parser::Parser(std::string_view sql, bool lexed_whole) : sql_(sql), lexer_(sql) {
  // Nothing may be lexed yet: ReadLongBatch must first fill `slot_places_`, which LexOne checks
  // each slot against.
  if (!lexed_whole) {
    lexemes_.reserve(1024);
    return;
  }
  lexemes_.reserve(sql.size() / 4 + 1);
  while (!lexed_all_) LexOne();
}

void Parser::LexOne() const {
  Lexeme& lexeme = lexemes_.emplace_back();
  lexeme.token = lexer_.Next();
  if (lexeme.token.IsSlot()) {
    // The slots that the lexer finds are those found before, or their values would be another's.
    if (by_bytes_ && (std::size_t(lexed_slots_) >= slot_places_.size() ||
                      slot_places_[lexed_slots_].offset != lexeme.token.text.data() - sql_.data()))
      Unsupported("this text, whose values are not where they were found");
    // Slots are numbered from 0 in the order of the text, which is also the order of
    // `slot_places_`.
    lexeme.slot = lexed_slots_++;
  }
  if (lexeme.token.kind == Token::Kind::End) lexed_all_ = true;
}

const Parser::Lexeme& Parser::Beyond(std::size_t at) const {
  while (!lexed_all_ && lexemes_.size() <= at) LexOne();
  // The last lexeme is End by now, so looking any distance past the text gives End and callers
  // need no bounds check.
  return at < lexemes_.size() ? lexemes_[at] : lexemes_.back();
}

void Parser::MakeKey(const Lexeme& lexeme) const {
  if (lexeme.token.IsSlot()) {
    // Key 0 is the empty string, which matches no keyword, so At is false on a slot.
    lexeme.key = 0;
    return;
  }
  const bool quoted = lexeme.token.kind == Token::Kind::QuotedName;
  // The index is taken before the push. `keys_` is a deque because Keyed hands out references,
  // which stay valid while it grows at the end.
  lexeme.key = int(keys_.size());
  keys_.push_back(quoted ? KeyOf(Unquoted(lexeme.token.text)) : KeyOf(lexeme.token.text));
}

Parser::Parser(std::string_view sql, const std::vector<TypedValue>& slot_values) : Parser(sql) {
  // Only the address is kept, so the values must outlive the parser. A non-null pointer also makes
  // FixedLiteral record its slots and shifts the indexes from VariableIndex.
  slot_values_ = &slot_values;
}

std::optional<Batch> Parser::ReadLongBatch(std::string_view sql, std::vector<TypedValue>& values,
                                           std::size_t kept) {
  if (sql.size() >= std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  Parser parser(sql, false);
  if (!FindSlots(sql, values, parser.slot_places_)) return std::nullopt;
  std::size_t shape_size = sql.size();
  // A slot counts as one byte of the shape: 100 bytes of text with slots of 5 and 3 bytes have a
  // shape of 100 - 4 - 2 = 94.
  for (const SlotPlace& place : parser.slot_places_) shape_size -= place.size - 1;
  if (shape_size <= kept) {
    values.clear();
    return std::nullopt;
  }
  parser.slot_values_ = &values;
  // Set before the first Peek, so that every slot lexed is checked against the places found.
  parser.by_bytes_ = true;
  return parser.ReadBatch();
}

Batch Parser::ReadBatch() {
  std::vector<Reading> readings;
  while (!AtEnd()) {
    // Semicolons and GO are only skipped between statements, so the statements on both sides of a
    // GO land in the same list.
    if (!Accept(";") && !Accept("GO")) ListedStatement(batch_.body.children, readings);
  }
  // The batch is moved out, so a parser can give it only once.
  return std::move(batch_);
}

ExprPtr Parser::ReadExpression() {
  ExprPtr expression = Expression();
  ExpectEnd();
  return expression;
}

ObjectName Parser::ReadName() {
  ObjectName name = QualifiedName();
  ExpectEnd();
  return name;
}

std::vector<Parameter> Parser::ReadParameters() {
  std::vector<Parameter> parameters;
  while (!AtEnd()) {
    if (!parameters.empty()) Expect(",");
    // This also refuses a trailing comma, after which the next lexeme is End.
    if (Peek().token.kind != Token::Kind::Variable) FailSyntax();
    // The name is read before the type, as braced initializers run in order. A character type
    // without a length gets length 1.
    Parameter parameter{.name = Keyed(Taken()), .type = DataType(1)};
    if (Accept("=")) {
      parameter.optional = true;
      // After a minus only a whole number is accepted: -5 is stored as an integer of type `kInt`,
      // while -2.5 is a syntax error.
      parameter.default_value =
          At("-") ? TypedValue{Value::Integer(FixedNumber()), kInt} : Literal()->constant;
    }
    parameter.output = Accept("OUTPUT") || Accept("OUT");
    parameters.push_back(std::move(parameter));
  }
  return parameters;
}

void Parser::Expect(const char* keyword) {
  if (!Accept(keyword)) FailSyntax();
}

void Parser::ExpectEnd() {
  if (!AtEnd()) FailSyntax();
}

bool Parser::AtEnd() const { return Peek().token.kind == Token::Kind::End; }

bool Parser::AtName(std::size_t ahead) const {
  const Lexeme& lexeme = Peek(ahead);
  // Quoting lifts the reservation: a quoted ORDER is a name, a bare one is not.
  return lexeme.token.kind == Token::Kind::QuotedName ||
         (lexeme.token.kind == Token::Kind::Word && !IsReserved(Keyed(lexeme)));
}

// Tells "((SELECT 1) UNION SELECT 2)" from "((SELECT 1) + 2)" and "((SELECT 1 A) X JOIN ...)".
bool Parser::AtQuery(std::size_t ahead) const {
  if (!At("(", ahead)) return false;
  if (At("SELECT", ahead + 1)) return true;
  if (!AtQuery(ahead + 1)) return false;
  // In "((SELECT 1) + 2)" the inner parentheses start at lexeme 1 and this gives 5, the plus, so
  // the whole is no query. Nothing is consumed, but `furthest_` moves on.
  const std::size_t after = AfterParentheses(ahead + 1);
  return At(")", after) || At("UNION", after) || At("EXCEPT", after) || At("INTERSECT", after);
}

// Expects "(" at `ahead` and returns the position after its match; on any other lexeme it returns
// the next position.
std::size_t Parser::AfterParentheses(std::size_t ahead) const {
  int depth = 0;
  do {
    // Without this an unclosed parenthesis would loop forever, since Peek keeps giving End.
    if (Peek(ahead).token.kind == Token::Kind::End) FailSyntax();
    depth += At("(", ahead) - At(")", ahead);
    ++ahead;
  } while (depth > 0);
  return ahead;
}

void Parser::FailSyntax() const {
  if (AtEnd()) Fail(102, "Incorrect syntax at the end of the statement.");
  const std::string_view text = Peek().token.text;
  const auto line = 1 + std::count(sql_.data(), text.data(), '\n');
  Fail(102, "Incorrect syntax near '" + std::string(text) + "' in line " + std::to_string(line) +
                ", or syntax that the embedded engine does not support.");
}

std::string Parser::Key() {
  if (!AtName()) FailSyntax();
  return Keyed(Taken());
}

std::string Parser::Spelling() {
  if (!AtName()) FailSyntax();
  // AtName has already had this lexeme read, so it can be indexed directly. Unlike Key, this keeps
  // the name as written, without its quotes.
  return Unquoted(lexemes_[next_++].token.text);
}

std::vector<std::string> Parser::SpellingList() {
  std::vector<std::string> names;
  Expect("(");
  do names.push_back(Spelling());
  while (Accept(","));
  Expect(")");
  return names;
}

std::vector<std::string> Parser::KeyList() {
  std::vector<std::string> names;
  Expect("(");
  do {
    // Only the last part of a dotted name is kept: "(T.A, B)" gives A and B.
    names.push_back(Key());
    while (Accept(".")) names.back() = Key();
  } while (Accept(","));
  Expect(")");
  return names;
}

ObjectName Parser::QualifiedName() {
  ObjectName name{.name = Key()};
  for (int dots = 0; dots < 2 && Accept("."); ++dots) {
    // Each dot shifts the parts left: A.B.C goes from A to A.B to all three. In "A..C" the middle
    // part becomes an empty schema. A third dot is left to the caller.
    name = {name.schema, name.name, dots == 0 && At(".") ? "" : Key()};
  }
  if (statement_ && name.name.starts_with('#')) statement_->uses_temp_table = true;
  return name;
}

Value Parser::FixedLiteral() {
  // A parameter is a slot too, but has no literal in the text to take a value from.
  if (!Peek().token.IsSlot() || Peek().token.kind == Token::Kind::Parameter) FailSyntax();
  Lexeme& lexeme = lexemes_[next_++];
  lexeme.fixed = true;
  const Value value = LiteralOf(lexeme.token).value;
  // The value becomes part of what is read instead of staying an input, so the batch notes which
  // slot it came from and what it was.
  if (slot_values_) batch_.fixed_slots.emplace_back(lexeme.slot, value);
  return value;
}

// The minus is a lexeme of its own, so for -5 the slot is recorded with 5 and the sign is applied
// only to the result.
std::int64_t Parser::FixedNumber() {
  const int sign = Accept("-") ? -1 : 1;
  // Lengths, seeds and frame bounds are whole numbers: SQL Server refuses VARCHAR(2.5).
  if (Peek().token.kind != Token::Kind::Number || LiteralOf(Peek().token).value.kind != Value::Kind::Integer)
    FailSyntax();
  return sign * FixedLiteral().AsInteger();
}

TypeName Parser::DataType(int default_length) {
  // A schema before the type is read and dropped.
  const std::string name = QualifiedName().name;
  std::optional<Type> type = BuiltInType(name);
  // An unknown name is taken for an alias type, and a parenthesis after it is left unread.
  if (!type) return {.alias = name};
  const bool has_length = type->kind == SqlType::Char || type->kind == SqlType::VarChar;
  if (has_length && type->size == 0) type->size = default_length;
  if (!Accept("(")) return {*type};
  if (Accept("MAX")) {
    // MAX changes character types only; VARBINARY(MAX) stays a plain Blob.
    if (has_length) type = Type{SqlType::Memo};
  } else {
    const std::int64_t size = FixedNumber();
    const std::int64_t scale = Accept(",") ? FixedNumber() : 0;
    // DECIMAL(5, 6) fails here because its scale exceeds its precision.
    if (size < 1 || size > (type->kind == SqlType::Decimal ? kMostDigits : kLongestText) || scale < 0 ||
        scale > size) {
      Fail(1001, "The length, precision or scale given to the type " + name + " is invalid.");
    }
    // Other types have their size checked but not kept: FLOAT(24) remains Float. DECIMAL(10) gets
    // scale 0.
    if (has_length || type->kind == SqlType::Decimal) type = Type{type->kind, int(size), int(scale)};
  }
  Expect(")");
  return {*type};
}

// Needs at least one lexeme taken since `first`. The result runs from there to the last one taken,
// with the spacing between them as written.
std::string Parser::TextFrom(std::size_t first) const {
  const std::string_view last = lexemes_[next_ - 1].token.text;
  return {lexemes_[first].token.text.data(), last.data() + last.size()};
}

int Parser::VariableIndex(const std::string& name) {
  auto& variables = batch_.variables;
  const auto index = std::ranges::find(variables, name, &Variable::name) - variables.begin();
  // A variable met before any declaration is added as undeclared and keeps this index.
  if (index == std::ssize(variables)) variables.push_back({.name = name, .declared = false});
  // Variables follow the slot values in the frame: with 3 values the first variable has index 3.
  // The number of values must therefore not change during reading.
  return int(index + (slot_values_ ? slot_values_->size() : 0));
}

ExprPtr Parser::Input(Expr::Kind kind, int frame_index) {
  if (statement_ == nullptr) Fail(137, "A variable cannot be used here.");
  ExprPtr input = MakeExpr(kind);
  // The expression holds a position in the statement's `inputs`, and that entry holds the frame
  // index. Reading one variable twice makes two inputs.
  input->input = int(statement_->inputs.size());
  statement_->inputs.push_back(frame_index);
  return input;
}

}  // namespace tsql
