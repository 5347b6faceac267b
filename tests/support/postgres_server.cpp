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

// The port is free when it is probed, but a server that another test starts at the same moment may take it
// first. This one then ends at once, and starts again on another port: connected through a port that it does
// not hold, a test would work in the other test's database.
PostgresServer::PostgresServer() {
  Start("initdb", {"--no-sync", "--auth=trust", "--username=kavrel", "--encoding=UTF8", "--no-locale"});
  if (!process_.waitForFinished(-1) || process_.exitCode() != 0)
    throw Exception("initdb failed: " + process_.errorString() + process_.readAllStandardError());
  for (int attempt = 1;; ++attempt) {
    port_ = FreePort();
    Start("postgres", {"-F", "-h", "127.0.0.1", "-p", port_, "-k", folder_.path()});
    QByteArray said;
    for (const QDeadlineTimer deadline(60'000); !said.contains("ready to accept connections");) {
      if (process_.state() == QProcess::NotRunning || deadline.hasExpired()) break;
      process_.waitForReadyRead(100);
      said += process_.readAllStandardError();
    }
    if (said.contains("ready to accept connections")) return;
    process_.waitForFinished();
    if (attempt == 5) throw Exception("PostgreSQL did not start: " + QString::fromUtf8(said));
  }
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
