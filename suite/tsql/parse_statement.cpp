/*
 * Parses statements and lists of statements, and avoids parsing those that repeat an earlier one.
 * AnyStatement picks a reader by the first words; statements that may need a plan go through
 * Shaped, which points statement_ at the result while its reader runs and then derives the shape
 * from the tokens. ListedStatement stands above both: it compares the next statement with recent
 * Readings, by tokens or by source bytes, and on a match stores a reference with a slot shift.
 * This relies on furthest_, the last token looked at, which must be right even after a statement
 * was skipped.
 */
#include "platform/base/scope_exit.h"
#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"

namespace tsql {
namespace {

using Kind = Statement::Kind;

ExprPtr ConstantOf(Value value, Type type) {
  ExprPtr constant = MakeExpr(Expr::Kind::Constant);
  constant->constant = {std::move(value), type};
  return constant;
}

// What a reading of a statement leaves behind apart from its tree: such a statement is read anew each time.
bool HasDefinition(const Statement& statement) {
  // Looks into blocks and the branches of IF. A repetition has no children of its own, but its
  // model passed this test before it was shared.
  return statement.definition || std::ranges::any_of(statement.children, HasDefinition);
}

}  // namespace

namespace {

// The statement that the list's `model` repeats with its slots `shift` further on; the model is then shared.
Statement Repetition(Statement& model, int shift) {
  // On the first repetition the tree moves to shared storage and its place in the list becomes a
  // reference too. Later repetitions find `repeats` set and just add another.
  if (!model.repeats) {
    auto shared = std::make_shared<const Statement>(std::move(model));
    model = Statement{.kind = shared->kind, .repeats = shared};
  }
  return {.kind = model.kind, .repeats = model.repeats, .slot_shift = shift};
}

// Of a slot's first bytes: a quoted text, NULL or a number.
int SlotKind(const char* at) {
  if (*at == '\'') return 0;
  // N'a' counts as text like 'a', so the quote after the N tells it from NULL. For example 'a'
  // gives 0, NULL gives 1 and 12 gives 2.
  return *at == 'N' || *at == 'n' ? (at[1] == '\'' ? 0 : 1) : 2;
}

}  // namespace

// A batch of many rows mostly repeats a few statements with other values, such as an upsert for each row: a
// statement whose lexemes are those of one read before in the same list, as far as the parser looked to read
// it, is run as that one with its slots moved on. The first of its kind is then shared by all its
// repetitions, and each repetition is only where its slots begin.
void Parser::ListedStatement(std::vector<Statement>& list, std::vector<Reading>& readings) {
  // With by_bytes_ a repetition is found in the source before it is lexed; otherwise the tokens
  // are compared. Without slot values, as in a trigger's body, each statement is parsed, because
  // its literals are part of the tree.
  const std::size_t first = next_;
  if (by_bytes_) {
    if (SkipRepetition(list, readings)) return;
  } else if (slot_values_) {
    for (auto reading = readings.rbegin(); reading != readings.rend(); ++reading) {
      if (!Repeats(*reading)) continue;
      // One shift serves the whole statement, as its slots match the model's one for one. If the
      // model's first slot is 3 and this one's is 7, the shift is 4; without slots it stays 0.
      int shift = 0;
      for (std::size_t i = 0; i < reading->length; ++i) {
        if (lexemes_[first + i].token.IsSlot()) {
          shift = lexemes_[first + i].slot - lexemes_[reading->first + i].slot;
          break;
        }
      }
      list.push_back(Repetition(list[reading->index], shift));
      next_ = first + reading->length;
      // Records the look ahead that parsing would have made, because a statement around this one
      // measures its own extent by furthest_.
      furthest_ = std::max(furthest_, first + reading->extent - 1);
      return;
    }
  }
  // Starts the measure anew for this statement; the outer value is merged back once the extent is
  // known.
  const std::size_t outer_furthest = std::exchange(furthest_, first);
  const std::size_t variables = batch_.variables.size(), fixed_slots = batch_.fixed_slots.size();
  list.push_back(AnyStatement());
  // The extent includes tokens looked at after the end. "UPDATE t SET a = 1" ends there only
  // because no WHERE follows, so the token that showed this must match as well. next_ is
  // considered too, since it can be moved on without a look.
  const std::size_t extent = std::max(furthest_ + 1, next_) - first;
  furthest_ = std::max(outer_furthest, furthest_);
  // Skipping a statement must lose nothing. One that added a variable or a fixed slot to the batch
  // changed more than its tree, and a fixed slot's value may be built into the tree.
  const bool repeatable = slot_values_ && variables == batch_.variables.size() &&
                          fixed_slots == batch_.fixed_slots.size() && !HasDefinition(list.back());
  if (!repeatable) return;
  // Holds the position in the list and not a pointer, since the list may reallocate as it grows.
  Reading reading{first, next_ - first, extent, list.size() - 1};
  if (by_bytes_ && !PlaceReading(reading)) return;
  constexpr std::size_t kReadingsKept = 8;
  // Drops the oldest, so that the search for a match stays short in a long list.
  if (readings.size() == kReadingsKept) readings.erase(readings.begin());
  readings.push_back(reading);
}

bool Parser::Repeats(const Reading& reading) const {
  // Too few tokens are left to match the model and its look ahead, so the statement is parsed
  // instead.
  if (next_ + reading.extent > lexemes_.size()) return false;
  const Lexeme* here = &lexemes_[next_];
  const Lexeme* there = &lexemes_[reading.first];
  for (std::size_t i = 0; i < reading.extent; ++i) {
    const Token& token = here[i].token;
    const Token& model = there[i].token;
    // Slots need the same kind but not the same text. Other tokens must agree exactly, so a
    // different letter case just means another parse.
    if (token.kind != model.kind || (!token.IsSlot() && token.text != model.text)) return false;
  }
  return true;
}

// In a long batch a statement is known again by its bytes. The slots were found before, so between two of
// them the same bytes are the same tokens, and a byte more than the last lexeme that the parser looked at
// tells that it ends there too. The lexemes of a repetition are not made.
bool Parser::PlaceReading(Reading& reading) const {
  const Token& last_seen = Beyond(reading.first + reading.extent - 1).token;
  reading.extent_end = last_seen.text.data() + last_seen.text.size();
  // RepetitionEnd compares one byte beyond the last token seen, so that byte must exist within the
  // text.
  if (last_seen.kind == Token::Kind::End || reading.extent_end >= sql_.data() + sql_.size()) return false;
  reading.start = lexemes_[reading.first].token.text.data();
  const Token& last = lexemes_[reading.first + reading.length - 1].token;
  reading.end = last.text.data() + last.text.size();
  reading.first_slot = SlotsBefore(reading.start);
  // own_slots counts those inside the statement, while seen_slots adds those in the look ahead.
  // With two literals in the statement and one more looked at after it, they are 2 and 3.
  reading.own_slots = SlotsBefore(reading.end) - reading.first_slot;
  reading.seen_slots = SlotsBefore(reading.extent_end) - reading.first_slot;
  return true;
}

// A binary search that needs slot_places_ in order of offset. A slot that starts exactly at `at`
// is not counted.
std::size_t Parser::SlotsBefore(const char* at) const {
  const auto offset = std::uint32_t(at - sql_.data());
  return std::ranges::lower_bound(slot_places_, offset, {}, &SlotPlace::offset) - slot_places_.begin();
}

bool Parser::SkipRepetition(std::vector<Statement>& list, const std::vector<Reading>& readings) {
  if (readings.empty()) return false;
  const Token& here = Peek().token;
  if (here.kind == Token::Kind::End) return false;
  // The slots before this statement: those lexed, but for any that the parser has looked at ahead.
  std::size_t first_slot = std::size_t(lexed_slots_);
  // With 10 slots lexed and 2 of them at or after next_, the statement begins at slot 8.
  for (std::size_t i = next_; i < lexemes_.size(); ++i) first_slot -= lexemes_[i].token.IsSlot();
  for (auto reading = readings.rbegin(); reading != readings.rend(); ++reading) {
    const char* const end = RepetitionEnd(*reading, here.text.data(), first_slot);
    if (end == nullptr) continue;
    // A statement at slot 8 that repeats one from slot 3 gets a shift of 5.
    list.push_back(Repetition(list[reading->index], int(first_slot) - int(reading->first_slot)));
    // The lexing goes on after the repetition, as after the statement that it repeats.
    lexemes_.resize(next_);
    // The tokens looked at ahead have just been dropped, so there is more to lex even if the end
    // had been reached. next_ stays where it is: the next token lexed takes that place. Readings
    // refer to lexemes before it, which are kept.
    lexed_all_ = false;
    // Counts own_slots and not seen_slots, as the slots in the look ahead will be lexed again.
    lexed_slots_ = int(first_slot + reading->own_slots);
    lexer_.Resume(end, lexemes_[reading->first + reading->length - 1].token);
    // The repetition has no lexemes of its own, so only the look ahead counts from next_. With an
    // extent of 12 and a length of 10 the furthest token is next_ + 1.
    if (reading->extent > reading->length)
      furthest_ = std::max(furthest_, next_ + reading->extent - reading->length - 1);
    return true;
  }
  return false;
}

// Where the statement that starts at `start`, with slots from `first_slot` on, ends if it repeats the one
// read; null if it does not.
const char* Parser::RepetitionEnd(const Reading& reading, const char* start, std::size_t first_slot) const {
  if (first_slot + reading.seen_slots > slot_places_.size()) return nullptr;
  const char* const base = sql_.data();
  const char* model = reading.start;
  const char* here = start;
  const char* end = nullptr;
  // Takes one more gap than there are slots: with two slots, the bytes before the first, those
  // between them and those after the second.
  for (std::size_t i = 0; i <= reading.seen_slots; ++i) {
    // The bytes up to the next slot, or up to the byte after the last lexeme looked at.
    const char* const model_stop =
        i < reading.seen_slots ? base + slot_places_[reading.first_slot + i].offset : reading.extent_end + 1;
    const std::size_t gap = std::size_t(model_stop - model);
    if (i < reading.seen_slots) {
      // The gap must have the same length on both sides before the bytes are compared. In the last
      // gap, which has no slot at its end, the check against the end of the text keeps memcmp
      // within bounds.
      if (base + slot_places_[first_slot + i].offset - here != std::ptrdiff_t(gap)) return nullptr;
    } else if (std::size_t(base + sql_.size() - here) < gap) {
      return nullptr;
    }
    if (std::memcmp(model, here, gap) != 0) return nullptr;
    // The statement ends in the gap after its last own slot, at the same distance from that slot
    // as in the model. If it ends with a slot, the distance is 0.
    if (i == reading.own_slots) end = here + (reading.end - model);
    if (i == reading.seen_slots) break;
    // The values may differ in length, such as 5 and 12345, so each side moves on by its own
    // slot's size. Their kinds must agree, because the value's bytes are not compared.
    const SlotPlace& model_slot = slot_places_[reading.first_slot + i];
    const SlotPlace& slot = slot_places_[first_slot + i];
    if (SlotKind(base + model_slot.offset) != SlotKind(base + slot.offset)) return nullptr;
    model = base + model_slot.offset + model_slot.size;
    here = base + slot.offset + slot.size;
  }
  return end;
}

Statement Parser::AnyStatement() {
  // Takes an optional semicolon on every way out. In "IF @a = 1 SELECT 1; ELSE SELECT 2" this is
  // how IfStatement comes to see the ELSE.
  const ScopeExit skip_semicolon([this] { Accept(";"); });
  // BEGIN TRAN is no block and goes on to TransactionStatement.
  if (At("BEGIN") && !At("TRAN", 1) && !At("TRANSACTION", 1)) return BlockStatement();
  if (At("IF")) return IfStatement();
  if (Accept("DECLARE")) return DeclareStatement();
  if (At("CREATE") || At("ALTER") || At("ENABLE") || At("DISABLE")) return DefinitionStatement();
  if (Accept("DROP")) return DropStatement();
  return Shaped(&Parser::SimpleStatement);
}

// Reads a statement that may need a plan, and notes its shape and inputs.
Statement Parser::Shaped(void (Parser::*read)(Statement&)) {
  Statement statement;
  const std::size_t first = next_;
  // Literal creates slot inputs only while this is set, and it is cleared even if the reader
  // throws. Calls must not nest, as the inner one would clear it for the outer.
  statement_ = &statement;
  const ScopeExit leave([this] { statement_ = nullptr; });
  (this->*read)(statement);
  std::string shape;
  for (const Lexeme& lexeme : std::span(lexemes_).subspan(first, next_ - first)) {
    // "WHERE b = 5" and "WHERE b = 7" both give "WHERE b = ? ", so they have the same shape. A
    // fixed slot keeps its text, because its value helped to build the tree.
    const bool varies = slot_values_ && lexeme.token.IsSlot() && !lexeme.fixed;
    shape.append(varies ? "?" : lexeme.token.text) += ' ';
  }
  statement.shape = std::make_shared<const StatementShape>(std::move(shape));
  return statement;
}

void Parser::SimpleStatement(Statement& statement) {
  // Tested with At, because SelectClause takes the word SELECT itself.
  if (At("SELECT") || AtQuery()) {
    statement.kind = Kind::Select;
    statement.query = QueryExpression();
    return;
  }
  if (Accept("INSERT")) return InsertStatement(statement);
  if (Accept("UPDATE")) return UpdateStatement(statement);
  if (Accept("DELETE")) return DeleteStatement(statement);
  if (Accept("TRUNCATE")) return TruncateStatement(statement);
  if (Accept("SET")) return SetStatement(statement);
  if (Accept("EXEC") || Accept("EXECUTE")) return ExecuteStatement(statement);
  if (Accept("RAISERROR")) return RaiseErrorStatement(statement);
  if (Accept("THROW")) return ThrowStatement(statement);
  if (At("BEGIN") || At("COMMIT") || At("ROLLBACK")) return TransactionStatement(statement);
  // The last possibility, so a word that begins no statement fails here as a syntax error.
  Expect("RETURN");
  statement.kind = Kind::Return;
}

Statement Parser::BlockStatement() {
  Expect("BEGIN");
  Statement block;
  // Belongs to this one list, since a reading holds an index into block.children.
  std::vector<Reading> readings;
  while (!Accept("END")) {
    if (!Accept(";")) ListedStatement(block.children, readings);
  }
  return block;
}

Statement Parser::IfStatement() {
  // Only the condition is read inside Shaped. The branches come after it, because they set
  // statement_ for themselves. The first child is the branch for true, and a second is the ELSE.
  Statement statement = Shaped(&Parser::Condition);
  statement.children.push_back(AnyStatement());
  if (Accept("ELSE")) statement.children.push_back(AnyStatement());
  return statement;
}

void Parser::Condition(Statement& statement) {
  Expect("IF");
  statement.kind = Kind::If;
  // Stored as CASE WHEN condition THEN 1 ELSE 0 END, so the condition yields a plain value. An
  // unknown result, such as a comparison with NULL, gives 0 and so takes the ELSE.
  ExprPtr truth = MakeExpr(Expr::Kind::Case, {}, Expression(), ConstantOf(Value::Integer(1), kInt));
  truth->operands.push_back(ConstantOf(Value::Integer(0), kInt));
  statement.values.push_back(std::move(truth));
}

Statement Parser::DeclareStatement() {
  Statement block;
  do {
    Statement assignment = Shaped(&Parser::Declaration);
    // Only a declaration with a value leaves something to run: "DECLARE @a int, @b int = 5" gives
    // one child. Both variables are in the batch by then.
    if (!assignment.values.empty()) block.children.push_back(std::move(assignment));
  } while (Accept(","));
  return block;
}

void Parser::Declaration(Statement& statement) {
  if (Peek().token.kind != Token::Kind::Variable) FailSyntax();
  const std::string name = Keyed(Taken());
  if (std::ranges::count(batch_.variables, name, &Variable::name) > 0) {
    Fail(134, "The variable name '" + name + "' has already been used or declared.");
  }
  Accept("AS");
  // Added before VariableIndex looks the name up. The longer list also tells ListedStatement not
  // to treat a DECLARE as repeatable.
  batch_.variables.push_back({name, DataType(1)});
  statement.kind = Kind::Assign;
  statement.variable = VariableIndex(name);
  if (Accept("=")) statement.values.push_back(Expression());
}

// Reads "= value", or "+= value" and its like.
ExprPtr Parser::AssignedValue(const std::function<ExprPtr()>& old_value) {
  if (Accept("=")) return Expression();
  if (!At("+=") && !At("-=") && !At("*=") && !At("/=")) FailSyntax();
  // Turns "+=" into "+", so "a += 2" becomes the arithmetic a + 2.
  const std::string sign = Keyed(Taken()).substr(0, 1);
  // Called on its own line because C++ leaves the order of arguments open: the old value may add
  // an input, which must come before those of the expression.
  ExprPtr left = old_value();
  return MakeExpr(Expr::Kind::Arithmetic, sign, std::move(left), Expression());
}

void Parser::SetStatement(Statement& statement) {
  if (Peek().token.kind == Token::Kind::Variable) {
    statement.kind = Kind::Assign;
    statement.variable = VariableIndex(Keyed(Taken()));
    statement.values.push_back(
        AssignedValue([&] { return Input(Expr::Kind::Variable, statement.variable); }));
    return;
  }
  statement.kind = Kind::SetOption;
  statement.option = Key();
  // This option alone has a table name before its ON or OFF.
  if (statement.option == "IDENTITY_INSERT") statement.name = QualifiedName();
  if (At("ON") || At("OFF")) {
    // ON gives 1 and OFF gives 0.
    statement.values.push_back(ConstantOf(Value::Integer(Keyed(Taken()) == "ON"), kInt));
  } else if (AtName()) {
    statement.values.push_back(ConstantOf(Value::Text(Key()), kText));
  } else {
    // For numbers, including negative ones as in "SET LOCK_TIMEOUT -1". A bare word was taken as
    // text above.
    statement.values.push_back(Signed());
  }
}

// The statement owns the Write, so the returned reference is good while statement.write holds it.
// Callers use it to fill in the rest.
Write& Parser::WriteTarget(Statement& statement, Operation operation, const char* optional_word) {
  statement.kind = Kind::Write;
  auto written = std::make_shared<Write>(Write{.operation = operation});
  statement.write = written;
  Write& write = *written;
  // TOP stands before the target, as in "UPDATE TOP (5) t", so it is read ahead of the optional
  // word and the name.
  if (operation != Operation::Insert) write.filter.top = TopClause();
  if (optional_word) Accept(optional_word);
  write.target.name = QualifiedName();
  Hints(write.target);
  return write;
}

void Parser::WriteFilter(Write& write) {
  // In "DELETE FROM t FROM t JOIN u ON x" the first FROM was taken by WriteTarget as the optional
  // word, and this is the second.
  if (Accept("FROM")) write.filter.from = FromClause();
  if (Accept("WHERE")) write.filter.where = Expression();
  if (Accept("OPTION")) next_ += AfterParentheses(0);
}

void Parser::InsertStatement(Statement& statement) {
  Write& write = WriteTarget(statement, Operation::Insert, "INTO");
  // A parenthesis opens the column list unless a query stands inside it, as in "INSERT INTO t
  // (SELECT 1)".
  if (At("(") && !AtQuery()) write.columns = KeyList();
  if (Accept("VALUES")) {
    write.rows = ValueRows();
  } else if (Accept("DEFAULT")) {
    Expect("VALUES");
    // DEFAULT VALUES is one row without values, which differs from no rows at all.
    write.rows.emplace_back();
  } else {
    write.query = QueryExpression();
  }
}

void Parser::UpdateStatement(Statement& statement) {
  Write& write = WriteTarget(statement, Operation::Update, nullptr);
  Expect("SET");
  // An update has a single row, whose values match write.columns by position. The reference stays
  // good because no second row is added.
  ExprList& values = write.rows.emplace_back();
  do {
    if (!AtName()) FailSyntax();
    ExprPtr column = NameExpression();
    // The name is copied first, since for "+=" the next line moves the node into the expression as
    // its left operand.
    write.columns.push_back(column->name);
    values.push_back(AssignedValue([&] { return std::move(column); }));
  } while (Accept(","));
  WriteFilter(write);
}

void Parser::DeleteStatement(Statement& statement) {
  WriteFilter(WriteTarget(statement, Operation::Delete, "FROM"));
}

void Parser::TruncateStatement(Statement& statement) {
  Expect("TABLE");
  // Treated as a delete without a filter, told apart by the flag.
  WriteTarget(statement, Operation::Delete, nullptr).truncate = true;
}

void Parser::ExecuteStatement(Statement& statement) {
  statement.kind = Kind::Execute;
  if (At("(")) {
    // EXEC ('text') becomes a call of sp_executesql with one unnamed argument. Primary reads the
    // whole parenthesis, so a concatenation works too.
    statement.name.name = "SP_EXECUTESQL";
    statement.arguments.emplace_back();
    statement.values.push_back(Primary());
    return;
  }
  // Recognises "@v =", which stands both before a procedure that returns a status and before a
  // named argument.
  const auto at_assignment = [this] { return Peek().token.kind == Token::Kind::Variable && At("=", 1); };
  if (at_assignment()) {
    statement.variable = VariableIndex(Keyed(Peek()));
    next_ += 2;
  }
  statement.name = QualifiedName();
  // The next statement may follow without a semicolon, so the token must be able to begin an
  // argument.
  const bool has_arguments = Peek().token.IsSlot() || Peek().token.kind == Token::Kind::Variable ||
                             AtName() || At("-") || At("+") || At("NULL") || At("DEFAULT");
  if (!has_arguments) return;
  do {
    Argument& argument = statement.arguments.emplace_back();
    if (at_assignment()) {
      // Kept as text and not looked up by VariableIndex, because it names a parameter of the
      // procedure and not a variable of this batch.
      argument.name = Keyed(Peek());
      next_ += 2;
    }
    argument.is_default = Accept("DEFAULT");
    // arguments and values match by position, so DEFAULT gets an empty constant to hold its place.
    // A bare word is passed as text, as in "EXEC p abc", but a name that starts with @@ is
    // evaluated.
    ExprPtr value = argument.is_default ? ConstantOf({}, {})
                    : AtName() && !Keyed(Peek()).starts_with("@@")
                        ? ConstantOf(Value::Text(Spelling()), kText)
                        : Signed();
    if (value->kind == Expr::Kind::Variable && (Accept("OUTPUT") || Accept("OUT"))) {
      // The node holds a position among the statement's inputs, and the entry there gives the
      // variable to write back to.
      argument.output_variable = statement.inputs[value->input];
    }
    statement.values.push_back(std::move(value));
  } while (Accept(","));
}

void Parser::RaiseErrorStatement(Statement& statement) {
  statement.kind = Kind::RaiseError;
  Expect("(");
  statement.values = Expressions();
  // Message, severity and state are required; further values are arguments for the message.
  if (statement.values.size() < 3) FailSyntax();
  Expect(")");
  if (Accept("WITH")) Key();
}

void Parser::ThrowStatement(Statement& statement) {
  statement.kind = Kind::Throw;
  statement.values = Expressions();
  // Error number, message and state, no more and no fewer.
  if (statement.values.size() != 3) FailSyntax();
}

void Parser::TransactionStatement(Statement& statement) {
  const std::string verb = Keyed(Taken());
  statement.kind = verb == "BEGIN"    ? Kind::BeginTransaction
                   : verb == "COMMIT" ? Kind::Commit
                                      : Kind::Rollback;
  // The word is optional, so a bare COMMIT or ROLLBACK is accepted. BEGIN comes here only with
  // TRAN or TRANSACTION after it.
  if (!Accept("TRAN") && !Accept("TRANSACTION")) Accept("WORK");
}

}  // namespace tsql
