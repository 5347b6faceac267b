/*
 * Lets transactions nest on one connection. Only the outermost Transaction commits or rolls back
 * itself; an inner one that ends without Commit forbids the commit instead. A rollback count taken
 * at the start shows whether the transaction was undone in between, and the functions at the end
 * offer the same steps without an object.
 */
#include "database/dataset/transaction.h"

#include "database/dataset/connection_table.h"
#include "database/dataset/xquery.h"
#include "database/driver/connection.h"

namespace {

// Runs a step on the given connection, or else on the thread's; false when there is none.
template <typename Step>
bool OnConnection(TKavrelBaseDbConnection* connection, Step step) {
  const ConnectionPtr logged = connection ? nullptr : FindDataBaseFromLogged(FillConnParamFromSession());
  if (!connection && !logged) return false;
  std::invoke(step, connection ? *connection : *logged);
  return true;
}

void RollBackQuietly(TKavrelBaseDbConnection& connection) {
  try {
    connection.RollBackTrans();
  } catch (const Exception&) {
    // The server undoes the transaction of a connection that goes away.
    connection.Close();
  }
}

}  // namespace

Transaction::Transaction() : Transaction(SessionConnection()) {}

Transaction::Transaction(TXQuery& query) : Transaction(query.Connection()) {}

// InTransaction is asked before BeginTrans, after which even the outermost would look nested.
Transaction::Transaction(std::shared_ptr<TKavrelBaseDbConnection> connection)
    : connection_(std::move(connection)), outermost_(!connection_->InTransaction()) {
  connection_->BeginTrans();
  rollbacks_at_start_ = connection_->RollbackCount();
}

Transaction::~Transaction() {
  if (finished_) return;
  if (outermost_)
    RollBackQuietly(*connection_);
  else if (connection_->RollbackCount() == rollbacks_at_start_)
    connection_->ForbidCommit();
}

void Transaction::Commit() {
  if (finished_) return;
  if (connection_->RollbackCount() != rollbacks_at_start_) RaiseTransactionUndone();
  if (outermost_) connection_->CommitTrans();
  // Set last: when CommitTrans throws, the destructor of the outermost still rolls back.
  finished_ = true;
}

bool DBBeginTrans(TKavrelBaseDbConnection* connection) {
  (connection ? *connection : *SessionConnection()).BeginTrans();
  return true;
}

bool DBCommitTrans(TKavrelBaseDbConnection* connection) {
  return OnConnection(connection, &TKavrelBaseDbConnection::CommitTrans);
}

// True also when the rollback failed, as RollBackQuietly then closes the connection instead of
// passing the error on.
bool DBRollBackTrans(TKavrelBaseDbConnection* connection) {
  return OnConnection(connection, RollBackQuietly);
}
