#pragma once

#include <QString>

// Whether the company's database has a table, view or other object of that name. SQL Server is asked with
// OBJECT_ID; Oracle has none, so its catalogue of the user's objects answers there, by the name in capitals
// as Oracle keeps it.
bool DatabaseObjectExists(const QString& name);
