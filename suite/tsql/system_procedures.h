#pragma once

namespace tsql {

class Engine;

// sp_set_session_context, sp_executesql and the application locks.
void AddSystemProcedures(Engine& engine);

}  // namespace tsql
