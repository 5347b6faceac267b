/*
 * Expands areas.inc twice, first to declare each area's registration function, then to call it.
 */
#include "suite/company/routines/routines.h"

#define AREA(add) void add(tsql::Engine& engine);
#include "suite/company/routines/areas.inc"
#undef AREA

void AddSuiteRoutines(tsql::Engine& engine) {
#define AREA(add) add(engine);
#include "suite/company/routines/areas.inc"
#undef AREA
}
