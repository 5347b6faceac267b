#pragma once

#include <QString>
#include <functional>

// Making a company takes too long to do for each test, so its files are made once and copied.

// Copies the databases that are kept under that name into the folder. If there are none of this build's
// schema and of today, `make` first makes them in an empty folder. Safe while other processes do the same.
void CopyKeptDatabases(const QString& name, const std::function<void(const QString& folder)>& make,
                       const QString& folder);
