#pragma once

#include <cstring>
#include <deque>
#include <optional>
#include <span>

#include "suite/tsql/lexer.h"
#include "suite/tsql/syntax.h"

namespace tsql {

// Recursive descent over one text, which must outlive the parser. Each public call reads all of it.
class Parser {
 public:
  // For stored text, whose literals become constants.
  explicit Parser(std::string_view sql);
  // For a client's batch, whose literals become slots; `slot_values` are those that ShapeOf found.
  Parser(std::string_view sql, const std::vector<TypedValue>& slot_values);

  // For a client's batch without parameters, read once: puts the values of its slots into `values` and reads
  // the batch; nullopt, putting nothing, when the text names a parameter or its shape would be no longer than
  // `kept`, so that a batch of that shape may be found again. The slots are found first in one pass over the
  // bytes, and a statement that repeats one read before in the same list is known by its bytes between the
  // slots, without being lexed.
  static std::optional<Batch> ReadLongBatch(std::string_view sql, std::vector<TypedValue>& values,
                                            std::size_t kept);
  Batch ReadBatch();
  View ReadView();
  Trigger ReadTrigger();
  ExprPtr ReadExpression();
  ObjectName ReadName();
  std::vector<Column> ReadColumns();
  std::vector<Parameter> ReadParameters();

 private:
  // A long batch has millions of lexemes, so they are kept small.
  struct Lexeme {
    Token token;
    int slot = -1;
    // Of its key in `keys_`, made when the parser first asks for it, as a statement that repeats another is
    // copied without being looked at; -1 until then.
    mutable int key = -1;
    bool fixed = false;
  };

  // Of a word, name, variable or symbol; empty for a slot.
  const std::string& Keyed(const Lexeme& lexeme) const {
    if (lexeme.key < 0) MakeKey(lexeme);
    return keys_[lexeme.key];
  }
  void MakeKey(const Lexeme& lexeme) const;

  // parser.cpp. The parser asks for one keyword after another at each token, so these are inline, and a key
  // whose first letter differs is passed over without comparing the rest. A long batch is lexed as the
  // parser goes, so a lexeme is at hand only until the next is asked for.
  const Lexeme& Peek(std::size_t ahead = 0) const {
    const std::size_t at = next_ + ahead;
    furthest_ = std::max(furthest_, at);
    return at < lexemes_.size() ? lexemes_[at] : Beyond(at);
  }
  const Lexeme& Beyond(std::size_t at) const;
  void LexOne() const;
  // The lexeme at hand, passed over.
  const Lexeme& Taken() {
    const Lexeme& lexeme = Peek();
    ++next_;
    return lexeme;
  }
  bool At(const char* keyword, std::size_t ahead = 0) const {
    const Lexeme& lexeme = Peek(ahead);
    const std::string& key = Keyed(lexeme);
    return key[0] == keyword[0] && std::strcmp(key.c_str(), keyword) == 0 &&
           lexeme.token.kind != Token::Kind::QuotedName;
  }
  bool Accept(const char* keyword) {
    if (!At(keyword)) return false;
    ++next_;
    return true;
  }
  void Expect(const char* keyword);
  void ExpectEnd();
  bool AtEnd() const;
  bool AtName(std::size_t ahead = 0) const;
  bool AtQuery(std::size_t ahead = 0) const;
  std::size_t AfterParentheses(std::size_t ahead) const;
  [[noreturn]] void FailSyntax() const;
  std::string Key();
  std::string Spelling();
  std::vector<std::string> SpellingList();
  std::vector<std::string> KeyList();
  ObjectName QualifiedName();
  Value FixedLiteral();
  std::int64_t FixedNumber();
  TypeName DataType(int default_length);
  std::string TextFrom(std::size_t first) const;
  int VariableIndex(const std::string& name);
  ExprPtr Input(Expr::Kind kind, int frame_index);

  // parse_expression.cpp
  ExprPtr Expression();
  ExprList Expressions();
  ExprPtr Logic(const char* word);
  ExprPtr Negation();
  ExprPtr Comparison();
  ExprPtr NegatableTest(ExprPtr left);
  ExprPtr Sum();
  ExprPtr Product();
  ExprPtr Signed();
  ExprPtr Primary();
  ExprPtr Literal();
  ExprPtr CaseExpression();
  ExprPtr CastExpression();
  ExprPtr NameExpression();
  ExprPtr FunctionCall(std::string name, std::string schema);
  std::unique_ptr<Window> WindowClause();

  // parse_query.cpp
  std::shared_ptr<Query> QueryExpression();
  std::shared_ptr<Query> QueryInParentheses();
  Select SelectClause();
  ExprPtr TopClause();
  SelectItem Item();
  std::string Alias();
  std::vector<OrderItem> OrderItems();
  std::unique_ptr<TableRef> FromClause();
  std::unique_ptr<TableRef> JoinedTables();
  std::optional<TableRef::Join> JoinOperator(bool& needs_condition);
  std::unique_ptr<TableRef> TablePrimary();
  bool AtHints() const;
  void Hints(TableRef& table);
  std::vector<ExprList> ValueRows();

  // parse_statement.cpp
  // Where a statement of a list was read: from which lexeme, how many it took, and how many the parser
  // looked at to read it.
  struct Reading {
    std::size_t first;
    std::size_t length;
    std::size_t extent;
    std::size_t index;  // in the list
    // Of a long batch, in its bytes: where the statement starts and ends and the end of the last lexeme
    // looked at, and its slots: the first, those up to its end, and those up to that lexeme.
    const char* start = nullptr;
    const char* end = nullptr;
    const char* extent_end = nullptr;
    std::size_t first_slot = 0, own_slots = 0, seen_slots = 0;
  };
  void ListedStatement(std::vector<Statement>& list, std::vector<Reading>& readings);
  bool Repeats(const Reading& reading) const;
  // Of a long batch.
  bool PlaceReading(Reading& reading) const;
  bool SkipRepetition(std::vector<Statement>& list, const std::vector<Reading>& readings);
  const char* RepetitionEnd(const Reading& reading, const char* start, std::size_t first_slot) const;
  std::size_t SlotsBefore(const char* at) const;
  Statement AnyStatement();
  Statement Shaped(void (Parser::*read)(Statement&));
  void SimpleStatement(Statement& statement);
  Statement BlockStatement();
  Statement IfStatement();
  void Condition(Statement& statement);
  Statement DeclareStatement();
  void Declaration(Statement& statement);
  void SetStatement(Statement& statement);
  void InsertStatement(Statement& statement);
  void UpdateStatement(Statement& statement);
  void DeleteStatement(Statement& statement);
  void TruncateStatement(Statement& statement);
  Write& WriteTarget(Statement& statement, Operation operation, const char* optional_word);
  void WriteFilter(Write& write);
  ExprPtr AssignedValue(const std::function<ExprPtr()>& old_value);
  void ExecuteStatement(Statement& statement);
  void RaiseErrorStatement(Statement& statement);
  void ThrowStatement(Statement& statement);
  void TransactionStatement(Statement& statement);

  // parse_definition.cpp
  Statement DefinitionStatement();
  Definition CreateOrAlter();
  Definition CreateIndex();
  Definition AlterTable();
  Statement DropStatement();
  void TableElements(Definition& table);
  void ColumnDefinition(Definition& table);
  bool ConstraintDefinition(Definition& table, const std::string& column);
  void ForeignKey(Constraint& key);
  std::vector<std::string> IndexColumns();
  View ViewDefinition(Definition& definition);
  Trigger TriggerDefinition(Definition& definition);

  explicit Parser(std::string_view sql, bool lexed_whole);

  std::string_view sql_;
  mutable Lexer lexer_;
  mutable std::vector<Lexeme> lexemes_;
  mutable bool lexed_all_ = false;
  mutable int lexed_slots_ = 0;
  // Of a long batch, whose slots were found before it was read.
  std::vector<SlotPlace> slot_places_;
  bool by_bytes_ = false;
  mutable std::deque<std::string> keys_{std::string()};  // the first for all slots
  std::size_t next_ = 0;
  const std::vector<TypedValue>* slot_values_ = nullptr;
  Batch batch_;
  Statement* statement_ = nullptr;  // that takes the inputs being read
  int depth_ = 0;
  mutable std::size_t furthest_ = 0;  // the last lexeme looked at
};

ExprPtr MakeExpr(Expr::Kind kind, std::string name = {}, ExprPtr first = nullptr, ExprPtr second = nullptr);

}  // namespace tsql
