#pragma once

#include <functional>
#include <vector>

#include "suite/tsql/engine.h"

// Whether UpgradeDatabase has ever run to its end on this database.
bool IsFinishedDatabase(tsql::Connection& database);

// Makes the database hold what the scripts declare, and the rows of theirs that it has never been given.
// Costs one query when the scripts have not changed. `first_rows` fills a new database; if it throws, the
// database stays unfinished and without rows.
void UpgradeDatabase(tsql::Connection& database, std::vector<tsql::Script> scripts,
                     const std::function<void()>& first_rows = {});
