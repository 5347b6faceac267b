#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class DbConnection;

// A PostgreSQL server of its own on loopback, for what a test reaches through ODBC as another server. Its
// user "kavrel" needs no password, and its database is "postgres".
class PostgresServer {
 public:
  PostgresServer();
  ~PostgresServer();

  const QString& Port() const { return port_; }
  // Waits until the server takes connections.
  std::unique_ptr<DbConnection> Connect();

 private:
  void Start(const QString& program, const QStringList& arguments);

  QString port_;
  QTemporaryDir folder_;
  QProcess process_;
};
