#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "suite/tsql/table.h"

// The syntax tree. Names are keys (upper case) unless a comment says otherwise.
namespace tsql {

struct Expr;
struct Query;
struct Statement;
using ExprPtr = std::unique_ptr<Expr>;
using ExprList = std::vector<ExprPtr>;

struct ObjectName {
  std::string database;
  std::string schema;
  std::string name;
};

struct OrderItem {
  ExprPtr value;
  bool descending = false;
};

struct Window {
  ExprList partition;
  std::vector<OrderItem> order;
  std::string frame;  // as SQLite spells it
};

struct Expr {
  enum class Kind {
    Slot,  // a literal or parameter, whose value comes with each execution
    Variable,
    Constant,  // a literal of a view or trigger, or NULL
    Default,
    Column,
    Star,
    Negate,
    Arithmetic,
    Cast,  // the value, and perhaps the style
    Function,
    Case,  // condition and result in turn, and last the ELSE value
    Subquery,
    // Conditions:
    Compare,
    Logic,  // AND or OR, of any number of operands
    Not,
    IsNull,
    Like,  // the text, the pattern, and perhaps the escape
    Between,
    InList,
    InQuery,
    Exists,
    Updated,
  };

  bool IsCondition() const { return kind >= Kind::Compare; }
  // Whether its value is at hand without running a query.
  bool IsSimple() const {
    return kind <= Kind::Constant || (kind == Kind::Negate && operands[0]->IsSimple());
  }

  Kind kind;
  std::string name;       // of the column, function or operator
  std::string qualifier;  // the table of a column, the schema of a function
  std::string spelling;   // of a column, as written
  int input = -1;         // of a slot or variable: its place in Statement::inputs
  TypedValue constant;
  TypeName type;
  ExprList operands;
  std::shared_ptr<Query> query;
  std::unique_ptr<Window> window;
  bool distinct = false;
};

struct TableRef {
  enum class Kind { Named, Function, Derived, Values, Join };
  enum class Join { Comma, Inner, Left, Right, Full, CrossApply, OuterApply };

  Kind kind = Kind::Named;
  ObjectName name;
  std::string alias;
  std::vector<std::string> column_names;  // as written
  bool locks = false;
  ExprList arguments;
  std::shared_ptr<Query> query;
  std::vector<ExprList> rows;
  Join join = Join::Inner;
  std::unique_ptr<TableRef> left;
  std::unique_ptr<TableRef> right;
  ExprPtr on;
};

struct SelectItem {
  ExprPtr value;
  std::string alias;  // as written
  int variable = -1;  // of "SELECT @v = ...": its place in the frame
};

struct Select {
  std::string set_operator;       // what joins it to the selects before it
  std::shared_ptr<Query> nested;  // a query in parentheses, in place of all that follows
  bool distinct = false;
  ExprPtr top;
  std::vector<SelectItem> items;
  std::unique_ptr<TableRef> from;
  ExprPtr where;
  ExprList group_by;
  ExprPtr having;
};

struct Query {
  std::vector<Select> selects;
  std::vector<OrderItem> order_by;
  ExprPtr offset;
  ExprPtr fetch;
};

enum class Operation { Insert, Update, Delete };

struct Write {
  Operation operation;
  bool truncate = false;
  TableRef target;
  std::vector<std::string> columns;
  std::vector<ExprList> rows;    // those of VALUES, or the one of SET
  std::shared_ptr<Query> query;  // of INSERT ... SELECT
  Select filter;                 // TOP, FROM and WHERE of UPDATE and DELETE
};

// CREATE, ALTER and DROP.
struct Definition {
  // In the order in which a schema is applied.
  enum class Action {
    CreateType,
    CreateTable,
    AddToTable,
    CreateIndex,
    CreateSynonym,
    CreateView,
    CreateTrigger,
    AlterColumn,
    Drop,
    DropIndex,
    DropConstraint,
    EnableTrigger,
    DisableTrigger
  };

  Action action;
  ObjectName name;
  std::string part;   // the index, constraint or trigger of that table; for Drop, the object's kind
  ObjectName target;  // of a synonym or trigger
  std::vector<Column> columns;
  std::vector<Index> indexes;
  std::vector<Constraint> constraints;
  std::int64_t identity_seed = 1;
  std::int64_t identity_step = 1;
  std::string text;  // the whole statement, of a view or trigger
  bool replace = false;
  bool if_exists = false;
};

struct Argument {
  std::string name;
  bool is_default = false;
  int output_variable = -1;
};

// The expressions of a statement, which the copies of a statement that a batch repeats share: the parser
// adds to them, and nothing changes them after.
class StatementValues {
 public:
  bool empty() const { return !list_ || list_->empty(); }
  std::size_t size() const { return list_ ? list_->size() : 0; }
  const ExprPtr& operator[](std::size_t at) const { return (*list_)[at]; }
  ExprList::const_iterator begin() const { return List().begin(); }
  ExprList::const_iterator end() const { return List().end(); }
  operator const ExprList&() const { return List(); }

  void push_back(ExprPtr expr) {
    if (!list_) list_ = std::make_shared<ExprList>();
    list_->push_back(std::move(expr));
  }
  StatementValues& operator=(ExprList list) {
    list_ = std::make_shared<ExprList>(std::move(list));
    return *this;
  }

 private:
  const ExprList& List() const {
    static const ExprList kNone;
    return list_ ? *list_ : kNone;
  }

  std::shared_ptr<ExprList> list_;
};

// The text of a statement with "?" for the values that vary, by which statements of one shape share their
// plans; hashed once, as a plan is looked up by it each time the statement runs.
struct StatementShape {
  explicit StatementShape(std::string shape) : text(std::move(shape)), hash(HashOf(text)) {}
  static std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>()(text); }

  std::string text;
  std::size_t hash;
};

struct Statement {
  enum class Kind {
    Block,
    Select,
    Write,
    Define,
    Assign,
    If,
    Execute,
    SetOption,
    RaiseError,
    Throw,
    BeginTransaction,
    Commit,
    Rollback,
    Return
  };

  Kind kind = Kind::Block;
  // Statements of one shape share their plans; null for one that needs no plan.
  std::shared_ptr<const StatementShape> shape;
  // Where in the frame the values of its slots and variables are.
  std::vector<int> inputs;
  bool uses_temp_table = false;

  std::vector<Statement> children;  // of a block; THEN and ELSE of an IF
  StatementValues values;           // the condition, assigned value, arguments or option value
  // A statement repeated in one batch shares its query and write with the first of its kind.
  std::shared_ptr<Query> query;
  std::shared_ptr<const Write> write;
  std::unique_ptr<Definition> definition;
  int variable = -1;  // that is assigned, or takes a procedure's return code
  ObjectName name;    // the procedure, or the table of IDENTITY_INSERT
  std::string option;
  std::vector<Argument> arguments;
  // Of a statement that repeats one read before in the same list of a batch: that one, which it is run as,
  // with the values of its slots `slot_shift` further on in the frame. Such a statement has nothing else.
  std::shared_ptr<const Statement> repeats;
  int slot_shift = 0;
};

struct Variable {
  std::string name;
  TypeName type;
  bool declared = true;  // otherwise it must be a parameter of the calling routine
};

// Runs in a frame that holds the values of its slots and then those of its variables.
struct Batch {
  Statement body;
  std::vector<Variable> variables;
  // Slots whose values the syntax depends on, such as the 35 of VARCHAR(35).
  std::vector<std::pair<int, Value>> fixed_slots;
  bool reusable = true;
};

struct View {
  std::vector<std::string> column_names;
  std::shared_ptr<Query> query;
};

struct Trigger {
  std::string name;
  std::vector<Operation> operations;
  bool instead = false;
  // A constraint's trigger may fire itself, and an update fires it only by setting one of `columns`.
  bool is_constraint = false;
  std::vector<std::string> columns;
  Batch batch;
  // Of a constraint that only refuses a write: the condition that finds a row breaking it, and the
  // statement that raises its error.
  std::string conflict;
  std::string refusal;
  // Of such a constraint that finds its rows among `inserted` alone: when a row named C breaks it.
  std::string row_conflict;
  // For a statement that writes one row, when there is a faster body that does the same; it reads these
  // columns of the row as the variables that RowVariable names, in turn.
  std::shared_ptr<const Batch> single_row_batch;
  std::vector<std::string> row_variables = {};
  // The columns of `inserted` and `deleted` that it reads, when they are known: an UPDATE then needs of each
  // row only those for it. Unknown for a trigger that may read any.
  std::optional<std::vector<std::string>> reads = std::nullopt;
  // Of a foreign key, over one row: a query of SQLite's own that finds the row's parent, its key given as the
  // parameters in the order of `row_variables`. When it finds one the key is kept; otherwise the single-row
  // batch decides, and raises the error.
  std::string parent_probe = {};
};

struct Parameter {
  std::string name;
  TypeName type;
  bool optional = false;
  TypedValue default_value;
  bool output = false;
};

}  // namespace tsql
