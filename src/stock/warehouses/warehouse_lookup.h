#pragma once

#include "controls/lookups/lookup_request.h"

// The warehouses of the session's branch, by code and name.
LookupRequest BranchWarehouseLookup();
// Whether the lookup lists the warehouse.
bool BranchWarehouseExists(int warehouse);
