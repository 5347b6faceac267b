#pragma once

#include <utility>

#include "controls/edits/screen.h"

// The first and the last warehouse of the session's branch; both 0 when it has none.
std::pair<int, int> BranchWarehouseRange();

// Two warehouse edits with their lookups, which start at the branch's first and last warehouse.
FieldEntry WarehouseRange(const QString& first, const QString& second, TCustomEdit*& from, TCustomEdit*& to,
                          bool enabled = true);

// A typed warehouse code; what is no number counts as 0.
int WarehouseCodeOf(const TCustomEdit& edit);
// The same, where what is no number refuses the run: the edit takes the focus and the user is told.
int RequiredWarehouseCode(TCustomEdit& edit);
