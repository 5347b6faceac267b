#pragma once

#include <exception>
#include <limits>
#include <map>
#include <memory>

#include "suite/tsql/plan.h"

namespace tsql {

class Session;

// What a statement wrote, as its triggers see it. Each row ends with its row id.
struct Transition {
  std::shared_ptr<const Table> table;
  std::shared_ptr<RowSet> inserted = std::make_shared<RowSet>();
  std::shared_ptr<RowSet> deleted = std::make_shared<RowSet>();
  Operation operation = Operation::Insert;
  std::span<const int> columns;
  // The columns that its rows hold, in order, where an UPDATE read only those that its triggers read; empty
  // when the rows are whole.
  std::span<const int> present;

  bool Updated(int column) const;
  bool Holds(int column) const;
};

// The state of one running batch.
struct Frame {
  std::string database;
  std::vector<TypedValue> values;
  const Transition* transition = nullptr;  // in a trigger
};

// The rows last fetched from a RowSource, with the indexes built on them since.
struct FetchedRows {
  std::string call;
  std::shared_ptr<const RowSet> rows;
  int searches = 0;
  std::map<int, std::vector<std::pair<Value, std::size_t>>> indexes;
};

// One run of one statement.
struct Execution {
  // The one whose query SQLite is stepping on this thread.
  static Execution& Current();
  static bool IsStepping();
  static bool IsCancelled();

  const TypedValue& Input(int input) const { return frame->values[inputs[input]]; }
  // The values of a list, of which `query` computes those that are not simple.
  std::vector<TypedValue> Evaluate(const ExprList& list, const QueryPlan& query);
  // The same, taking the values of the slots, which only this run of the statement reads once.
  std::vector<TypedValue> TakeValues(const ExprList& list, const QueryPlan& query);
  // The same when the query has been run: its cells start at `computed[first]`.
  std::vector<TypedValue> Merge(const ExprList& list, const QueryPlan& query, Row& computed, int first) const;
  TypedValue SimpleValue(const Expr& expr) const;
  // The row of the plan's builtins_row.
  Row BuiltinsRow();

  Session& session;
  std::shared_ptr<const Plan> plan;
  std::shared_ptr<Frame> frame;
  std::vector<int> inputs;
  std::map<int, std::shared_ptr<FetchedRows>> fetched = {};
  // The first value that an UPDATE run by SQLite could not store. The writer finds all rows and their values
  // before it stores any, so this is raised only once SQLite has computed all of them.
  std::exception_ptr refused_store = nullptr;
  // The highest row id among the rows that a DELETE run by SQLite has noted.
  std::int64_t highest_removed = std::numeric_limits<std::int64_t>::min();
};

class RunningQuery {
 public:
  RunningQuery(Execution& execution, const QueryPlan& query, std::span<const Value> outer_values = {});
  ~RunningQuery();
  RunningQuery(const RunningQuery&) = delete;

  bool Next(Row& row);
  std::shared_ptr<RowSet> Rest();

 private:
  Execution& execution_;
  std::shared_ptr<Prepared> statement_;
};

}  // namespace tsql
