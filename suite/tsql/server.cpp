/*
 * Holds what the connections of an engine share: the C++ routines and row triggers, the observer,
 * and a workspace for each thread. Sessions look routines up by key and take the workspace of the
 * thread they run on, which is dropped when that thread ends. The mutex guards the observer and
 * the workspaces only; routines and row triggers are read without it, so adding them must not
 * overlap with their use on other threads.
 */
#include "suite/tsql/server.h"

#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

// Closes a thread's files when it ends.
struct ThreadExit {
  // Weak, so that a thread that lives on does not keep an ended server alive.
  std::vector<std::weak_ptr<Server>> servers;

  ~ThreadExit() {
    for (const auto& weak : servers) {
      if (const auto server = weak.lock()) server->ForgetThread();
    }
  }
};

}  // namespace

const Routine::Signature& Routine::GetSignature() const {
  // If parsing throws, the flag stays unset and the next call parses again.
  std::call_once(parsed, [this] {
    signature = {Parser(parameter_text).ReadParameters(), Parser(column_text).ReadColumns()};
  });
  return signature;
}

const Routine::Arguments& Routine::GetArguments() const {
  // A default that does not convert fails the call, and so each call, as the flag stays unset.
  std::call_once(arguments_made, [this] {
    // Filled apart and moved in at the end, so a failed conversion leaves no half-made arguments
    // behind.
    Arguments made;
    const std::vector<Parameter>& parameters = GetSignature().parameters;
    made.names.reserve(parameters.size());
    made.values.reserve(parameters.size());
    for (const Parameter& parameter : parameters) {
      made.names.push_back(parameter.name);
      if (!parameter.type.alias.empty()) {
        // The index the empty value is about to take: if only the second of three parameters has
        // an alias type, `aliased` is {1}.
        made.aliased.push_back(int(made.values.size()));
        made.values.emplace_back();
        continue;
      }
      made.values.push_back(
          {Convert(parameter.default_value, parameter.type.type, Overflow::Cut), parameter.type.type});
    }
    arguments = std::move(made);
  });
  return arguments;
}

QString Server::PathOf(const std::string& database) const {
  // The length 4 is given because the set includes a NUL, at which a plain literal would end.
  // Refusing every dot rules out ".." as well.
  if (database.empty() || database.find_first_of(std::string_view("/\\.\0", 4)) != database.npos) {
    Fail(911, "'" + database + "' is not a valid database name.");
  }
  return folder_ + "/" + ToQString(database) + ".db";
}

void Server::AddRoutine(Routine::Kind kind, const QString& name, const QString& parameters,
                        const QString& columns, std::function<QVariant(Call&)> body) {
  const std::string key = KeyOf(name);
  // A routine added again under the same key destroys the earlier one, and pointers from
  // FindRoutine to it with it.
  routines_[key].reset(
      new Routine{kind, key, parameters.toStdString(), columns.toStdString(), std::move(body)});
}

const Routine* Server::FindRoutine(const std::string& name) const {
  const auto found = routines_.find(name);
  return found == routines_.end() ? nullptr : found->second.get();
}

void Server::AddRowTrigger(RowTrigger trigger) {
  const std::string table = KeyOf(trigger.table);
  row_triggers_.emplace(table, std::move(trigger));
}

std::vector<const RowTrigger*> Server::RowTriggersOn(const std::string& table) const {
  std::vector<const RowTrigger*> triggers;
  // Triggers of one table come in the order they were added, and the pointers stay valid as more
  // are added.
  for (auto [at, end] = row_triggers_.equal_range(table); at != end; ++at) triggers.push_back(&at->second);
  return triggers;
}

void Server::SetObserver(std::function<void(const ObservedStatement&)> observer) {
  const std::scoped_lock lock(mutex_);
  observer_ = observer ? std::make_shared<decltype(observer)>(std::move(observer)) : nullptr;
}

void Server::Observe(const std::string& database, const QString& sql, int depth) {
  std::unique_lock lock(mutex_);
  // The copy keeps the observer alive if it is replaced during the call. Calling it unlocked lets
  // it use this server without a deadlock.
  const auto observer = observer_;
  lock.unlock();
  if (observer) (*observer)({database, sql, depth});
}

std::shared_ptr<Workspace> Server::ThreadWorkspace() {
  const std::scoped_lock lock(mutex_);
  auto& workspace = workspaces_[std::this_thread::get_id()];
  if (!workspace) {
    thread_local ThreadExit exit;
    // Reached once per server and thread while the workspace is kept. The server must be owned by
    // a shared_ptr, or the weak pointer is empty and the thread's end would not find it.
    exit.servers.push_back(weak_from_this());
    workspace = std::make_shared<Workspace>();
  }
  return workspace;
}

void Server::ForgetThread() {
  const std::scoped_lock lock(mutex_);
  // A later thread may be given the same id and must not inherit these files.
  workspaces_.erase(std::this_thread::get_id());
}

}  // namespace tsql
