#pragma once

#include "suite/tsql/catalog.h"

namespace tsql {

// The column of `inserted` and `deleted` that pairs a row's old and new values; "*" leaves it out.
constexpr const char* kRowColumn = "$ROW";

// The triggers by which a CHECK or FOREIGN KEY guards `table`, which is either end of the key.
std::vector<std::shared_ptr<const Trigger>> ConstraintTriggers(Catalog& catalog, const Object& object,
                                                               const std::string& table);

}  // namespace tsql
