/*
 * Chooses the builder for a dashboard kind and screen, lets it fill a fresh TWidgetRun and returns
 * what that run collected; a helper words the label of a day, week or month value.
 */
#include "dashboards/widgets/widget_queries.h"

#include "core/baselib/messages.h"
#include "platform/data/field.h"

WidgetBuilder WidgetBuilderOf(TFrm360Tip kind, bool detail) {
  switch (kind) {
    case ftCari360:
      return detail ? Cari360DetaySqlHazirla : Cari360SqlHazirla;
    case ftProje360:
      return detail ? Proje360DetaySqlHazirla : Proje360SqlHazirla;
    case ftUretim360:
      return detail ? Uretim360DetaySqlHazirla : Uretim360SqlHazirla;
    // This kind and the next have one builder for both screens, so detail makes no difference to
    // them.
    case ftMasraf360:
      return Masraf360SqlHazirla;
    case ftSurdurebilirlik360:
      return Surdur360SqlHazirla;
    case ftFire360:
      return detail ? Fire360DetaySqlHazirla : Fire360SqlHazirla;
    default:
      return nullptr;
  }
  return nullptr;
}

WidgetResult RunWidgetQuery(const WidgetRequest& request, const WidgetNumbers& numbers,
                            const std::function<void(const QString&)>& recorder) {
  TWidgetRun run(request, numbers);
  run.recorder = recorder;
  // Without a builder the run stays as constructed, so the caller gets chart type 0 with empty
  // data and no table.
  if (const WidgetBuilder builder = WidgetBuilderOf(request.kind, request.detail)) builder(run);
  return run.Result();
}

namespace widget_sql {

QString PeriodLabel(Period period, const TField& value) {
  switch (period) {
    case Period::kDay:
      return DateToStr(value.AsDateTime());
    case Period::kWeek:
      return GetMessageText(kWeekLabel, value.AsString());
    case Period::kMonth:
      return GetMessageText(kMonthLabel, value.AsString());
  }
  return {};
}

}  // namespace widget_sql
