#pragma once

#include "suite/tsql/execution.h"

namespace tsql {

class Session;
struct RowTrigger;

// Runs a C++ trigger for each row of the transition.
void RunRowTrigger(Session& session, const std::string& database, const RowTrigger& trigger,
                   const Transition& transition, RowTriggerColumns& columns);

}  // namespace tsql
