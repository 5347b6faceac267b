/*
 * Registers four procedures with the engine, each as a name, a parameter list in T-SQL and a
 * function that receives the call. The two lock procedures share state in two places: the
 * session's list of held locks, which owns them, and the workspace's map by resource, through
 * which a lock still in use is found again. A lock ends when the last list entry that points to it
 * is gone, because that closes its file.
 */
#include "suite/tsql/system_procedures.h"

#include <sys/file.h>

#include <QCryptographicHash>

#include "suite/tsql/error.h"
#include "suite/tsql/routine_call.h"

namespace tsql {

// A locked file, which the system also releases when the process dies.
class ApplicationLock {
 public:
  explicit ApplicationLock(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadWrite, QFile::ReadOwner | QFile::WriteOwner)) {
      Fail(5170, "Cannot create file '" + path.toStdString() + "'.");
    }
  }

  // Returns at once instead of blocking, so that the waiting, with its timeout, stays with the
  // caller.
  bool TryLock() { return flock(file_.handle(), LOCK_EX | LOCK_NB) == 0; }

 private:
  QFile file_;
};

namespace {

Session& SessionOf(Call& call) { return static_cast<RoutineCall&>(call).GetSession(); }

// The database is part of the name, so "import" taken in Sales and in Stock are two locks:
// "Sales.import" and "Stock.import".
std::string ResourceOf(Call& call) {
  return SessionOf(call).database + "." + call.Argument("Resource").toString().toStdString();
}

// Whatever is not "Session", in any letter case, counts as the transaction.
bool OwnedByTransaction(Call& call) {
  return call.Argument("LockOwner").toString().compare("Session", Qt::CaseInsensitive) != 0;
}

// Every mode is exclusive, but the sessions of one thread share a lock. A wait that runs out is an error
// and not a return code, since going on without the lock would be worse.
void GetApplicationLock(Call& call) {
  Session& session = SessionOf(call);
  if (OwnedByTransaction(call) && !session.InTransaction()) {
    Fail(1202, "An application lock owned by the transaction was requested outside a transaction.");
  }
  const std::string resource = ResourceOf(call);
  auto& known = session.GetWorkspace()->application_locks[resource];
  auto lock = known.lock();
  if (!lock) {
    const QString folder = session.GetServer().Folder() + "/locks/";
    QDir().mkpath(folder);
    // The hash gives a file name of 64 hex digits whatever the resource's length or characters,
    // such as a slash.
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(resource), QCryptographicHash::Sha256);
    lock = std::make_shared<ApplicationLock>(folder + digest.toHex());
    const QVariant timeout = call.Argument("LockTimeout");
    session.WaitFor([&] { return lock->TryLock(); }, "'" + resource + "'",
                    timeout.isValid() ? timeout.toInt() : session.options.lock_timeout);
    // Entered only after the wait has succeeded: if it were entered earlier, another session could
    // find a lock here that nobody has obtained yet.
    known = lock;
  }
  // Each successful call adds an entry, so a resource taken twice has to be released twice.
  session.application_locks.push_back({resource, OwnedByTransaction(call), lock});
}

void ReleaseApplicationLock(Call& call) {
  std::vector<HeldLock>& locks = SessionOf(call).application_locks;
  const std::string resource = ResourceOf(call);
  // The owner must match as well: a lock taken for the session is not found by a release that
  // leaves @LockOwner at its default.
  const auto held = std::ranges::find_if(locks, [&](const HeldLock& lock) {
    return lock.resource == resource && lock.ends_with_transaction == OwnedByTransaction(call);
  });
  if (held == locks.end())
    Fail(1223, "Cannot release the application lock '" + resource + "' because it is not currently held.");
  locks.erase(held);
}

}  // namespace

void AddSystemProcedures(Engine& engine) {
  engine.Add(Procedure{"sp_set_session_context", "@key SYSNAME, @value VARCHAR(8000), @read_only BIT = 0",
                       [](Call& call) { call.SetSessionContextToArgument(call.Argument(0).toString(), 1); }});
  engine.Add(Procedure{"sp_executesql", "@stmt VARCHAR(MAX)",
                       [](Call& call) { call.Execute(call.Argument(0).toString()); }});
  engine.Add(
      Procedure{"sp_getapplock",
                "@Resource VARCHAR(255), @LockMode VARCHAR(32), @LockOwner VARCHAR(32) = 'Transaction', "
                "@LockTimeout INT = NULL",
                GetApplicationLock});
  engine.Add(Procedure{"sp_releaseapplock", "@Resource VARCHAR(255), @LockOwner VARCHAR(32) = 'Transaction'",
                       ReleaseApplicationLock});
}

}  // namespace tsql
