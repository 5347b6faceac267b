#pragma once

#include <map>
#include <mutex>
#include <thread>

#include "suite/tsql/engine.h"
#include "suite/tsql/lexer.h"
#include "suite/tsql/plan.h"

namespace tsql {

class ApplicationLock;
class Cursor;

// The database that holds the ##global tables.
constexpr const char* kGlobalTempDatabase = "TEMPDB";

// The parameters of a routine, which its SQL reads as variables: their names and the values of one call.
struct Variables {
  std::span<const std::string> names;
  std::span<const TypedValue> values;
};

// A procedure or function written in C++.
struct Routine {
  enum class Kind { Procedure, Scalar, Table };
  struct Signature {
    std::vector<Parameter> parameters;
    std::vector<Column> columns;  // the result of a scalar function is its one column
  };

  // Parsed when first asked for.
  const Signature& GetSignature() const;
  // What a call's arguments start from: each parameter with its default converted to its type, made when
  // first asked for. A parameter of an alias type is listed in `aliased` and left NULL here, as each
  // database may define that type in its own way.
  struct Arguments {
    std::vector<std::string> names;
    std::vector<TypedValue> values;
    std::vector<int> aliased;
  };
  const Arguments& GetArguments() const;

  Kind kind;
  std::string name;
  std::string parameter_text;
  std::string column_text;
  std::function<QVariant(Call&)> body;

  mutable std::once_flag parsed = {};
  mutable Signature signature = {};
  mutable std::once_flag arguments_made = {};
  mutable Arguments arguments = {};
};

// What the sessions of one thread share. The mutex matters only when a session or cursor is handed to
// another thread while it is in use.
struct Workspace {
  std::recursive_mutex mutex;
  std::map<std::string, std::shared_ptr<DatabaseFile>> files;
  ShapeCache shapes;
  std::unordered_map<std::string, std::shared_ptr<const Batch>> batches;
  // By database, and in a trigger also by its table.
  std::map<std::string, PlanCache> plans;
  std::map<std::string, std::weak_ptr<ApplicationLock>> application_locks;
  Cursor* live_cursor = nullptr;
};

// The state of an Engine, which its connections keep alive.
class Server : public std::enable_shared_from_this<Server> {
 public:
  Server(const QString& folder, const EngineOptions& options) : folder_(folder), options_(options) {}

  const QString& Folder() const { return folder_; }
  const EngineOptions& Options() const { return options_; }
  // Fails for a name that could lead out of the folder.
  QString PathOf(const std::string& database) const;

  void AddRoutine(Routine::Kind kind, const QString& name, const QString& parameters, const QString& columns,
                  std::function<QVariant(Call&)> body);
  const Routine* FindRoutine(const std::string& name) const;
  const std::map<std::string, std::unique_ptr<Routine>>& Routines() const { return routines_; }

  void AddRowTrigger(RowTrigger trigger);
  std::vector<const RowTrigger*> RowTriggersOn(const std::string& table) const;

  void SetObserver(std::function<void(const ObservedStatement&)> observer);
  void Observe(const std::string& database, const QString& sql, int depth);

  // That of the calling thread; it lasts until the thread or the server ends.
  std::shared_ptr<Workspace> ThreadWorkspace();
  void ForgetThread();

 private:
  QString folder_;
  EngineOptions options_;
  std::map<std::string, std::unique_ptr<Routine>> routines_;
  std::multimap<std::string, RowTrigger> row_triggers_;

  std::mutex mutex_;
  std::shared_ptr<std::function<void(const ObservedStatement&)>> observer_;
  std::map<std::thread::id, std::shared_ptr<Workspace>> workspaces_;
};

}  // namespace tsql
