#pragma once

#include <QList>
#include <QString>
#include <optional>

// Lets the user tick the branches that may not use a code that is otherwise common to all, and stores them.
// The table is named without its "TBL".
void EditBranchExclusions(const QString& table, const QString& code);

// Lets the user tick branches for a change of many codes of the table at once; none when he cancels.
std::optional<QList<int>> ChooseExcludedBranches(const QString& table);
