#pragma once

namespace tsql {
class Engine;
}

// Gives the engine the suite's procedures, functions and row triggers.
void AddSuiteRoutines(tsql::Engine& engine);
