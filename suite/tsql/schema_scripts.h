#pragma once

#include "suite/tsql/session.h"

namespace tsql {

// What Connection::ApplySchema and CheckSchema do.
void ApplyScripts(Session& session, const std::vector<Script>& scripts);
QStringList SchemaFaults(Session& session);

}  // namespace tsql
