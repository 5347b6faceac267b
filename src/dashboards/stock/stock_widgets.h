#pragma once

#include "dashboards/widgets/widget_run.h"

// The stock dashboard's widget queries: the company's movements on the main screen, one stock (and variant)
// on the detail screen. Each sets the chart type of its rows, runs its query and leaves the chart data and
// the table in the run.
void Stok360SqlHazirla(TWidgetRun& run);
void Stok360DetaySqlHazirla(TWidgetRun& run);
