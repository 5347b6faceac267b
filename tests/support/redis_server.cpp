/*
 * Runs a redis-server process for a test and talks to it through redis-cli. The constructor probes
 * for a free port, writes the configuration, starts the server and polls it with PING. If the
 * server ends or stays silent too long, it is stopped and another port is tried, up to five times
 * in all before an exception.
 */
#include "tests/support/redis_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QThread>

#include "platform/base/exception.h"

namespace {
constexpr int kStartMilliseconds = 10000;
constexpr int kAttempts = 5;

// redis-cli takes the password from its environment, not from its command line.
void Authenticate(QProcess& cli, const QString& password) {
  if (password.isEmpty()) return;
  // The system's environment is the base, because setProcessEnvironment replaces everything that
  // redis-cli would otherwise inherit.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("REDISCLI_AUTH", password);
  cli.setProcessEnvironment(environment);
}

}  // namespace

RedisServer::RedisServer(const QString& password) : password_(password) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    port_ = FreePort();
    const QString configuration = folder_.filePath("redis.conf");
    WriteConfiguration(configuration, port_, password_);
    process_.setWorkingDirectory(folder_.path());
    process_.start("redis-server", {configuration});
    QElapsedTimer timer;
    timer.start();
    while (process_.state() != QProcess::NotRunning && timer.elapsed() < kStartMilliseconds) {
      if (Answers(port_, password_)) return;
      QThread::msleep(20);
    }
    Stop();  // someone took the port meanwhile
  }
  throw Exception("redis-server did not start: " + process_.readAllStandardOutput());
}

RedisServer::~RedisServer() { Stop(); }

void RedisServer::Stop() {
  // Makes a second call harmless, as when the destructor follows an explicit Stop.
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(kStartMilliseconds)) process_.kill();
  process_.waitForFinished();
}

QStringList RedisServer::Cli(const QStringList& arguments) const {
  QProcess cli;
  Authenticate(cli, password_);
  cli.start("redis-cli", QStringList{"-h", "127.0.0.1", "-p", QString::number(port_)} + arguments);
  cli.waitForFinished();
  // Empty lines are dropped, so an empty value leaves no entry in the list.
  return QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

quint16 RedisServer::FreePort() {
  QTcpServer probe;
  // Port 0 lets the system choose. The probe closes on return, so the port is not reserved.
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

void RedisServer::WriteConfiguration(const QString& path, quint16 port, const QString& password) {
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(QString("bind 127.0.0.1\nport %1\nsave \"\"\nappendonly no\n").arg(port).toUtf8());
  if (!password.isEmpty()) file.write(("requirepass " + password + "\n").toUtf8());
}

bool RedisServer::Answers(quint16 port, const QString& password) {
  QProcess cli;
  Authenticate(cli, password);
  cli.start("redis-cli", {"-h", "127.0.0.1", "-p", QString::number(port), "PING"});
  cli.waitForFinished();
  // A refused password, or a redis-cli that did not start, gives other output and so false.
  return cli.readAllStandardOutput().trimmed() == "PONG";
}
