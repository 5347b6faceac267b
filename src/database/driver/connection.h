#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/support/module_numbers.h"
#include "platform/database/driver.h"
#include "scripting/bridge/bridge_global.h"

// What tells one connection from another. Texts are cut to 50 characters.
struct TConnParam {
  TDataBaseType DBType = dtMsSQL;
  QString DBName;
  QString DBHostName;
  QString DBUserName;
  QString DBPassWord;
  QString APPName;
};

TConnParam FillConnParam(TDataBaseType type, const QString& name, const QString& host, const QString& user,
                         const QString& password, const QString& application);
// The parameters under which a default TXQuery of this thread connects.
TConnParam FillConnParamFromSession();
// The application name of such a query.
QString DefaultIPSSessionId();

// A connection to the database. It connects on first use, and belongs to one thread.
class TKavrelBaseDbConnection {
 public:
  TKavrelBaseDbConnection();
  ~TKavrelBaseDbConnection();

  void Open();
  // Rolls back an open transaction.
  void Close();
  bool Connected() const { return driver_ != nullptr; }
  // Connects when needed.
  DbConnection& Driver();

  // Transactions do not nest: each of the three does nothing where it has nothing to do. A commit that the
  // server refuses rolls back before it raises, so that no transaction is left open.
  void BeginTrans();
  void CommitTrans();
  void RollBackTrans();
  bool InTransaction() const;
  // Runs the work once the open transaction has been committed, or at once when there is none. A rollback
  // forgets it. It must not throw: the commit has happened.
  void AfterCommit(std::function<void()> work);
  // Lets the open transaction end only in a rollback: a commit then rolls back and raises.
  void ForbidCommit() { commit_forbidden_ = InTransaction(); }
  // Grows with every rollback, so that a caller can tell that its work was undone.
  int RollbackCount() const;

  // The OLE DB form of the settings. It holds the password: never log it.
  QString ConnectionStringForAdoProvider() const;

  DbSettings Settings;
  std::function<void(TKavrelBaseDbConnection&)> AfterConnect;

 private:
  void NoteRollback();

  std::unique_ptr<DbConnection> driver_;
  std::vector<std::function<void()>> after_commit_;
  bool begun_ = false;
  bool commit_forbidden_ = false;
  int rollback_count_ = 0;
};

// Tells the user that work which was to be committed has been rolled back.
[[noreturn]] void RaiseTransactionUndone();

using ConnectionPtr = std::shared_ptr<TKavrelBaseDbConnection>;

// A configured connection that is not yet open, and not in the connection table.
ConnectionPtr CreateKavDBXConnection(bool is_blob_connection, const TConnParam& param);
void ConfigureKavDBXConnection(QString options, bool is_blob_connection, TKavrelBaseDbConnection& connection,
                               const TConnParam& param);
void ApplyConnectionSettings(TKavrelBaseDbConnection& connection, const TConnParam& param,
                             const QString& options);

// The statements that the database support library wants run on each new connection.
QString GetSessInitInstructions(TDataBaseType type, const QString& session_id,
                                const QString& package_instructions, TKavrelProgram family);
