#pragma once

#include "reporting/data/kav_array.h"
#include "reporting/data/report_selection.h"

// The user's restrictions and order as the arrays whose blocks a draft stores.

TKavArray SelectionToArrays(const ReportSelection& selection);

// A draft may come from anyone: one that names a field that the report lacks, or holds a value that is no
// literal, is refused with a warning, and the selection stays as it was.
void ArraysToSelection(const TKavArray& arrays, ReportSelection& selection);

// The array behind one of the pre-query form's block keys.
int ArrayOfBlockKey(int key);
