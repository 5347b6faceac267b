#include "tests/support/postgres_server.h"

#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QTcpServer>
#include <QThread>

#include "platform/odbc/odbc_driver.h"

namespace {

QString FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  return QString::number(probe.serverPort());
}

}  // namespace

PostgresServer::PostgresServer() : port_(FreePort()) {
  Start("initdb", {"--no-sync", "--auth=trust", "--username=kavrel", "--encoding=UTF8", "--no-locale"});
  if (!process_.waitForFinished(-1) || process_.exitCode() != 0)
    throw Exception("initdb failed: " + process_.errorString() + process_.readAllStandardError());
  Start("postgres", {"-F", "-h", "127.0.0.1", "-p", port_, "-k", folder_.path()});
}

PostgresServer::~PostgresServer() {
  kill(process_.processId(), SIGQUIT);
  process_.waitForFinished();
}

std::unique_ptr<DbConnection> PostgresServer::Connect() {
  OdbcProfile profile;
  profile.connection_string = [port = port_](const DbSettings&) {
    return OdbcConnectionString({{"DRIVER", "PostgreSQL Unicode"},
                                 {"SERVER", "127.0.0.1"},
                                 {"PORT", port},
                                 {"DATABASE", "postgres"},
                                 {"UID", "kavrel"}});
  };
  for (const QDeadlineTimer deadline(60'000);; QThread::msleep(50)) {
    try {
      return MakeOdbcDriver(profile)->Connect({});
    } catch (const EDriverError&) {
      if (deadline.hasExpired()) throw;
    }
  }
}

void PostgresServer::Start(const QString& program, const QStringList& arguments) {
  // PostgreSQL refuses to run as root.
  const passwd* account = geteuid() == 0 ? getpwnam("postgres") : getpwuid(geteuid());
  if (!account || chown(qPrintable(folder_.path()), account->pw_uid, account->pw_gid) != 0)
    throw Exception("There is no account to run PostgreSQL as");
  process_.setChildProcessModifier([user = account->pw_uid, group = account->pw_gid] {
    if (setgid(group) != 0 || setuid(user) != 0) _exit(1);
    prctl(PR_SET_PDEATHSIG, SIGQUIT);
  });
  process_.setWorkingDirectory(folder_.path());
  const QDir versions("/usr/lib/postgresql");
  const QString newest = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Reversed).value(0);
  process_.start(versions.filePath(newest + "/bin/" + program), QStringList{"-D", "data"} + arguments);
  if (!process_.waitForStarted()) throw Exception(program + ": " + process_.errorString());
}
