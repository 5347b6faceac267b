/*
 * Carries out the database interface over ODBC, taking what differs between servers from an
 * OdbcProfile. A connection has room for one result on the wire, so before another statement runs,
 * the open cursor moves its remaining rows into memory and serves them from there. Running and
 * fetching pass through Watched, which lets Cancel reach the statement, reports a cancelled
 * failure as HY008 and finds out whether the failure ended the transaction. Transactions use
 * either ODBC's autocommit switch or the profile's own SQL, and in_transaction_ follows them.
 */
#include "platform/odbc/odbc_driver.h"

#include <QRegularExpression>

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/base/scope_exit.h"
#include "platform/odbc/odbc_statement.h"

namespace {

constexpr SQLULEN kLoginSeconds = 30;

class OdbcCursor;

class OdbcConnection : public DbConnection {
 public:
  OdbcConnection(OdbcProfile profile, const DbSettings& settings);
  ~OdbcConnection() override;

  void Begin() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override { return in_transaction_; }
  std::int64_t Execute(const QString& sql, const DbParameters& parameters = {}) override;
  std::unique_ptr<DbCursor> Open(const QString& sql, const DbParameters& parameters = {}) override;
  std::int64_t BulkInsert(const QString& table, const QStringList& columns,
                          const RowSupplier& next_row) override;
  void Cancel() override;

 private:
  friend class OdbcCursor;

  // Does a step of a statement where Cancel can reach it, and notices a transaction that its failure ended.
  template <typename Step>
  auto Watched(OdbcStatement& statement, Step step);
  void SetRunning(OdbcStatement* statement);
  void MakeRoomForStatement();
  void NoticeEndedTransaction(OdbcStatement& failed) noexcept;
  void EndTransaction(SQLSMALLINT completion, const QString& sql);
  void SetAutoCommit(bool on);

  // The order of these three matters: the handle is made from the environment and the profile, and
  // is freed before the environment because members are destroyed in reverse.
  const OdbcProfile profile_;
  const OdbcHandle environment_ = OdbcHandle::Environment();
  const OdbcHandle handle_;
  bool in_transaction_ = false;
  // The cursor whose rows are still on the wire; there is room for one.
  OdbcCursor* fetching_ = nullptr;

  // Guards running_. A statement is withdrawn under this lock before it is destroyed, so Cancel
  // cannot call one that is gone.
  std::mutex running_lock_;
  OdbcStatement* running_ = nullptr;
  std::atomic<bool> cancelled_ = false;
};

EDriverError CancelledError() { return {"The statement was cancelled", "HY008", 0}; }

template <typename Step>
auto OdbcConnection::Watched(OdbcStatement& statement, Step step) {
  try {
    // Made known before the flag is tested: a Cancel that comes earlier is seen in the flag, and a
    // later one finds the statement. A Cancel between two fetches thus fails the next fetch.
    SetRunning(&statement);
    const ScopeExit not_running([this] { SetRunning(nullptr); });
    if (cancelled_) throw CancelledError();
    return step();
  } catch (const EDriverError&) {
    // By now unwinding has withdrawn the statement, so a Cancel does not interrupt the query for
    // the transaction's depth.
    NoticeEndedTransaction(statement);
    // Taking the flag back makes one Cancel fail one step. The driver's own error gives way to
    // HY008, by which callers recognise a cancellation.
    if (cancelled_.exchange(false)) throw CancelledError();
    throw;
  }
}

class OdbcCursor : public DbCursor {
 public:
  OdbcCursor(OdbcConnection& connection, const QString& sql, const DbParameters& parameters)
      : connection_(connection), statement_(std::make_unique<OdbcStatement>(connection.handle_)) {
    columns_ = connection.Watched(*statement_, [&] {
      statement_->Run(sql, parameters);
      return statement_->FindResultSet();
    });
    // Set only once the statement has run: if that throws, the destructor is not called, and the
    // connection would keep a pointer to a dead cursor.
    connection.fetching_ = this;
    if (columns_.empty()) Release();
  }

  ~OdbcCursor() override { Release(); }

  const std::vector<DbColumn>& Columns() const override { return columns_; }

  bool Next() override {
    // Kept rows come first, then the kept error, then the wire. With three rows kept before an
    // error, Next answers true three times, throws on the fourth call and answers false on the
    // fifth, as the statement is gone.
    if (kept_rows_.empty()) {
      if (kept_error_) std::rethrow_exception(std::exchange(kept_error_, nullptr));
      return Fetch(row_);
    }
    row_ = std::move(kept_rows_.front());
    kept_rows_.pop_front();
    return true;
  }

  bool IsNull(int column) const override { return row_.at(column).null; }
  std::int64_t Integer(int column) const override { return row_.at(column).integer; }
  double Real(int column) const override { return row_.at(column).real; }
  QByteArrayView Bytes(int column) const override { return row_.at(column).bytes; }

  // Takes the remaining rows off the wire. An error among them waits for the reader to reach it.
  void KeepTheRest() {
    try {
      for (OdbcRow row; Fetch(row);) kept_rows_.push_back(std::move(row));
    } catch (const EDriverError&) {
      kept_error_ = std::current_exception();
    }
  }

 private:
  bool Fetch(OdbcRow& row) {
    if (!statement_) return false;
    // Frees the wire at the end of the rows and on an error alike; only a fetched row dismisses
    // it.
    ScopeExit release([this] { Release(); });
    const bool fetched = connection_.Watched(*statement_, [&] {
      if (statement_->Fetch(columns_, row)) return true;
      statement_->Finish();
      return false;
    });
    if (fetched) release.dismiss();
    return fetched;
  }

  void Release() {
    statement_.reset();
    // Another cursor may have taken the place since this one's rows were kept, so only its own
    // claim is withdrawn.
    if (connection_.fetching_ == this) connection_.fetching_ = nullptr;
  }

  OdbcConnection& connection_;
  std::unique_ptr<OdbcStatement> statement_;
  std::vector<DbColumn> columns_;
  OdbcRow row_;
  std::deque<OdbcRow> kept_rows_;
  std::exception_ptr kept_error_;
};

OdbcConnection::OdbcConnection(OdbcProfile profile, const DbSettings& settings)
    : profile_(std::move(profile)), handle_(environment_.NewConnection(profile_.sql_server_signature)) {
  const QString text = profile_.connection_string(settings);
  SQLSetConnectAttrW(handle_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(kLoginSeconds), 0);
  try {
    handle_.Check(SQLDriverConnectW(handle_, nullptr, ToWide(text), text.size(), nullptr, 0, nullptr,
                                    SQL_DRIVER_NOPROMPT));
  } catch (EDriverError& error) {
    // Some drivers repeat the connection string in their complaint. The password is hidden where it stands
    // on its own, not inside a longer word, so that a short one does not mangle the rest of the text.
    if (!settings.password.isEmpty()) {
      const QRegularExpression password(
          "(?<!\\w)" + QRegularExpression::escape(settings.password) + "(?!\\w)",
          QRegularExpression::UseUnicodePropertiesOption);
      // The error is caught by reference, so the rethrow below carries the changed message.
      error.SetMessage(QString(error.Message()).replace(password, "***"));
    }
    throw;
  }
  for (const QString& sql : profile_.session_setup(settings)) Execute(sql);
}

OdbcConnection::~OdbcConnection() {
  // A transaction begun by a statement is rolled back by the server when the session ends.
  SQLEndTran(SQL_HANDLE_DBC, handle_, SQL_ROLLBACK);
  SQLDisconnect(handle_);
}

// The flag is set last, so a failure on the way leaves the connection outside a transaction.
void OdbcConnection::Begin() {
  if (in_transaction_) throw EDriverError("A transaction is already open", "25000", 0);
  MakeRoomForStatement();
  if (profile_.transaction.begin.isEmpty())
    SetAutoCommit(false);
  else
    Execute(profile_.transaction.begin);
  in_transaction_ = true;
}

void OdbcConnection::Commit() {
  // Comes before the test because reading the remaining rows can fail and reveal that the server
  // has ended the transaction.
  MakeRoomForStatement();
  if (!in_transaction_) throw EDriverError("There is no transaction to commit", "25000", 0);
  EndTransaction(SQL_COMMIT, profile_.transaction.commit);
}

void OdbcConnection::Rollback() {
  MakeRoomForStatement();
  if (in_transaction_) EndTransaction(SQL_ROLLBACK, profile_.transaction.rollback);
}

void OdbcConnection::EndTransaction(SQLSMALLINT completion, const QString& sql) {
  if (sql.isEmpty()) {
    handle_.Check(SQLEndTran(SQL_HANDLE_DBC, handle_, completion));
    SetAutoCommit(true);
  } else {
    Execute(sql);
  }
  // Not reached when the server refuses, so a transaction that is still open can be rolled back.
  in_transaction_ = false;
}

void OdbcConnection::SetAutoCommit(bool on) {
  const SQLULEN mode = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
  handle_.Check(SQLSetConnectAttrW(handle_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(mode), 0));
}

void OdbcConnection::NoticeEndedTransaction(OdbcStatement& failed) noexcept {
  if (!in_transaction_ || profile_.transaction.depth.isEmpty()) return;
  try {
    // Gives up the failed statement's hold on the connection, which the probe needs.
    failed.Close();
    OdbcStatement probe(handle_);
    probe.Run(profile_.transaction.depth, {});
    OdbcRow row;
    // A depth of 1 keeps the transaction, while 0 or no row marks it as ended. If the probe itself
    // fails, the flag stays as it was.
    in_transaction_ = probe.Fetch(probe.FindResultSet(), row) && row.front().real > 0;
  } catch (const EDriverError&) {
    // The caller is about to hear of the first error, and its rollback will tell the rest.
  }
}

std::int64_t OdbcConnection::Execute(const QString& sql, const DbParameters& parameters) {
  MakeRoomForStatement();
  OdbcStatement statement(handle_);
  return Watched(statement, [&] {
    statement.Run(sql, parameters);
    return statement.Finish();
  });
}

std::unique_ptr<DbCursor> OdbcConnection::Open(const QString& sql, const DbParameters& parameters) {
  MakeRoomForStatement();
  return std::make_unique<OdbcCursor>(*this, sql, parameters);
}

// Without an open transaction it takes its own. Inside the caller's it sets a savepoint, so that a
// failure undoes the inserted rows and leaves the caller's earlier work.
std::int64_t OdbcConnection::BulkInsert(const QString& table, const QStringList& columns,
                                        const RowSupplier& next_row) {
  const bool own_transaction = !in_transaction_;
  if (own_transaction)
    Begin();
  else
    Execute(profile_.set_savepoint);

  std::int64_t count = 0;
  try {
    OdbcStatement insert(handle_);
    // Table T with columns A and B gives "INSERT INTO T (A,B) VALUES (?,?)", prepared once and run
    // for each row.
    insert.Prepare(QString("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, columns.join(u','), QStringList(columns.size(), "?").join(u',')));
    for (std::vector<QVariant> row(columns.size()); next_row(row); ++count) {
      // The supplier may itself read from a cursor on this connection, so the wire is cleared
      // again after each row it gives.
      if (fetching_) fetching_->KeepTheRest();
      Watched(insert, [&] {
        insert.RunPrepared(row);
        return insert.Finish();
      });
    }
    // A server may refuse the commit, and keep the transaction open: it is rolled back below.
    if (own_transaction) Commit();
  } catch (...) {
    if (own_transaction)
      Rollback();
    else if (in_transaction_)
      Execute(profile_.back_to_savepoint);
    throw;
  }
  return count;
}

void OdbcConnection::MakeRoomForStatement() {
  if (fetching_) fetching_->KeepTheRest();
  // A Cancel left over from earlier work must not fail the statement about to run.
  cancelled_ = false;
}

void OdbcConnection::SetRunning(OdbcStatement* statement) {
  const std::lock_guard lock(running_lock_);
  running_ = statement;
}

void OdbcConnection::Cancel() {
  const std::lock_guard lock(running_lock_);
  // Set before the statement is interrupted, so that the failing step finds it and reports a
  // cancellation.
  cancelled_ = true;
  if (running_) running_->Cancel();
}

class OdbcDriver : public DbDriver {
 public:
  explicit OdbcDriver(OdbcProfile profile) : profile_(std::move(profile)) {}

  std::unique_ptr<DbConnection> Connect(const DbSettings& settings) override {
    return std::make_unique<OdbcConnection>(profile_, settings);
  }

 private:
  const OdbcProfile profile_;
};

}  // namespace

std::shared_ptr<DbDriver> MakeOdbcDriver(OdbcProfile profile) {
  return std::make_shared<OdbcDriver>(std::move(profile));
}
