#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/database/driver.h"

namespace tsql {

// What a routine or trigger written in C++ can do on the connection that called it.
// Its SQL takes ":name" parameters, and can read the routine's own parameters as "@NAME".
class Context {
 public:
  virtual ~Context() = default;

  // Runs a batch as if it stood in the routine's body: a SELECT in it becomes the result set of a
  // procedure or the rows of a table function. Answers the number of rows changed.
  virtual std::int64_t Execute(const QString& sql, const DbParameters& parameters = {}) = 0;
  // The same for bookkeeping such as log rows: the caller's @@IDENTITY and row count stay as they are.
  virtual void ExecuteAside(const QString& sql, const DbParameters& parameters = {}) = 0;
  // Runs a batch for the routine itself to read.
  virtual std::unique_ptr<DbCursor> Open(const QString& sql, const DbParameters& parameters = {}) = 0;
  // The first cell of the first row; NULL when there is no row.
  QVariant Scalar(const QString& sql, const DbParameters& parameters = {});

  // Undoes all that `work` wrote if it throws, inside or outside a transaction.
  virtual void Atomically(const std::function<void()>& work) = 0;

  // What SESSION_CONTEXT(key) gives on this connection: a text or NULL.
  virtual QVariant SessionContext(const QString& key) const = 0;
  virtual void SetSessionContext(const QString& key, const QVariant& value) = 0;

  // Fails the statement as RAISERROR(text, 16, 1) does.
  [[noreturn]] static void Raise(const QString& text);
};

// One call of a procedure or function. Arguments have been converted to their declared types.
class Call : public Context {
 public:
  virtual QVariant Argument(int index) const = 0;
  // By name, with or without the "@".
  virtual QVariant Argument(const QString& name) const = 0;
  virtual void SetOutput(const QString& name, const QVariant& value) = 0;
  // As SET @P = NULLIF(@P, '') for the argument at `index`: a text of blanks only becomes NULL.
  virtual void BlankToNull(int index) = 0;
  // As SetSessionContext(key, Argument(index)), without a text's way through a QVariant and back.
  virtual void SetSessionContextToArgument(const QString& key, int index) = 0;
  // Adds a row to the result whose columns the routine declared.
  virtual void AddRow(const std::vector<QVariant>& cells) = 0;
};

// Parameters and columns are declared in T-SQL: "@CODE VARCHAR(35), @N INT = 0, @SUM FLOAT OUTPUT"
// and "CODE VARCHAR(35), TOTAL DECIMAL(28,8)". A text longer than its parameter is cut, as on the
// server. Bodies may run on several threads at once.
struct Procedure {
  QString name;
  QString parameters;
  std::function<void(Call&)> body;
  QString columns = {};  // only for a body that uses AddRow
};

struct ScalarFunction {
  QString name;
  QString parameters;
  QString returns;
  std::function<QVariant(Call&)> body;
};

struct TableFunction {
  QString name;
  QString parameters;
  QString columns;
  std::function<void(Call&)> body;
};

// One row that a statement wrote.
class RowChange : public Context {
 public:
  // An insert has only a new row, a delete only an old one, an update both.
  virtual bool HasOld() const = 0;
  virtual bool HasNew() const = 0;
  virtual QVariant Old(const char* column) const = 0;
  virtual QVariant New(const char* column) const = 0;
  // As UPDATE(column) in a T-SQL trigger.
  virtual bool Updated(const char* column) const = 0;
  // Goes to the statement's next row, for a body that takes them all in one call; false after the last.
  virtual bool Next() = 0;
};

// Runs for each written row of a table, after the statement has written them all and before the
// table's T-SQL triggers.
struct RowTrigger {
  QString table;
  std::function<void(RowChange&)> body;
  // The columns whose old and new values it reads; none named when it may read any. An UPDATE reads of each
  // row only what its triggers read, and a body that asks for another column fails.
  std::vector<const char*> reads = {};
  // An UPDATE that sets none of these columns does not run it, as UPDATE OF does for a T-SQL trigger; none
  // named when every UPDATE does. A statement that runs no trigger keeps no rows for one.
  std::vector<const char*> updates_of = {};
};

}  // namespace tsql
