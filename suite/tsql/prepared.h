#pragma once

#include <span>
#include <string>
#include <vector>

#include "suite/tsql/value.h"

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace tsql {

// A SQLite statement, compiled when it is first used.
class Prepared {
 public:
  Prepared(sqlite3* database, std::string sql) : database_(database), sql_(std::move(sql)) {}
  Prepared(const Prepared& other) : Prepared(other.database_, other.sql_) { cells_ = other.cells_; }
  ~Prepared();

  const std::string& Sql() const { return sql_; }
  // For a statement whose columns are runs of `cells` cells that PackCells packed (CellsQuery): Read
  // gives the cells.
  void SetPackedCells(int cells) { cells_ = cells; }
  void Compile();
  // Whether it is between its first step and Reset.
  bool IsRunning() const;

  // Parameters count from 1. SQLite copies texts and blobs, unless they are lent: then they must last until
  // the statement is reset and its parameters are cleared.
  void Bind(int parameter, const Value& value, bool lent = false) {
    holds_known_ = false;
    BindValue(parameter, value, lent);
  }
  // A duplicate key fails with error 2627 and SQLite's own words.
  bool Step();
  void Read(Row& row) const;
  void Reset();

  // Runs it with these parameters, and answers whether there was a first row to put into `row`. The texts of
  // the parameters are lent for the run.
  bool Run(std::span<const Value> parameters = {}, Row* row = nullptr);

 private:
  // A parameter's number as Run left it bound, or NULL; a text or blob is bound for its run alone.
  struct Held {
    Value::Kind kind = Value::Kind::Null;
    std::int64_t bits = 0;
    bool operator==(const Held&) const = default;
  };

  void BindValue(int parameter, const Value& value, bool lent);
  void ReadPacked(Row& row) const;

  sqlite3* database_;
  std::string sql_;
  sqlite3_stmt* statement_ = nullptr;
  // What Run left bound in each parameter (NULL in those past the end), so that the next run binds only the
  // ones that differ: a row of a wide table is mostly NULL, and the rows that a statement writes mostly have
  // the numbers of the one before. A Bind from outside makes them unknown, and the next run clears them all
  // first, to NULL as SQLite compiles them.
  std::vector<Held> held_;
  bool holds_known_ = true;
  int cells_ = 0;  // when packed
};

// The query of `sql` with its `count` columns packed by PackCells into a few columns of bytes, where it has
// enough of them to gain; otherwise `sql` itself. SQLite hands a function its arguments where they stand,
// whereas each column of a result is asked for by a call of its own, and a wide row is mostly NULL.
std::string CellsQuery(const std::string& sql, std::size_t count, int most_arguments);
// tsql_cells(cell, ...)
void PackCells(sqlite3_context* context, int count, sqlite3_value** values);

// For code that SQLite calls back:
void ReadValue(sqlite3_value* from, Value& to);
void SetResult(sqlite3_context* context, const Value& value);
// Keeps the exception being handled, to be thrown again when SQLite has unwound.
void KeepCallbackError();

}  // namespace tsql
