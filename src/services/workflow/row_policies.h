#pragma once

#include <QString>

// Oracle's row-level security on a table whose records await approval. A policy is named by its prefix and
// its table; the database's function WFPOLICY decides which rows a session may select.

void AddPolicy(const QString& table, const QString& prefix);
// Does nothing for a table without that policy.
void DropPolicy(const QString& table, const QString& prefix);
