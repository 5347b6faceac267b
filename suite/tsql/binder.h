#pragma once

#include <map>
#include <optional>
#include <set>

#include "suite/tsql/execution.h"

namespace tsql {

struct Object;

// An expression in SQLite's SQL, with its T-SQL type.
struct Bound {
  std::string sql;
  Type type;
  bool nullable = true;
  // A column has the Turkish collation of itself; any other text needs to be told.
  bool collated = false;
  std::shared_ptr<const Table> table = nullptr;  // of a plain column
  int position = -1;
  int slot = -1;           // the input, if it is a slot whose type is not pinned
  std::string terms = {};  // of a decimal sum, which the next addition joins
};

// Resolves the names of a statement, types its expressions and writes it as SQLite queries.
//
// A plan runs on one file, its home. Tables of other files, like everything else that SQLite does not
// store, are read through a RowSource.
class Binder {
 public:
  // `inputs` are where the statement's inputs are in the frame.
  static std::shared_ptr<const Plan> Compile(Session& session, const Statement& statement, const Frame& frame,
                                             std::span<const int> inputs);
  // The columns of a table, view or synonym.
  static std::shared_ptr<const Table> Describe(Session& session, const ObjectName& name,
                                               const std::string& database);
  // The WHERE of a filtered index.
  static std::string IndexFilter(Session& session, const Table& table, const std::string& condition);

 private:
  // One item of a FROM clause.
  struct Source {
    std::string name;  // by which its columns are qualified
    std::string alias;
    std::shared_ptr<const Table> table;
    bool stored = false;    // otherwise its columns are c0, c1 and so on
    bool optional = false;  // on the outer side of a join
    // Of the statement's target:
    std::string row_id = {};
    std::shared_ptr<DatabaseFile> file = nullptr;
    std::shared_ptr<const Table> written = nullptr;
    bool instead = false;
  };

  struct Scope {
    Scope* outer = nullptr;
    std::vector<Source> sources = {};
    std::size_t first_visible = 0;
    // Set on the border of a query under APPLY: the outer columns that it takes as parameters.
    std::vector<std::string>* outer_values = nullptr;
    bool after_grouping = false;  // in the select list, HAVING or ORDER BY
    bool in_aggregate = false;
    bool has_aggregate = false;
    int outer_references = 0;
    std::set<std::string> groups = {};
    std::vector<std::string> ungrouped = {};
  };

  struct Output {
    std::string name;
    Bound value;
  };

  struct BoundSelect {
    bool distinct = false;
    std::vector<Output> outputs;
    std::string clauses;  // FROM to HAVING
    std::string order;
    // SQLite lets ORDER BY read an outer query only by way of the select list.
    std::vector<std::string> sort_keys;
    std::string limit;
    bool single_row = false;
    std::optional<Source> target;
  };

  struct BoundQuery {
    std::string sql;
    std::vector<Column> columns;
    bool single_row = false;
    std::optional<Source> target = {};
  };

  struct Located {
    std::shared_ptr<DatabaseFile> file;
    std::shared_ptr<const Object> object;
  };

  Binder(Session& session, const Frame& frame, std::span<const int> inputs,
         std::shared_ptr<DatabaseFile> home);

  // binder.cpp
  void BindStatement(const Statement& statement);
  void BindSelectStatement(const Query& query);
  QueryPlan BindValues(const ExprList& values, const std::function<Bound(std::size_t)>& bind);
  QueryPlan Finish(const std::string& sql, std::vector<Type> types);
  void DependOn(const std::shared_ptr<DatabaseFile>& file);
  Type Resolve(const TypeName& type);
  const TypedValue& Pinned(int input, Pin::On on);

  // bind_expression.cpp
  Bound Scalar(const Expr& expr);
  Bound UngroupedScalar(const Expr& expr);
  Bound Input(const Expr& expr, bool exact_type);
  Bound Comparand(const Expr& expr);
  Bound ColumnReference(const Expr& expr);
  std::optional<Bound> FindColumn(Scope& scope, const Expr& expr);
  Bound ColumnOf(Scope& scope, const Source& source, int position);
  Bound Arithmetic(const Expr& expr);
  Bound DecimalArithmetic(char sign, const Bound& left, const Bound& right);
  Type ExactDecimal(const Bound& number);
  Bound Cast(const Expr& expr);
  Bound Case(const ExprList& operands);
  Bound Subquery(const Query& query);
  std::string Condition(const Expr& expr);
  std::string Logic(const Expr& expr);
  std::string Like(const Expr& expr);
  std::string InList(const Expr& expr);
  std::string InQuery(const Expr& expr);

  // bind_function.cpp
  Bound Function(const Expr& call);
  std::optional<Bound> NullFunction(const Expr& call);
  std::optional<Bound> Aggregate(const Expr& call);
  std::optional<Bound> WindowFunction(const Expr& call);
  std::string Over(const Window& window);
  Bound BuiltinCall(int index, const Expr& call);
  Bound BuiltinArgument(char kind, const Expr& argument);
  const Routine* FindRoutine(const std::string& name, bool gives_table) const;
  std::vector<std::string> RoutineArguments(const Routine& routine, const ExprList& arguments);

  // bind_query.cpp
  BoundQuery BindQuery(const Query& query);
  BoundQuery InnerQuery(const Query& query);
  BoundQuery Compound(const Query& query);
  BoundSelect BindSelect(const Select& select, std::span<const OrderItem> order);
  void BindItems(const Select& select, BoundSelect& bound);
  std::string OrderBy(std::span<const OrderItem> order, BoundSelect& select, bool outputs_only);
  int OrderedOutput(const Expr& expr, const std::vector<Output>& outputs);
  std::string Limit(const Expr* count, const Expr* offset);
  static std::string SqlOf(const BoundSelect& select);
  static std::vector<Column> ColumnsOf(const std::vector<Output>& outputs);

  // bind_source.cpp
  std::string From(const TableRef& table);
  std::string JoinOf(const TableRef& join);
  std::string Named(const TableRef& table);
  std::string Stored(const TableRef& table, const Located& located);
  std::string ViewSource(const TableRef& table, const Located& located);
  std::string Derived(const TableRef& table);
  std::string Applied(const TableRef& table);
  std::string ValuesSource(const TableRef& table);
  std::string FunctionSource(const TableRef& table);
  std::string TransitionSource(const TableRef& table);
  std::string Fetched(const TableRef& table, std::shared_ptr<const Table> columns, RowSource source,
                      const std::vector<std::string>& arguments = {});
  Source& AddSource(const TableRef& table, std::shared_ptr<const Table> columns);
  Located Locate(ObjectName name);

  // bind_write.cpp
  void BindInsert(const Write& write);
  void BindUpdateOrDelete(const Write& write);
  void BindUpdateInPlace(const Source& target, const std::vector<std::optional<Bound>>& values,
                         const std::string& condition, const std::set<int>& inputs);
  void BindDeleteInPlace(const Source& target, const std::string& condition, const std::set<int>& inputs);
  void BindUpdateThroughView(const Source& target, const std::string& from, const std::string& condition,
                             const std::set<int>& inputs);
  void StartWritePlan(const Write& write, const Source& target);
  void ChooseTriggers(const Write& write);
  void BindDefaults();
  Bound AssignedValue(const Expr& value, int column);

  Session& session_;
  const Frame& frame_;
  std::span<const int> inputs_;
  std::shared_ptr<Plan> plan_ = std::make_shared<Plan>();
  std::string database_;  // of unqualified names

  std::shared_ptr<DatabaseFile> home_;
  bool reads_home_ = false;
  std::shared_ptr<DatabaseFile> other_file_;
  std::set<std::string> tables_read_;
  Plan::Reads times_read_;
  std::size_t sources_of_other_files_ = 0;

  Scope outermost_;
  Scope* scope_ = &outermost_;
  std::set<int> used_inputs_;
  const TableRef* target_ = nullptr;
  std::optional<Operation> operation_;
  int aliases_ = 0;
  int view_depth_ = 0;
  // Whether the types being found go to the client, so that the sizes of text literals matter.
  bool describing_ = false;
  // Whether equal expressions must give equal SQL, as in the select list and GROUP BY of one query.
  bool inlining_ = false;
};

// Helpers of the binder's files.
Bound Converted(Bound value, Type to, Overflow overflow = Overflow::Keep, const std::string& style = "0");
std::string Collated(const Bound& value);
std::string SqlLiteral(const Value& value);

}  // namespace tsql
