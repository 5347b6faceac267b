#pragma once

#include "reporting/data/report_selection.h"
#include "reporting/drafts/dynamic_dates.h"

class QWidget;

// The dates of a pre-query that a draft can move with the day of the run: the date edits on the report's own
// pages, and the bounds of the restrictions on date fields.

// A rule without a policy for each of them.
TRaporTaslakDinamikTarihList ListDateInputs(const QList<QWidget*>& pages, const ReportSelection& selection);

// A rule whose edit or restriction is no longer there does nothing.
void UpdateDinamikTarihFields(const TRaporTaslakDinamikTarihList& rules, TDateTime run_date,
                              const QList<QWidget*>& pages, ReportSelection& selection);
