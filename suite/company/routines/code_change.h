#pragma once

#include <QString>
#include <vector>

#include "suite/tsql/routine.h"

// What the procedures that change a code throughout the company share.

struct CodeColumn {
  QString table;
  QString name;
  // For a column that holds other things too: the rows in which it holds such a code.
  QString condition = "1 = 1";
};

struct CodeChange {
  QString old_code;
  QString new_code;
};

// Every column that is declared with the type, such as STOCKCODE.
std::vector<CodeColumn> ColumnsOfType(tsql::Context& db, const QString& type);

// Gives the old code's rows the new code. A row that would then double a unique key stays as it is.
void MoveCode(tsql::Context& db, const CodeColumn& column, const CodeChange& change);
// Deletes the rows that hold the code.
void DropCode(tsql::Context& db, const CodeColumn& column, const QString& code);
// Adds a copy of the old code's rows under the new code.
void CopyRow(tsql::Context& db, const CodeColumn& column, const CodeChange& change);

// Moves the rows of TBLSTOKPH by their STOK_KODU or YAPKOD, adding up the orders and allocations of those
// that meet. The movement totals are right again once TBLSTHAR has followed.
void MoveTotals(tsql::Context& db, const QString& column, const CodeChange& change);
