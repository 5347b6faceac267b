/*
 * Serves a folder of SQLite files as T-SQL databases, one file for each name. A database name goes
 * through KeyOf before it becomes a path or reaches a session. Routines, triggers and the observer
 * are handed to one Server, and Connect and Open make Sessions on that same Server, which is held
 * by shared pointer. The system procedures are added in the constructor, before a caller can
 * connect.
 */
#include "suite/tsql/engine.h"

#include <sqlite3.h>

#include <QFile>

#include "platform/base/scope_exit.h"

#include "suite/tsql/database_file.h"
#include "suite/tsql/error.h"
#include "suite/tsql/session.h"
#include "suite/tsql/system_procedures.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

// AddRoutine takes bodies that return a QVariant; this wraps one that returns nothing, with a null
// QVariant as its result.
std::function<QVariant(Call&)> WithoutResult(std::function<void(Call&)> body) {
  return [body = std::move(body)](Call& call) {
    body(call);
    return QVariant();
  };
}

}  // namespace

Engine::Engine(const QString& folder, const EngineOptions& options)
    : server_(std::make_shared<Server>(QDir(folder).absolutePath(), options)) {
  AddSystemProcedures(*this);
}

Engine::~Engine() = default;

QString Engine::FileOf(const QString& database) const { return server_->PathOf(KeyOf(database)); }

void Engine::Checkpoint(const QString& database) const {
  sqlite3* handle = nullptr;
  // Set up before the open, since SQLite may hand out a handle even when opening fails, and that
  // one must be closed too. Closing a null handle does nothing.
  const ScopeExit close([&] { sqlite3_close_v2(handle); });
  // Without SQLITE_OPEN_CREATE a missing file is not made, and the call just returns.
  if (sqlite3_open_v2(QFile::encodeName(FileOf(database)), &handle, SQLITE_OPEN_READWRITE, nullptr) !=
      SQLITE_OK)
    return;
  sqlite3_busy_timeout(handle, 1000);
  // A connection finds the log only when it first reads.
  sqlite3_exec(handle, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  // A reader that holds pages back only delays the rest of the copy until the next checkpoint.
  sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool Engine::HasDatabase(const QString& database) const {
  return Databases().contains(ToQString(KeyOf(database)));
}

QStringList Engine::Databases() const {
  QStringList names = QDir(server_->Folder()).entryList({"*.db"}, QDir::Files, QDir::Name);
  // Cuts off ".db", so that "STOCK.db" is listed as "STOCK".
  for (QString& name : names) name.chop(3);
  names.removeAll(kGlobalTempDatabase);
  return names;
}

void Engine::CreateDatabase(const QString& database) {
  QDir().mkpath(server_->Folder());
  if (!DatabaseFile::Create(FileOf(database))) {
    // Looks at the file that is in the way first; the name is reported as taken only if this
    // returns.
    DatabaseFile::RefuseUnfit(FileOf(database));
    Fail(1801, "Database '" + KeyOf(database) + "' already exists.");
  }
}

void Engine::Add(Procedure procedure) {
  server_->AddRoutine(Routine::Kind::Procedure, procedure.name, procedure.parameters, procedure.columns,
                      WithoutResult(std::move(procedure.body)));
}

void Engine::Add(ScalarFunction function) {
  // The result is declared like a column list of one: a function that returns INT passes "RESULT
  // INT".
  server_->AddRoutine(Routine::Kind::Scalar, function.name, function.parameters, "RESULT " + function.returns,
                      std::move(function.body));
}

void Engine::Add(TableFunction function) {
  server_->AddRoutine(Routine::Kind::Table, function.name, function.parameters, function.columns,
                      WithoutResult(std::move(function.body)));
}

void Engine::Add(RowTrigger trigger) { server_->AddRowTrigger(std::move(trigger)); }

void Engine::SetObserver(std::function<void(const ObservedStatement&)> observer) {
  server_->SetObserver(std::move(observer));
}

std::unique_ptr<DbConnection> Engine::Connect(const DbSettings& settings) {
  return std::make_unique<Session>(server_, KeyOf(settings.database),
                                   settings.Option("ApplicationName").toStdString());
}

std::unique_ptr<Connection> Engine::Open(const QString& database) {
  return std::make_unique<Session>(server_, KeyOf(database), "");
}

}  // namespace tsql
