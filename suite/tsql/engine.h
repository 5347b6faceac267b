#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/database/driver.h"
#include "suite/tsql/routine.h"

namespace tsql {

class Server;

struct CatalogColumn {
  DbColumn column;
  QString alias_type;  // "STOCKCODE" after CREATE TYPE STOCKCODE FROM VARCHAR(35)
};

// A schema file; `name` appears in its errors.
struct Script {
  QString name;
  QString text;
};

// A connection to the embedded engine, which can also maintain its database's schema.
class Connection : public DbConnection {
 public:
  // Makes the database hold what the scripts declare, in one transaction and losing nothing: adds
  // missing tables, columns, indexes and constraints, widens columns, and replaces types, synonyms,
  // views and triggers. The order of declarations and files does not matter, and GO lines are
  // optional. Statements that declare nothing run last, in their order, on every call.
  virtual void ApplySchema(const std::vector<Script>& scripts) = 0;
  // Compiles every view, synonym, trigger and constraint, which ApplySchema does not, and answers
  // one line for each that fails.
  virtual QStringList CheckSchema() = 0;

  virtual QStringList TableNames() = 0;
  // The columns of a table, view or synonym. In SQL, INFORMATION_SCHEMA.COLUMNS tells the same of
  // the tables, with the alias type as DOMAIN_NAME.
  virtual std::vector<CatalogColumn> ColumnsOf(const QString& name) = 0;
};

// A batch that is about to run.
struct ObservedStatement {
  const std::string& database;  // in UTF-8
  const QString& sql;
  int depth;  // 0 from a client, more from inside a routine
};

struct EngineOptions {
  // Whether a commit waits for the disk. Only throw-away databases go without.
  bool durable = true;
  // The longest wait for another thread or process, whatever SET LOCK_TIMEOUT says.
  std::chrono::milliseconds longest_wait{30'000};
};

// T-SQL on the SQLite files of one folder, one file a database. Files stay open until the engine
// and its connections are gone; then each is complete in itself and can be copied.
class Engine : public DbDriver {
 public:
  explicit Engine(const QString& folder, const EngineOptions& options = {});
  ~Engine() override;

  // <folder>/<NAME>.db
  QString FileOf(const QString& database) const;
  bool HasDatabase(const QString& database) const;
  QStringList Databases() const;
  void CreateDatabase(const QString& database);
  // Copies what the database's log holds into its file and empties the log, so that the file alone is the
  // whole database even while connections keep it open. Pages that an open reader still needs stay in the
  // log.
  void Checkpoint(const QString& database) const;

  // Routines serve every database of the folder. Add them before the first connection.
  void Add(Procedure procedure);
  void Add(ScalarFunction function);
  void Add(TableFunction function);
  void Add(RowTrigger trigger);

  // The observer is called on the thread that runs the batch, and fails it by throwing.
  void SetObserver(std::function<void(const ObservedStatement&)> observer);

  // Uses `settings.database` and the option "ApplicationName". The files' permissions are the login.
  std::unique_ptr<DbConnection> Connect(const DbSettings& settings) override;
  std::unique_ptr<Connection> Open(const QString& database);

 private:
  std::shared_ptr<Server> server_;
};

}  // namespace tsql
