#pragma once

#include "dashboards/widgets/widget_run.h"

// Deletes the note prefix from the chart data, so that the rows' hints stand alone.
void RemoveHintPrefix(TWidgetRun& run);
