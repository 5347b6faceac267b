#pragma once

#include "suite/tsql/catalog.h"

namespace tsql {

// The column of `inserted` and `deleted` that pairs a row's old and new values; "*" leaves it out.
constexpr const char* kRowColumn = "$ROW";

// The variable of a refusal's single-row batch that holds the value of its `i`th column of the row.
std::string RowVariable(std::size_t i);

// The triggers by which a CHECK or FOREIGN KEY guards `table`, which is either end of the key.
std::vector<std::shared_ptr<const Trigger>> ConstraintTriggers(Catalog& catalog, const Object& object,
                                                               const std::string& table);

// `triggers` with each run of constraints that only refuse a write made into one, which asks about all of
// them in a single query and then raises the error of the first that the write breaks.
std::vector<std::shared_ptr<const Trigger>> WithRefusalsCombined(
    const std::vector<std::shared_ptr<const Trigger>>& triggers);

}  // namespace tsql
