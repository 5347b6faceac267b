#pragma once

#include "platform/database/driver.h"

// What differs between the servers that are reached through ODBC.
struct OdbcProfile {
  std::function<QString(const DbSettings&)> connection_string;
  // Whether errors start with "MS-<state>,<number>: ". Oracle's own texts carry their "ORA-" signature.
  bool sql_server_signature = false;

  // For a server that can end a transaction by itself; when empty, ODBC's own transactions are used.
  struct {
    QString begin, commit, rollback;
    // Answers 0 when no transaction is open.
    QString depth;
  } transaction;

  // Statements that a new connection runs first, as those that carry out the settings' options.
  std::function<QStringList(const DbSettings&)> session_setup = [](const DbSettings&) {
    return QStringList();
  };

  QString set_savepoint = "SAVEPOINT KAVREL_BULK";
  QString back_to_savepoint = "ROLLBACK TO SAVEPOINT KAVREL_BULK";
};

// `driver` is a name from odbcinst.ini. Without one, the server maker's driver is taken when it is installed,
// and for SQL Server otherwise FreeTDS.
OdbcProfile SqlServerProfile(const QString& driver = {});
OdbcProfile OracleProfile(const QString& driver = {});

std::shared_ptr<DbDriver> MakeOdbcDriver(OdbcProfile profile);

// "Name=Value;..." with the values escaped, so that none can add an attribute. Empty values are left out.
QString OdbcConnectionString(const QList<std::pair<QString, QString>>& attributes);
