// usage: kavrel_sql_bind FOLDER   (the folder of the statement logs that tests/support/sql_log.h writes)
//
// Compiles each SQL Server statement that the tests sent, without running it, against the schema of the
// database that it went to on a copy of the demo company, and looks up the tables and columns of each Oracle
// text there: a statement that names what the schema lacks fails the run, however the test that sent it took
// the error.
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "suite/company/data_folder.h"
#include "suite/tsql/engine.h"
#include "tests/support/company.h"
#include "tests/support/headless_application.h"
#include "tests/support/sql_binding.h"

namespace {

// What a server of a kind holds and the embedded engine has no need of: the index maintenance of a SQL Server
// company, after which a bulk insert goes on without it (SQLite keeps its indexes whole), and the work tables
// that an Oracle company's routines fill, where SQL Server has temporary tables.
const QSet<QString> kServerOnly = {"KSP_INDEXMAINTANCE", "TBLTEMPTABLE", "TMP_SONUCTARIH"};

bool OfAServerOnly(const QString& fault) {
  return std::ranges::any_of(kServerOnly,
                             [&](const QString& name) { return fault.contains("'" + name + "'"); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: kavrel_sql_bind FOLDER\n", stderr);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // The statements of this run are not logged again.
  qunsetenv("KAVREL_SQL_LOG");
  const HeadlessApplication application(argc, argv);
  const std::vector<LoggedStatement> statements = ReadLoggedStatements(folder);
  if (statements.empty()) {
    std::fputs("No statement was logged\n", stderr);
    return 1;
  }
  const MadeAsTheyWent made = WhatTheStatementsMake(statements);

  Company company(Company::kDemo);
  tsql::Engine& engine = *company.Folder().Engine();
  const QStringList databases = engine.Databases();
  std::map<QString, std::unique_ptr<tsql::Connection>> connections;
  const auto connection = [&](const QString& name) -> tsql::Connection& {
    auto& open = connections[name];
    if (!open) open = engine.Open(name);
    return *open;
  };
  const SchemaNames names = NamesOf(connection(company.Name()));
  const SchemaNames system = NamesOf(connection("KAVREL"));

  // A company that a test made has the demo's schema; a database of another kind that it made, such as the
  // payroll's, that of the demo's database of its kind, whichever binds it.
  const auto fault_of = [&](const LoggedStatement& statement) {
    if (statement.database.isEmpty() || databases.contains(statement.database, Qt::CaseInsensitive))
      return SchemaFault(connection(statement.database.isEmpty() ? company.Name() : statement.database),
                         statement.sql, made, databases);
    QString first = SchemaFault(connection(company.Name()), statement.sql, made, databases);
    for (const QString& other : databases) {
      if (first.isEmpty()) break;
      if (SchemaFault(connection(other), statement.sql, made, databases).isEmpty()) return QString();
    }
    return first;
  };

  QTextStream out(stdout), errors(stderr);
  int bound = 0, oracle = 0, refused = 0;
  for (const LoggedStatement& statement : statements) {
    if (statement.toy) continue;
    QString fault;
    if (statement.dialect == "oracle") {
      ++oracle;
      fault = OracleNameFault(names, statement.sql, system, made);
    } else if (statement.depth == 0) {
      ++bound;
      fault = fault_of(statement);
    }
    if (fault.isEmpty() || OfAServerOnly(fault)) continue;
    ++refused;
    errors << statement.test << " (" << statement.dialect << ", " << statement.database << "): " << fault
           << '\n'
           << statement.sql.left(600) << "\n\n";
  }
  out << "Bound " << bound << " SQL Server statements and looked up the names of " << oracle
      << " Oracle ones against the schema; " << refused << " named what it lacks.\n";
  return refused == 0 ? 0 : 1;
}
