#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/exception.h"

class RowStore;

// The type of a column or parameter, in the order in which the servers convert one to another.
enum class SqlType : std::uint8_t {
  Unknown,
  Blob,
  Char,
  VarChar,
  Memo,  // text without a length limit
  Bit,
  TinyInt,
  SmallInt,
  Int,
  BigInt,
  Decimal,
  Float,
  Date,
  DateTime,
};

struct DbColumn {
  QString name;  // empty for an expression without an alias
  SqlType type = SqlType::Unknown;
  int size = 0;  // characters of a Char or VarChar, digits of a Decimal
  int scale = 0;
  bool nullable = true;
  bool identity = false;
  QString base_table;  // empty for an expression, or when the driver cannot tell
  QString base_column;
};

// The value of ":name" in a statement; the name is given without the colon, in any case.
// The value's own type decides how it is sent: an integer, a double, a text, a QByteArray, a bool
// or a date (VarFromDateTime). An invalid variant is NULL; `type` tells a driver what kind of NULL.
struct DbParameter {
  QString name;
  QVariant value;
  SqlType type = SqlType::Unknown;
  // In place of `value` and `name`, those that the caller keeps until the statement has run.
  const QVariant* lent = nullptr;
  const QString* lent_name = nullptr;

  const QVariant& Value() const { return lent ? *lent : value; }
  const QString& Name() const { return lent_name ? *lent_name : name; }
};
using DbParameters = std::vector<DbParameter>;

// What a driver throws. For SQL Server the message starts with "MS-<state>,<number>: ".
class EDriverError : public Exception {
 public:
  EDriverError(const QString& message, QString sql_state, int native_error);

  // An error with SQL Server's signature put before `text`.
  static EDriverError SqlServer(const QString& sql_state, int native_error, const QString& text);

  const QString& SqlState() const { return sql_state_; }
  int NativeError() const { return native_error_; }
  // Whether the statement ended because of DbConnection::Cancel.
  bool Cancelled() const;

 private:
  QString sql_state_;
  int native_error_;
};

// What a driver keeps to tell later which rows have been written since: a moment, or the tables that a
// statement read. Only the driver that made one understands it.
class DbMark {
 public:
  virtual ~DbMark() = default;
};

// Reads a result forwards. It starts before the first row. Other statements may run on the
// connection while it is open, but it must be destroyed before the connection.
class DbCursor {
 public:
  virtual ~DbCursor() = default;

  // Empty when the statement gave no result set.
  virtual const std::vector<DbColumn>& Columns() const = 0;
  // The same list, for a driver whose cursors of one statement share it: it never changes, and a reader may
  // keep what it made of it for as long as it holds it. nullptr when each cursor describes its own columns.
  virtual std::shared_ptr<const std::vector<DbColumn>> SharedColumns() const { return nullptr; }
  virtual bool Next() = 0;

  // Cells of the current row, by column index. NULL reads as 0 or empty.
  virtual bool IsNull(int column) const = 0;
  // For Bit to BigInt.
  virtual std::int64_t Integer(int column) const = 0;
  // For any number, and for Date and DateTime as a TDateTime.
  virtual double Real(int column) const = 0;
  // The bytes of a Blob, or the UTF-8 of a text column. Valid until the next call on the connection
  // or on any of its cursors.
  virtual QByteArrayView Bytes(int column) const = 0;

  // Puts the current row into row `row` of `rows`, as ReadRowCells (row_cells.h) does: one call for all
  // the cells, which a driver that holds the row may answer without a call for each.
  virtual void ReadRow(RowStore& rows, int row) const;

  // For Char, VarChar and Memo.
  QString Text(int column) const;
  // Any cell, for callers to whom speed does not matter.
  QVariant Value(int column) const;
  // The index of the named column in any case, or -1.
  int IndexOf(const QString& name) const;

  // The tables that the statement read, for RowsWrittenSince; null where the driver cannot tell.
  virtual std::shared_ptr<const DbMark> TablesRead() const { return nullptr; }
};

// One session with a database, used by one thread at a time. Every failure is an EDriverError.
class DbConnection {
 public:
  // Fills `row`, which has one cell a column, and answers false when there are no more rows.
  using RowSupplier = std::function<bool(std::vector<QVariant>& row)>;

  virtual ~DbConnection() = default;  // rolls back an open transaction

  // Transactions do not nest. The server may end one itself, as when a trigger rolls back:
  // InTransaction then answers false, Commit fails and Rollback does nothing.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;

  // Runs a statement or batch and answers how many rows it changed, those of triggers not counted.
  virtual std::int64_t Execute(const QString& sql, const DbParameters& parameters = {}) = 0;
  // Runs a statement or batch and reads its first result set.
  virtual std::unique_ptr<DbCursor> Open(const QString& sql, const DbParameters& parameters = {}) = 0;
  // Inserts all the rows or none, and answers their number. Triggers fire. To give identity
  // values, switch IDENTITY_INSERT on first.
  virtual std::int64_t BulkInsert(const QString& table, const QStringList& columns,
                                  const RowSupplier& next_row) = 0;

  // Ends the running statement or fetch with an error. The one call that any thread may make.
  virtual void Cancel() = 0;

  // This moment, for RowsWrittenSince; null where the driver cannot tell.
  virtual std::shared_ptr<const DbMark> MarkWrites() { return nullptr; }
  // The identity values of the rows of `table` written since `moment`, by this connection or any other,
  // where the driver can tell that the statement of `tables_read` named the table once and that no row of
  // the other tables that it read was written; nullopt where it cannot tell all of that.
  virtual std::optional<std::vector<std::int64_t>> RowsWrittenSince(const DbMark& moment,
                                                                    const DbMark& tables_read,
                                                                    const QString& table);

  // Between these two the reads outside a transaction may see the database as the first of them did, as
  // the parts of one statement do, where the driver can take its locks once for all of them. A write ends
  // that first. The pairs nest.
  virtual void HoldReads() {}
  virtual void ReleaseReads() {}

  // The first cell of the first row; NULL when there is no row.
  QVariant Scalar(const QString& sql, const DbParameters& parameters = {});
};

// Holds a connection's reads for as long as it lives.
class HeldReads {
 public:
  explicit HeldReads(DbConnection& connection) : connection_(connection) { connection_.HoldReads(); }
  ~HeldReads();
  HeldReads(const HeldReads&) = delete;
  HeldReads& operator=(const HeldReads&) = delete;

 private:
  DbConnection& connection_;
};

struct DbSettings {
  QString provider;  // the name of a registered driver: "SQL Server" or "Oracle"
  QString server;
  QString database;
  QString user;
  QString password;
  QStringList options;  // lines of Name=Value; a driver ignores those it does not know

  // The value of the last option of that name, or empty.
  QString Option(const QString& name) const;
};

class DbDriver {
 public:
  virtual ~DbDriver() = default;
  // May be called from any thread.
  virtual std::unique_ptr<DbConnection> Connect(const DbSettings& settings) = 0;
};

// The host says which driver serves a provider name; nullptr withdraws it.
void RegisterDbDriver(const QString& provider, std::shared_ptr<DbDriver> driver);

// Connects through the driver registered for `settings.provider`.
std::unique_ptr<DbConnection> ConnectDatabase(const DbSettings& settings);
