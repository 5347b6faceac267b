#pragma once

#include <QSet>
#include <QString>
#include <map>
#include <vector>

namespace tsql {
class Connection;
}

// A statement that a test sent, as tests/support/sql_log.cpp logged it.
struct LoggedStatement {
  QString dialect;   // "mssql" or "oracle"
  QString test;      // Suite.Test
  QString database;  // where the engine ran it; empty for a text that only stands for another server's
  QString sql;
  int depth = 0;  // 0 from a client, more from inside a routine
  // Sent while a test said that it names what no company has (ToySchema in sql_log.h).
  bool toy = false;
};

// Every whole line of the folder's logs; statements that differ only in their literals come once.
std::vector<LoggedStatement> ReadLoggedStatements(const QString& folder);

// The names of a database's tables, views and synonyms, each with its columns, in capitals.
using SchemaNames = std::map<QString, QSet<QString>>;
SchemaNames NamesOf(tsql::Connection& database);

// What the tests and the module made as they went: tables, views and synonyms, and by table the columns
// that they added to it (a company's own fields), in capitals.
struct MadeAsTheyWent {
  QSet<QString> tables;
  std::map<QString, QSet<QString>> columns;
};
MadeAsTheyWent WhatTheStatementsMake(const std::vector<LoggedStatement>& statements);

// Compiles SQL Server text against the schema of `database` without running it (SET NOEXEC ON), and answers
// what it names that the schema lacks: a table or view, a column, a procedure, a function or a parameter of a
// procedure. Empty when it binds, and for faults of any other kind, which only a run with real rows can tell.
// Temporary tables and what `made` holds are taken as there, an added column where the text names its table
// or that table's view; so is a table of another company's database that this folder has not, where the
// company has one of that name.
QString SchemaFault(tsql::Connection& database, const QString& sql, const MadeAsTheyWent& made = {},
                    const QStringList& databases = {});

// Oracle text cannot be compiled here: its tables and the columns that it names through them or in an
// INSERT's column list are looked up in the company's `names`, or in the system database's `system` where the
// table is of that schema. Definitions and blocks are not read.
QString OracleNameFault(const SchemaNames& names, const QString& sql, const SchemaNames& system = {},
                        const MadeAsTheyWent& made = {});
