/*
 * Holds one SQL text with its parameters and passes both to the logged-call functions on the bound
 * connection: to open a result, run a statement or hand rows to a callback. A new text or another
 * connection closes the dataset first, so open rows do not outlive the text they came from.
 * Without a connection, each of the three ways of running throws before anything is sent.
 */
#include "database/driver/driver_query.h"

#include "core/session/session.h"
#include "database/driver/database_errors.h"
#include "database/driver/logged_calls.h"
#include "database/driver/statement_text.h"

TKavrelBaseDbQuery::TKavrelBaseDbQuery(std::shared_ptr<TKavrelBaseDbConnection> connection, QObject* owner)
    : TDataSet(owner), connection_(std::move(connection)) {}

void TKavrelBaseDbQuery::SetConnection(std::shared_ptr<TKavrelBaseDbConnection> connection) {
  if (connection == connection_) return;
  Close();
  connection_ = std::move(connection);
}

TKavrelBaseDbConnection& TKavrelBaseDbQuery::BoundConnection() const {
  if (!connection_) throw EKavrelADOLayerException("Connection is not defined");
  return *connection_;
}

void TKavrelBaseDbQuery::SetSQL(const QString& sql) {
  Close();
  sql_ = sql;
}

void TKavrelBaseDbQuery::SetKavrelSQL(const QString& sql, bool is_workplace, TDataBaseType type) {
  SetSQL(PrepareSQLText(is_workplace, type, UpperOutsideQuotes(sql)));
}

void TKavrelBaseDbQuery::SetKavrelSQL(const QString& sql) {
  // The session's database type is read at this moment; the prepared text is not adapted again if
  // the type changes later.
  SetKavrelSQL(sql, false, Session().DataBaseType);
}

qint64 TKavrelBaseDbQuery::ExecSQL() { return BaseDbQueryExecSQL(BoundConnection(), sql_, Parameters); }

void TKavrelBaseDbQuery::ForEachRow(const std::function<void(const DbCursor& row)>& row) {
  Close();
  BaseDbQueryEach(BoundConnection(), sql_, Parameters, row);
}

bool TKavrelBaseDbQuery::RecSQL(const QString& sql) {
  SetSQL(sql);
  Open();
  return !IsEmpty();
}

void TKavrelBaseDbQuery::InternalOpen() {
  // A failing driver call throws here, before the fields, the rows or tables_read_ are touched.
  ResultSet result = BaseDbQueryOpen(BoundConnection(), sql_, Parameters);
  DefineFields(result.Fields());
  SetRows(std::move(result.rows));
  tables_read_ = std::move(result.tables_read);
}

bool TKavrelBaseDbQuery::BeginFieldWrite(TField&) {
  throw EDatabaseError("Cannot modify a read-only dataset");
}
