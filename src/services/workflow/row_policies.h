#pragma once

#include <QStringList>

#include "core/support/module_numbers.h"

// Oracle's row-level security on a table whose records await approval. A policy is named by its prefix and
// its table; the database's function WFPOLICY decides which rows a session may select.

void AddPolicy(const QString& table, const QString& prefix);
// Does nothing for a table without that policy.
void DropPolicy(const QString& table, const QString& prefix);

// The tables of a program family that keep records under approval, in the order they are done.
QStringList PolicyTables(TKavrelProgram family);

enum TWFPLCProcessType { wfPlcAdd, wfPlcDrop };

// Drops the module's policy ("WFPLC_" + table) from every table of the session's program family that keeps
// records under approval, and with wfPlcAdd puts it on again. It stops at the first table that fails.
void PolicyProcess(TWFPLCProcessType process);
