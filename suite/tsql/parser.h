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

  // For a client's batch without parameters, read once: puts the values of its slots into `values`, which
  // must outlive the parser, and answers true; false, putting nothing, when the text names a parameter or
  // its shape would be no longer than `kept`, so that a batch of that shape may be found again.
  bool TakeSlotValues(std::vector<TypedValue>& values, std::size_t kept);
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
  // whose first letter differs is passed over without comparing the rest.
  const Lexeme& Peek(std::size_t ahead = 0) const {
    furthest_ = std::max(furthest_, next_ + ahead);
    return next_ + ahead < lexemes_.size() ? lexemes_[next_ + ahead] : lexemes_.back();
  }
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
  };
  void ListedStatement(std::vector<Statement>& list, std::vector<Reading>& readings);
  bool Repeats(const Reading& reading) const;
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

  std::string_view sql_;
  std::vector<Lexeme> lexemes_;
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
