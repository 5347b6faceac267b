#pragma once

#include <span>
#include <string>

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
  Prepared(const Prepared& other) : Prepared(other.database_, other.sql_) {}
  ~Prepared();

  const std::string& Sql() const { return sql_; }
  void Compile();
  // Whether it is between its first step and Reset.
  bool IsRunning() const;

  // Parameters count from 1. SQLite copies texts and blobs, unless they are lent: then they must last until
  // the statement is reset and its parameters are cleared.
  void Bind(int parameter, const Value& value, bool lent = false);
  // A duplicate key fails with error 2627 and SQLite's own words.
  bool Step();
  void Read(Row& row) const;
  void Reset();

  // Runs it with these parameters, and answers whether there was a first row to put into `row`. The texts of
  // the parameters are lent for the run.
  bool Run(std::span<const Value> parameters = {}, Row* row = nullptr);

 private:
  sqlite3* database_;
  std::string sql_;
  sqlite3_stmt* statement_ = nullptr;
  // Whether every parameter is NULL, as SQLite leaves them when it compiles the statement and when they are
  // cleared: a run then binds only the others.
  bool parameters_null_ = true;
};

// For code that SQLite calls back:
void ReadValue(sqlite3_value* from, Value& to);
void SetResult(sqlite3_context* context, const Value& value);
// Keeps the exception being handled, to be thrown again when SQLite has unwound.
void KeepCallbackError();

}  // namespace tsql
