#pragma once

#include <functional>

#include "dashboards/widgets/widget_run.h"

class TField;

// The widget queries of the 360 dashboards but the stock one. Each sets the chart type of its rows, runs its
// query and leaves the chart data and the table in the run.

void Cari360SqlHazirla(TWidgetRun& run);
void Cari360DetaySqlHazirla(TWidgetRun& run);
void Proje360SqlHazirla(TWidgetRun& run);
void Proje360DetaySqlHazirla(TWidgetRun& run);
void Uretim360SqlHazirla(TWidgetRun& run);
void Uretim360DetaySqlHazirla(TWidgetRun& run);
void Masraf360SqlHazirla(TWidgetRun& run);
void Fire360SqlHazirla(TWidgetRun& run);
void Fire360DetaySqlHazirla(TWidgetRun& run);
void Surdur360SqlHazirla(TWidgetRun& run);

// The sustainability cases, by the widgets they serve.
void SustainabilityLevyAndPrinting(TWidgetRun& run);
void SustainabilityPeriodsAndWaste(TWidgetRun& run);
void SustainabilityMaterialsAndAudits(TWidgetRun& run);
void SustainabilityIndicator(TWidgetRun& run);

// The caption of a cheque or note's last state; the project's widget 5 names cheques, others notes.
QString SonDurumAciklamaGetir(const QString& state, int index);

// The query of an account's total risk.
QString InternalRiskSql(const QString& account);

// The builder of a kind and screen; none for the stock dashboard, which has its own.
using WidgetBuilder = void (*)(TWidgetRun&);
WidgetBuilder WidgetBuilderOf(TFrm360Tip kind, bool detail);

// Runs the widget's query. A recorder, when given, receives the statements instead of the database.
WidgetResult RunWidgetQuery(const WidgetRequest& request, const WidgetNumbers& numbers,
                            const std::function<void(const QString&)>& recorder = {});

namespace widget_sql {
// The labels of a week and of a month by their number, in the user's language.
inline constexpr int kWeekLabel = -98961;
inline constexpr int kMonthLabel = -98962;
// A period's label: the day as date text, or the week's or the month's label.
QString PeriodLabel(Period period, const TField& value);
}  // namespace widget_sql
