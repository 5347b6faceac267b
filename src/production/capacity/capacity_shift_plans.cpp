/*
 * Answers how many seconds of work a station or machine has in a period, either by walking the
 * shift plans day by day or by a lookup in a calendar read with one query. The constructor picks
 * the source from the options and may switch them from plans to calendar, so CalculateCapacity
 * looks at the option again on each call. The caller fills CapacityShiftPlanOptions first; both
 * ways take their question from there and return 0 when nothing matches. A night that crosses the
 * border of a period is split at midnight.
 */
#include "production/capacity/capacity_shift_plans.h"

#include <QStringList>
#include <cmath>

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "production/mrp/shift_plans.h"

namespace {

constexpr double kSecondsADay = 86'400;
// Indexed by PeriodType, so the letters must keep the order of that enumeration's values, which
// have to stay within 0 to 4.
constexpr char kPeriodLetters[] = "YCAHG";

using Keys = std::span<const QString>;
// The span only points into the list, so the list has to outlive the lookup it is passed to.
Keys Span(const QStringList& keys) { return Keys(keys.constData(), size_t(keys.size())); }

// Whole seconds between two moments.
double Seconds(TDateTime from, TDateTime to) { return std::round(std::abs(to - from) * kSecondsADay); }
// The fraction of the day, 0.25 for 06:00.
double TimeOfDay(TDateTime moment) { return moment - std::floor(moment); }
// From the moment to the midnight after it.
double ToMidnight(TDateTime moment) { return std::round((1 - TimeOfDay(moment)) * kSecondsADay); }
int DayOfTheWeek(TDateTime day) { return ToQDate(day).dayOfWeek(); }

}  // namespace

// Adds up shifts 1 to VARDIYASAY of each calendar day: with TIP 0 from the station's own columns,
// with TIP 1 from MRP2PARAM, where a shift without people adds 0. A day with VARDIYASAY 2 gets 0
// from the third and fourth term.
QString StationCalendarSQL(const TCapacityOptions& options) {
  const QString owner = IsMsSQL() ? "DBO." : "";
  const QString letter = SQLQuotedStr(QString(kPeriodLetters[options.PeriodType]));
  const QString day = "ISTASYON_GENEL_TAKVIM.TARIH";
  QStringList shifts;
  for (int n = 1; n <= 4; ++n) {
    const QString shift = QString::number(n);
    shifts << "CASE WHEN ISTASYON_GENEL_TAKVIM.VARDIYASAY >= " + shift +
                  " AND ISTASYON_GENEL_TAKVIM.TIP = 0 THEN ISTASYON.STD_VARDIYA" + shift + "_ESZAMAN_OP * " +
                  owner + "SURECEV(ISTASYON.VARDIYA" + shift + "SURE, 1, MRP2PARAM.SURETIPI) " +
                  " WHEN ISTASYON_GENEL_TAKVIM.VARDIYASAY >= " + shift +
                  " AND ISTASYON_GENEL_TAKVIM.TIP = 1 THEN CASE WHEN MRP2PARAM.VARDIYA" + shift +
                  "KISISAY > 0 THEN " + owner + "SURECEV(MRP2PARAM.VARDIYA" + shift +
                  "SURE, 1, MRP2PARAM.SURETIPI) ELSE 0 END ELSE 0 END";
  }
  const bool weeks = options.PeriodType == ptWeek;
  const QString period = weeks ? owner + "KSF_HAFTABUL_ISOWEEK(" + day + ", " + letter + ")"
                               : owner + "KSF_PERIYOTBUL(" + day + ", " + letter + ", '1')";
  // A week belongs to the year of its Thursday, as its number does.
  QString year;
  // Moving the day by 26 minus its ISO week lands well inside the right year: 1 January 2021, in
  // week 53, goes back 27 days into December 2020, and 31 December 2018, in week 1, goes 25 days
  // on into January 2019.
  if (IsMsSQL())
    year =
        weeks ? "year(DATEADD(DAY, 26 - DATEPART(ISO_WEEK, " + day + "), " + day + "))" : "year(" + day + ")";
  else
    year = "TO_CHAR(" + day + (weeks ? ", 'IYYY')" : ", 'YYYY')");
  QStringList sql;
  sql << "SELECT ISTASYON.ISTKODU, SUM(" + shifts.join(" + ") + ") ISTASYON_KAPASITE,";
  sql << period + " PERIYOT, " + year + " YIL, MRP2PARAM.SURETIPI, M.DEMIR_ISMI, M.DEMIR_KODU, M.INCKEYNO";
  sql << " FROM MRP2PARAM, ISTASYON ";
  sql << " LEFT OUTER JOIN ISTASYON_GENEL_TAKVIM ON (ISTASYON_GENEL_TAKVIM.ISTKODU = ISTASYON.ISTKODU AND " +
             day + " >= " + SQLQuotedStr(DateToSQLStr(options.StartDate)) + " AND " + day +
             " <= " + SQLQuotedStr(DateToSQLStr(options.EndDate)) + ") ";
  sql << " LEFT JOIN MRPMAKINE_FOR_KAPASITE M ON (M.ISTKODU = ISTASYON.ISTKODU) ";
  // Drops the stations that the outer join left without a calendar day in the horizon.
  sql << " WHERE ISTASYON_GENEL_TAKVIM.TARIH IS NOT NULL  ";
  sql << " GROUP BY ISTASYON.ISTKODU, " + period + ", MRP2PARAM.SURETIPI, M.DEMIR_ISMI, M.DEMIR_KODU, " +
             year + ", M.INCKEYNO";
  sql << " ORDER BY ISTASYON.ISTKODU,PERIYOT,YIL ";
  return sql.join('\n');
}

TCapacityShiftPlanEngine::TCapacityShiftPlanEngine(TCapacityOptions& options) : options_(options) {
  if (options_.KapasitePlanKaynakVeri != kpkCizelge) {
    LoadCalendar();
    return;
  }
  // The shifts come first because the plans get a pointer to them. Members are destroyed in
  // reverse order of declaration, so the plans also go before the shifts.
  shifts_ = std::make_unique<TERPShiftEngine>();
  plans_ = std::make_unique<TERPShiftPlanEngine>(true, false, shifts_.get(), options_.VardiyaPlaniTaslak_Id,
                                                 options_.FazlaMesaiKullan);
  if (options_.ReceSistemineGecis && !plans_->HasPlans()) {
    // Without shift plans the run goes over to the recipes' calendar, and every later user of the options
    // sees it.
    options_.KapasitePlanKaynakVeri = kpkRecete;
    LoadCalendar();
  }
}

// Defined here because the header only declares the shift engines, and unique_ptr needs their full
// types to delete them.
TCapacityShiftPlanEngine::~TCapacityShiftPlanEngine() = default;

void TCapacityShiftPlanEngine::LoadCalendar() {
  calendar_ = std::make_unique<TMemoryIndex<QString, double>>(4, true);
  for (auto& row : TXQuery(StationCalendarSQL(options_))) {
    const QStringList key{row["YIL"].AsString().trimmed(), row["PERIYOT"].AsString().trimmed(),
                          row["ISTKODU"].AsString(), row["INCKEYNO"].AsString()};
    // The first row of a key wins; a later one is skipped, not added.
    if (calendar_->ContainsKey(Span(key))) continue;
    const int unit = row["SURETIPI"].AsInteger();
    // SURETIPI 1 stands for hours and 0 for minutes, and other values are taken as seconds: 7.5
    // with SURETIPI 1 becomes 27,000.
    const double factor = unit == 1 ? 3600 : unit == 0 ? 60 : 1;
    calendar_->Add(Span(key), new double(row["ISTASYON_KAPASITE"].AsFloat() * factor));
  }
}

double TCapacityShiftPlanEngine::CalculateCapacity() {
  return options_.KapasitePlanKaynakVeri == kpkCizelge ? FromShiftPlans() : FromCalendar();
}

double TCapacityShiftPlanEngine::FromCalendar() {
  const TCapacityShiftPlanOptions& q = CapacityShiftPlanOptions;
  const QString machine = q.DummyMachine ? "0" : q.MachineCode;
  QStringList key{QString::number(q.PeriodYear), QString::number(q.PeriodNo), q.StationId};
  // A station's question leaves the machine off the key, and the first match alone gives the
  // capacity, with no sum over machines.
  if (q.ERPRelatedType != ertStation) key << machine;
  if (!calendar_ || !calendar_->TryGetValue(Span(key)) || calendar_->ResultArray.empty()) return 0;
  const double capacity = *calendar_->ResultArray.front();
  calendar_->ResultArray.clear();
  return capacity;
}

// How much of a night counts on the day it starts. For 22:00 to 06:00 it is 28,800 seconds if the
// next day starts at 06:00 or has no plan, but 7,200, up to midnight, if the next day starts at
// 05:00. Just the first activity of the next day's first shift is looked at.
double TCapacityShiftPlanEngine::NextDayCheck(const TERPShiftActivity& activity, TDateTime next_day) {
  const TCapacityShiftPlanOptions& q = CapacityShiftPlanOptions;
  const TERPShiftActivity* first = nullptr;
  if (TERPShiftPlan* plan = plans_->FindIt(q.ERPRelatedType, q.MachineCode, next_day, DayOfTheWeek(next_day),
                                           q.StationId, q.MachineType);
      plan && !plan->shifts.empty())
    if (const TERPShift* shift = shifts_->FindIt(plan->shifts.front().ShiftCode);
        shift && !shift->activities.empty())
      first = shift->activities.front().get();
  // The whole night counts on its day unless the next day's work starts before it ends; its end lies on
  // the next day.
  if (!first || TimeOfDay(activity.EndTime) <= TimeOfDay(first->StartTime))
    return Seconds(activity.StartTime, activity.EndTime);
  return ToMidnight(activity.StartTime);
}

double TCapacityShiftPlanEngine::FromShiftPlans() {
  const TCapacityShiftPlanOptions& q = CapacityShiftPlanOptions;
  const int days = int(std::floor(q.EndDate) - std::floor(q.StartDate));
  double total = 0;
  // Starts a day early, because a night begun then still works into the period's first morning.
  // For two days with 22:00 to 06:00 on every day, day -1 gives 21,600 seconds, day 0 gives 28,800
  // and day 1 gives 7,200, 16 hours in all.
  for (int i = -1; i <= days; ++i) {
    const TDateTime day = std::floor(q.StartDate) + i;
    TERPShiftPlan* plan =
        plans_->FindIt(q.ERPRelatedType, q.MachineCode, day, DayOfTheWeek(day), q.StationId, q.MachineType);
    if (!plan) continue;
    for (const TERPShiftPlan::Entry& entry : plan->shifts) {
      const TERPShift* shift = shifts_->FindIt(entry.ShiftCode);
      if (!shift) continue;
      for (const auto& a : shift->activities) {
        if (!a || !IsWorkingActivity(a->ActivityType, options_.FazlaMesaiKullan)) continue;
        const double start = TimeOfDay(a->StartTime), end = TimeOfDay(a->EndTime);
        const bool start_after_end = start > end;
        if (i == -1) {
          if (!a->IsEndNextDay) continue;
          // A full-day activity that started at 06:00 leaves 21,600 seconds for the first morning.
          // The break ends this shift's activities; the day's other shifts still count.
          if (a->IsFullTime) {
            total += Seconds(start + 1, 1);  // what runs past midnight into the period
            break;
          }
          total += start_after_end ? std::round(end * kSecondsADay) : Seconds(start, end);
          continue;
        }
        if (a->IsFullTime) {
          total += i < days ? kSecondsADay : ToMidnight(start);
          break;
        }
        // On the last day a night that ends at an earlier hour than it starts counts up to
        // midnight. The rest belongs to the following period, which picks it up as its own day -1.
        if (a->IsEndNextDay && i == days) {
          total += start_after_end ? ToMidnight(start) : Seconds(start, end);
          break;
        }
        if (a->IsEndNextDay) {
          total += NextDayCheck(*a, day + 1);
          continue;
        }
        total += Seconds(start, end);
      }
    }
  }
  return total;
}
