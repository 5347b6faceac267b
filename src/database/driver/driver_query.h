#pragma once

#include <functional>
#include <memory>

#include "database/driver/query_params.h"
#include "platform/data/dataset.h"
#include "scripting/bridge/bridge_global.h"

class DbCursor;
class DbMark;
class TKavrelBaseDbConnection;

// A read-only query straight on a connection, with ":Name" parameters: no "$" and "#", no query information,
// NULL reads as NULL, and errors are EKavrelADOLayerException. Grids and blob access use it; everything else
// uses TXQuery.
//
//   TKavrelADOQuery rows(SessionConnection());
//   rows.SetKavrelSQL("SELECT REGBLOBVAL FROM KAVRELREGISTRY WHERE REGKEY = :P1");
//   rows.Parameters.Set("P1", key);
//   rows.Open();
class TKavrelBaseDbQuery : public TDataSet {
 public:
  explicit TKavrelBaseDbQuery(std::shared_ptr<TKavrelBaseDbConnection> connection = {},
                              QObject* owner = nullptr);

  TKavrelBaseDbConnection* GetConnection() const { return connection_.get(); }
  void SetConnection(std::shared_ptr<TKavrelBaseDbConnection> connection);

  const QString& SQL() const { return sql_; }
  // The text is sent as it is. Closes the query.
  void SetSQL(const QString& sql);
  // The text is upper-cased outside quotes and prepared for the database; by default the session's.
  void SetKavrelSQL(const QString& sql, bool is_workplace, TDataBaseType type);
  void SetKavrelSQL(const QString& sql);

  // Runs a statement that returns no rows; the result is the number of rows that it changed.
  qint64 ExecSQL();
  // Reads the result row by row and keeps none of it, for a result too large to hold; leaves the query
  // closed.
  void ForEachRow(const std::function<void(const DbCursor& row)>& row);
  // Sets the text as it is and opens; true when there is a row.
  bool RecSQL(const QString& sql);
  bool CanModify() const override { return false; }
  // What the driver can tell of the tables that the open statement read; null where it cannot.
  const std::shared_ptr<const DbMark>& TablesRead() const { return tables_read_; }

  TKavrelQueryParams Parameters;

 protected:
  void InternalOpen() override;
  bool BeginFieldWrite(TField& field) override;

 private:
  TKavrelBaseDbConnection& BoundConnection() const;

  std::shared_ptr<TKavrelBaseDbConnection> connection_;
  QString sql_;
  std::shared_ptr<const DbMark> tables_read_;
};

using TKavrelADOQuery = TKavrelBaseDbQuery;
using TKavrelBaseDbCommand = TKavrelBaseDbQuery;
