#pragma once

#include <QString>

// Lets the user tick the branches that may not use a code that is otherwise common to all, and stores them.
// The table is named without its "TBL".
void EditBranchExclusions(const QString& table, const QString& code);
