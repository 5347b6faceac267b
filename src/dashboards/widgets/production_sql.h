#pragma once

#include <QString>

#include "dashboards/widgets/widget_run.h"

class TField;

// What the production dashboard's two screens share.

// " AND (column = branch)" on a work order, when a branch is chosen and work orders are kept per branch.
QString WorkOrderBranch(const WidgetRequest& request, const QString& column);
// The days since TESLIM_TARIHI, positive once it has passed.
QString DaysSinceDelivery();
// A date as date-time text; empty for none.
QString DateText(const TField& field);
// The joins from scrap records (H) to their scrap code (T), production receipt (S) and product (ST).
QString ScrapReceiptJoins();
// The rows of the resource life procedure.
void ResourceRows(TWidgetRun& run);
// The quantity received from production in the period, with further conditions on STHAR SH.
void TotalProduction(TWidgetRun& run, const QString& conditions);
