#pragma once

#include <deque>

#include "platform/database/driver.h"
#include "platform/odbc/odbc_handle.h"

// A fetched value: a whole number, another number or a date, or the bytes of a text or blob.
struct OdbcCell {
  bool null = true;
  std::int64_t integer = 0;
  double real = 0;
  QByteArray bytes;
};
using OdbcRow = std::vector<OdbcCell>;

// One statement or batch on its way through the driver: parameters in, results out.
class OdbcStatement {
 public:
  explicit OdbcStatement(const OdbcHandle& connection);

  // Runs a text whose parameters are written ":name".
  void Run(const QString& sql, const DbParameters& parameters);
  // For a text with "?" that runs many times.
  void Prepare(const QString& sql);
  void RunPrepared(const std::vector<QVariant>& values);

  // Moves on to the first result set and describes it; empty when there is none.
  std::vector<DbColumn> FindResultSet();
  bool Fetch(const std::vector<DbColumn>& columns, OdbcRow& row);
  // Lets the rest of the batch run, so that its errors are seen. Answers the last count of changed rows:
  // a statement's own comes after those of its triggers.
  std::int64_t Finish();

  // Drops the results that have not been read.
  void Close() { SQLFreeStmt(handle_, SQL_CLOSE); }
  void Cancel() { SQLCancel(handle_); }

 private:
  // What the driver reads when the statement runs.
  struct Binding {
    QByteArray bytes;
    SQLLEN length = SQL_NULL_DATA;
  };

  void Bind(const QVariant& value, SqlType type);
  void ClearBindings();
  DbColumn Describe(SQLUSMALLINT number) const;
  void Read(SQLUSMALLINT number, SqlType type, OdbcCell& cell) const;
  bool ReadLong(SQLUSMALLINT number, SQLSMALLINT c_type, QByteArray& bytes) const;

  std::deque<Binding> bindings_;
  OdbcHandle handle_;
};
