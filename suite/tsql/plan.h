#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "suite/tsql/prepared.h"
#include "suite/tsql/row_set.h"
#include "suite/tsql/syntax.h"

namespace tsql {

class DatabaseFile;
struct Execution;
struct Routine;
struct RowTrigger;

// What the binder learnt of an input and built into the plan. A plan serves all inputs that keep its pins.
struct Pin {
  enum class On { Kind, Type, Value, LikePrefix };

  bool Holds(const TypedValue& input) const;

  int input;
  On on;
  TypedValue seen;
};

// One SQLite query. Its parameter n + 1 is the statement's input n; after those come the values that a
// query under APPLY takes from the row on its left.
struct QueryPlan {
  std::shared_ptr<Prepared> statement;  // nullptr when there is nothing to compute
  std::vector<int> inputs;
  std::vector<Type> types;
};

// Rows that SQLite reads through the virtual table: those of another file, a table function, APPLY, a
// system view, `inserted` or `deleted`. They are fetched again only when the arguments change.
using RowSource = std::function<std::shared_ptr<const RowSet>(Execution&, std::span<const Value> arguments)>;

// A query finds the rows and their values; the writer then stores them one by one.
// Where a C++ row trigger found the columns that it asked for by name, kept so that the next run of the
// statement finds them at once.
struct RowTriggerColumns {
  struct Known {
    const char* name;
    std::string spelling;  // in case the same address holds another name later
    int position;
  };
  std::vector<Known> known;
};

struct WritePlan {
  std::shared_ptr<DatabaseFile> file;
  std::shared_ptr<const Table> table;  // the columns of the view, if `instead`
  bool instead = false;                // a trigger does the writing
  bool reads_own_table = false;
  std::vector<int> columns;  // that the statement sets

  Row defaults;
  // The columns whose default is not NULL, which a new row takes from `defaults`; the others start as NULL.
  std::vector<int> defaulted;
  QueryPlan computed_defaults;
  std::vector<int> computed_default_columns;
  // Of an INSERT, the columns that take no NULL and may be given one, in their order.
  std::vector<int> required;

  // By row id, which is each statement's last parameter.
  std::shared_ptr<Prepared> insert, update, remove, read;
  // The UPDATE of so many rows at once, each given as its values and then its id. A row of a wide table costs
  // SQLite much less in a block than in a statement of its own, which sets up and frees the whole row each
  // time; a smaller block saves less than it costs. It is made when a statement first has that many rows, and
  // is shared by the plans of the file that set the same columns of the table.
  static constexpr std::size_t kBlockRows = 128;
  mutable std::shared_ptr<Prepared> update_block;
  // Where the query of an UPDATE gives the old values of the columns that it sets, in their order, when that
  // is all that the statement needs of a row: -1 when `read` reads the whole row.
  int old_values_at = -1;
  // Where the query gives the whole row, when the statement needs all of it: -1 when `read` reads it.
  int row_at = -1;
  // Of an UPDATE whose triggers all say which columns they read: those and the columns that it sets, in the
  // table's order, which are all that the query gives from `row_at`; the triggers' rows hold NULL in the
  // others. Empty when the query gives the whole row.
  std::vector<int> row_columns;
  // An UPDATE that SQLite can run as it stands, changing each row where it finds it, so that the rows are
  // neither read out nor written again by their ids; without a statement when it cannot.
  QueryPlan update_in_place;
  // The same for a DELETE, and what puts back a row that it has removed, unless the row is still there.
  QueryPlan delete_in_place;
  std::shared_ptr<Prepared> restore;

  std::vector<std::shared_ptr<const Trigger>> triggers;
  // Of each of `triggers`, for its run over one row: where its `row_variables` stand in the table (-1 for one
  // that is not there), and the variables' names, found once.
  struct RowVariables {
    std::vector<int> positions;
    std::vector<std::string> names;
  };
  std::vector<RowVariables> trigger_rows;
  std::vector<const RowTrigger*> row_triggers;
  mutable std::vector<RowTriggerColumns> row_trigger_columns;  // of each row trigger
};

struct Plan {
  struct Dependency {
    std::shared_ptr<DatabaseFile> file;
    int generation;
    // Whether the plan's queries run in the file. Another is read, if at all, by the rows fetched from it.
    bool home = true;
  };

  std::vector<Pin> pins;
  std::vector<Dependency> dependencies;
  std::vector<std::shared_ptr<DatabaseFile>> locks;

  // One, or one for each row of VALUES. Of a list of values it computes those that are not simple.
  std::vector<QueryPlan> queries;
  std::shared_ptr<const std::vector<DbColumn>> columns;
  // Whether "SELECT @v = ..." reads a variable that it assigns.
  bool accumulates = false;
  std::vector<RowSource> sources;
  std::vector<const Routine*> functions;
  // Of a SELECT whose one row is made of functions that read only the session, such as SELECT @@IDENTITY:
  // each item's index in Builtins. The row is made without SQLite.
  std::vector<int> builtins_row;
  std::optional<WritePlan> write;
  // Of a SELECT: the tables that it reads, by their files, with how often it names each; null where it reads
  // more than tables (a system view, the rows of a routine or what a function of ours reads).
  using Reads = std::map<std::shared_ptr<DatabaseFile>, std::map<std::string, int>>;
  std::shared_ptr<const Reads> reads;
};

// Plans by statement shape.
class PlanCache {
 public:
  std::shared_ptr<const Plan> Find(const StatementShape& shape,
                                   const std::function<bool(const Plan&)>& fits) const;
  void Add(const StatementShape& shape, std::shared_ptr<const Plan> plan);
  void Clear() { plans_.clear(), size_ = 0; }

 private:
  // A shape is looked up by the hash that it keeps, without its text being hashed again.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const std::string& text) const { return StatementShape::HashOf(text); }
    std::size_t operator()(const StatementShape& shape) const { return shape.hash; }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const std::string& one, const std::string& other) const { return one == other; }
    bool operator()(const StatementShape& shape, const std::string& text) const { return shape.text == text; }
    bool operator()(const std::string& text, const StatementShape& shape) const { return shape.text == text; }
  };
  std::unordered_map<std::string, std::vector<std::shared_ptr<const Plan>>, Hash, Equal> plans_;
  std::size_t size_ = 0;
};

}  // namespace tsql
