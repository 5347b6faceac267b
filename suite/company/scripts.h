#pragma once

#include <QStringList>
#include <vector>

#include "suite/tsql/engine.h"

// The T-SQL files that are built into the program, in the order of their names.
std::vector<tsql::Script> CompanySchemaScripts();
std::vector<tsql::Script> SystemSchemaScripts();
std::vector<tsql::Script> DemoScripts();
// What the second demo company has beside the first's rows.
std::vector<tsql::Script> SecondDemoScripts();
// The payroll program's database, and the demo's rows in it.
std::vector<tsql::Script> PayrollSchemaScripts();
std::vector<tsql::Script> PayrollDemoScripts();

// Changes whenever one of the scripts does.
QString FingerprintOf(const std::vector<tsql::Script>& scripts);

// Takes the INSERT statements that start in the first column out of a schema script, and returns them with
// one row in each. The other lines keep their numbers.
QStringList TakeSeedRows(tsql::Script& script);
