/*
 * Answers which shift plan holds for a plant, station, machine or resource on a date, and from
 * that whether a day or a moment is working time. TERPShiftEngine loads shifts with their
 * activities on demand and caches them by code; TERPShiftPlanEngine loads the plans of one version
 * at construction and names shifts by code. A lookup without a plan of its own falls back from
 * machine or resource to station and then to plant, and may add one-day system plans to the cache,
 * so queries change the shared state. An activity may run past midnight, which is why day and time
 * checks also look at the day before.
 */
#include "production/mrp/shift_plans.h"

#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"

namespace {

// The two system codes are written in upper case because their cache keys skip DBUpperCase, while
// FindIt applies it to the code it is given. A lower-case letter here would make FindIt miss the
// cached shift and ask the database.
constexpr char kStopping[] = "SYSTEM_CREATED_STOPPING";
constexpr char kSubcontracted[] = "FASON_VARDIYA(SYSTEM_CREATED)";

// Gives the first letter in upper case, or the fallback for an empty or blank text, so the callers
// can compare against single capital letters.
QChar First(const QString& text, QChar fallback) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? fallback : trimmed[0].toUpper();
}

// Keeps the fraction of the day: 1.25, which is 06:00 on the next day, gives 0.25.
TDateTime TimeOfDay(TDateTime value) { return value - std::floor(value); }

// Letters without a case of their own, including the caller's fallback A, count as working.
TERPActivityType ActivityOf(QChar letter) {
  switch (letter.unicode()) {
    case 'B':
      return eatBreak;
    case 'C':
      return eatLunchBreak;
    case 'D':
      return eatStopping;
    case 'E':
      return eatOvertime;
    default:
      return eatWorking;
  }
}

TERPRelatedType RelatedOf(QChar letter) {
  if (letter == u'I') return ertStation;
  if (letter == u'M') return ertMachine;
  if (letter == u'K') return ertProductionResource;
  return ertPlantWork;
}

// The reverse of RelatedOf. Plans are stored and looked up under this letter, so the two have to
// change together.
const char* LetterOf(TERPRelatedType type) {
  switch (type) {
    case ertStation:
      return "I";
    case ertMachine:
      return "M";
    case ertProductionResource:
      return "K";
    default:
      return "F";
  }
}

// 1 Monday to 7 Sunday.
int IsoWeekDay(TDateTime day) { return ToQDate(day).dayOfWeek(); }

}  // namespace

// Codes 2 to 9 map to the enum value one lower, 5 to value 4 for instance, so the order of the
// enum matters. Any other code counts as a single processor.
TERPMachineType MakineTipiCevir(int code) {
  if (code >= 2 && code <= 9) return TERPMachineType(code - 1);
  return emtSingleProcessor;
}

// Breaks and stoppings do not count as work; overtime does just when the caller allows it.
bool IsWorkingActivity(TERPActivityType type, bool overtime) {
  if (type == eatWorking) return true;
  if (type == eatOvertime) return overtime;
  return false;
}

// Relies on the order in which FindIt loads activities, by next-day mark and then by end time: the
// first entry gives the start and, in EndTime, the last gives the end. A shift without activities
// gives 0, not the date.
TDateTime TERPShift::StartTime(TDateTime date) const {
  return activities.empty() ? 0 : std::floor(date) + TimeOfDay(activities.front()->StartTime);
}

TDateTime TERPShift::EndTime(TDateTime date) const {
  if (activities.empty()) return 0;
  const TERPShiftActivity& last = *activities.back();
  // A next-day end is stored as a time plus 1. TimeOfDay strips that day and the last term puts it
  // back: a stored 1.25 gives 06:00 on the day after the date.
  return std::floor(date) + TimeOfDay(last.EndTime) + (last.IsEndNextDay ? 1 : 0);
}

qint64 TERPShift::TotalWorkingTimeAsSecond(bool overtime) const {
  constexpr qint64 kDayMilliseconds = 86'400'000;
  qint64 total = 0;
  for (const auto& activity : activities) {
    if (!IsWorkingActivity(activity->ActivityType, overtime)) continue;
    if (activity->IsFullTime) {
      // A full-time activity replaces the sum instead of adding to it, so the shift counts exactly
      // 24 hours whatever else it holds.
      total = kDayMilliseconds;
      break;
    }
    // Rounding to milliseconds first absorbs the noise of day fractions, which the division below
    // could otherwise turn into a lost second.
    total += qint64(std::llround((activity->EndTime - activity->StartTime) * kDayMilliseconds));
  }
  return total / 1000;
}

// Returns the shift from the cache or loads it with its activities. The cache owns the shift, so
// callers do not delete the pointer. An unknown code gives null and is not remembered, so asking
// again runs the query again.
TERPShift* TERPShiftEngine::FindIt(const QString& code) {
  const QString key = "##" + DBUpperCase(code) + "##";
  if (const auto known = shifts_.value(key)) return known.get();
  TXQuery rows(
      "SELECT VRDY.VARDIYA_KOD,VRDY.VARDIYA_ISIM,VRDYETK.* FROM URETVARDIYA VRDY LEFT OUTER JOIN "
      "URETVARDIYAETKINLIK "
      "VRDYETK ON VRDY.VARDIYA_KOD=VRDYETK.VARDIYA_KOD WHERE VRDY.VARDIYA_KOD=" +
      SQLQuotedStr(code) + " ORDER BY SONRAKIGUN,BITSAATI");
  if (!rows.Found()) return nullptr;
  auto shift = std::make_shared<TERPShift>(rows["VARDIYA_KOD"].AsString(), rows["VARDIYA_ISIM"].AsString());
  for (; !rows.Eof(); rows.Next()) {
    // The outer join yields one row with empty activity columns for a shift that has no
    // activities; such a shift is still cached, with an empty list.
    if (rows["INCKEYNO"].IsNull()) continue;
    auto activity = std::make_unique<TERPShiftActivity>();
    // A plain back pointer, since the shift owns its activities.
    activity->Shift = shift.get();
    activity->ShiftCode = shift->Code;
    activity->Code = rows["INCKEYNO"].AsString();
    activity->Description = rows["ACIKLAMA"].AsString();
    activity->ActivityType = ActivityOf(First(rows["ETKINLIK_TIPI"].AsString(), u'A'));
    activity->StartTime = rows["BASSAATI"].AsDateTime();
    activity->EndTime = rows["BITSAATI"].AsDateTime();
    activity->IsFullTime = First(rows["TAMGUN"].AsString(), u'0') == u'1';
    activity->IsEndNextDay = First(rows["SONRAKIGUN"].AsString(), u'0') == u'1';
    // Next-day times are moved one day up so that end minus start gives the true length. 22:00 to
    // 06:00 becomes 0.9167 to 1.25, with the start left on the first day; 01:00 to 05:00 lies
    // wholly on the next day, so both ends move.
    if (activity->IsEndNextDay) {
      activity->EndTime += 1;
      // An activity that lies wholly on the next day starts there too.
      if (TimeOfDay(activity->StartTime) <= TimeOfDay(activity->EndTime)) activity->StartTime += 1;
    }
    shift->activities.push_back(std::move(activity));
  }
  shifts_.insert(key, shift);
  return shift.get();
}

// Makes the shift for a day on which the plant stands still. Its one activity is of the stopping
// type, which IsWorkingActivity rejects, so its hours do not count as work.
TERPShift* TERPShiftEngine::AddSystemCreatedStopping() {
  const QString key = QString("##") + kStopping + "##";
  if (const auto known = shifts_.value(key)) return known.get();
  auto shift = std::make_shared<TERPShift>(kStopping, kStopping);
  auto activity = std::make_unique<TERPShiftActivity>(
      TERPShiftActivity{false, EncodeTime(11, 0), "-1", kStopping, EncodeTime(12, 0), eatStopping, "DURUS",
                        false, shift.get()});
  shift->activities.push_back(std::move(activity));
  shifts_.insert(key, shift);
  return shift.get();
}

// Makes the round-the-clock shift of a subcontractor. Both times are 0, so its length comes from
// the full-time mark, which TotalWorkingTimeAsSecond turns into 86,400 seconds.
TERPShift* TERPShiftEngine::AddSystemCreatedSubcontractedShift() {
  const QString key = QString("##") + kSubcontracted + "##";
  if (const auto known = shifts_.value(key)) return known.get();
  auto shift = std::make_shared<TERPShift>(kSubcontracted, "Sistem Tarafından Oluşturulan Fason Vardiyası");
  shift->activities.push_back(std::make_unique<TERPShiftActivity>(
      TERPShiftActivity{true, 0, "-1", kSubcontracted, 0, eatWorking, "CALISMA", true, shift.get()}));
  shifts_.insert(key, shift);
  return shift.get();
}

// Without prepare no plans are loaded and the given shift engine is kept. Version 0 means the
// draft marked as default; the version must be known before FillTree, whose query filters by it.
// For MPS the engine swaps the given shift engine for one of its own.
TERPShiftPlanEngine::TERPShiftPlanEngine(bool prepare, bool for_mps, TERPShiftEngine* shifts, int version,
                                         bool overtime)
    : for_mps_(for_mps), shifts_(shifts) {
  if (!prepare) return;
  version_ = version != 0 ? version
                          : QueryInt(TXQuery::SQLWithNoLock(
                                "SELECT INCKEYNO FROM URETVARDIYAPLANITASLAK WHERE VARSAYILAN = 'E'"));
  OvertimeUsage = overtime;
  FillTree();
  if (for_mps_) {
    own_shifts_ = std::make_unique<TERPShiftEngine>();
    shifts_ = own_shifts_.get();
  }
}

// The type letter keeps equal codes apart: machine AB1 becomes ##M##AB1## and station AB1 becomes
// ##I##AB1##.
QString TERPShiftPlanEngine::Key(TERPRelatedType type, const QString& code) {
  return QString("##") + LetterOf(type) + "##" + DBUpperCase(code) + "##";
}

QString TERPShiftPlanEngine::Plant() const { return QString::number(GV().Isletme_Kodu); }

// Builds the plan lists in one pass over sorted rows, one row for each shift of a plan. A new key
// starts a list and a new INCKEYNO starts a plan, so the sort has to keep related rows together.
// Within a list the latest start comes first, which lets FindIt take the first match as the most
// recent plan.
void TERPShiftPlanEngine::FillTree() {
  TXQuery rows(
      "SELECT "
      "VP.INCKEYNO,VP.ILGITIPI,VP.ILGIKODU,VP.BASTARIHI,VP.BITTARIHI,VP.HAFTANINGUNU,VPV.VARDIYA_KOD,VPV."
      "SIRA,"
      "VPV.TOPLAM_MIKTAR FROM TBLURETVARDIYAPLANI VP INNER JOIN TBLURETVARDIYAPLANIVARDIYA VPV ON "
      "VP.INCKEYNO=VPV.VARDIYAPLANI_ID WHERE (VP.VARDIYAPLANITASLAK_ID=" +
      QString::number(version_) +
      " AND VP.ILGITIPI <> 'X' AND VP.ILGITIPI <> 'T')  ORDER BY ILGITIPI ASC,ILGIKODU ASC,BASTARIHI DESC,"
      "HAFTANINGUNU ASC, SIRA ASC");
  QString key, plan_code;
  std::vector<std::unique_ptr<TERPShiftPlan>>* list = nullptr;
  for (; !rows.Eof(); rows.Next()) {
    const TERPRelatedType type = RelatedOf(First(rows["ILGITIPI"].AsString(), u'F'));
    const QString row_key = Key(type, rows["ILGIKODU"].AsString());
    if (row_key != key || !list) {
      key = row_key;
      auto made = std::make_shared<std::vector<std::unique_ptr<TERPShiftPlan>>>();
      list = made.get();
      // The map shares ownership of the list, so the plain pointer stays valid after this block.
      // Inserting under a known key replaces the earlier list.
      plans_.insert(key, made);
      plan_code.clear();
    }
    if (rows["INCKEYNO"].AsString() != plan_code) {
      plan_code = rows["INCKEYNO"].AsString();
      auto plan = std::make_unique<TERPShiftPlan>();
      plan->Code = plan_code;
      plan->RelatedType = type;
      plan->ReletedCode = rows["ILGIKODU"].AsString();
      plan->StartDate = rows["BASTARIHI"].AsDateTime();
      const TDateTime end = rows["BITTARIHI"].AsDateTime();
      // An empty end date, or one in 1900 or earlier, means an open end and becomes the last day
      // of 9999, so FindIt can compare dates without a special case.
      plan->EndDate =
          rows["BITTARIHI"].IsNull() || ToQDate(end).year() <= 1900 ? EncodeDate(9999, 12, 31) : end;
      plan->DayOfWeek = rows["HAFTANINGUNU"].AsInteger();
      list->push_back(std::move(plan));
    }
    list->back()->shifts.push_back({rows["VARDIYA_KOD"].AsString(), rows["TOPLAM_MIKTAR"].AsFloat()});
  }
}

// Adds a plan that covers a single day and returns it. It stays in the list, so a later lookup of
// that day finds it instead of adding another, provided day_of_week matches the date or is 8.
TERPShiftPlan* TERPShiftPlanEngine::SystemPlan(std::vector<std::unique_ptr<TERPShiftPlan>>& list,
                                               TERPRelatedType type, TDateTime day, int day_of_week,
                                               bool subcontracted) {
  auto plan = std::make_unique<TERPShiftPlan>();
  plan->Code = "-1";
  plan->RelatedType = type;
  plan->ReletedCode = Plant();
  plan->StartDate = plan->EndDate = day;
  plan->DayOfWeek = day_of_week;
  if (subcontracted) {
    plan->shifts.push_back({kSubcontracted, 0});
    // The shift is registered under the code that the plan names, so a later FindIt on the shift
    // engine gets it from the cache. Without a shift engine just the plan is made.
    if (shifts_) shifts_->AddSystemCreatedSubcontractedShift();
  } else {
    plan->shifts.push_back({kStopping, 0});
    if (shifts_) shifts_->AddSystemCreatedStopping();
  }
  list.push_back(std::move(plan));
  // The list owns the plan through a pointer, so the returned address survives later growth of the
  // list.
  return list.back().get();
}

// Finds the plan for a date, going from machine or resource to station to plant. The plant is the
// last stop: it returns a plan, adds a stopped day, or, if the plant has no list of plans, gives
// null for MPS and raises otherwise. Callers therefore have to allow for null.
TERPShiftPlan* TERPShiftPlanEngine::FindIt(TERPRelatedType type, const QString& code, TDateTime date,
                                           int day_of_week, const QString& station, TERPMachineType machine) {
  const TDateTime day = std::floor(date);
  {
    // This copies the pointer and not the list, so a system plan added through it is seen by later
    // lookups.
    const auto found = plans_.value(Key(type, code));
    if (found) {
      // The date range includes both ends, and weekday 8 matches any day. The first match wins.
      for (const auto& plan : *found)
        if (plan->StartDate <= day && plan->EndDate >= day &&
            (plan->DayOfWeek == IsoWeekDay(day) || plan->DayOfWeek == 8))
          return plan.get();
      // A plant day without a plan is stopped; a subcontractor works round the clock.
      if (type == ertPlantWork) return SystemPlan(*found, ertPlantWork, day, day_of_week, false);
      if (machine == emtSubcontractor) return SystemPlan(*found, ertMachine, day, day_of_week, true);
    } else if (type == ertPlantWork) {
      if (for_mps_) return nullptr;
      throw Exception(GetMessageText(-98956));
    } else if (machine == emtSubcontractor) {
      auto made = std::make_shared<std::vector<std::unique_ptr<TERPShiftPlan>>>();
      plans_.insert(Key(type, code), made);
      return SystemPlan(*made, ertMachine, day, day_of_week, true);
    }
  }
  // A machine or a resource falls back to its station, a station to the plant.
  if (type == ertMachine || type == ertProductionResource)
    return FindIt(ertStation, station, date, day_of_week, station, machine);
  // A plant lookup has returned or raised before this point, so the recursion ends.
  return FindIt(ertPlantWork, Plant(), date, day_of_week, station, machine);
}

// A day works if an activity from the previous day's plan reaches into it or one from its own plan
// starts on it. Without a plan or a shift engine the answer is no. For the plant the given code is
// ignored in favour of the current plant.
bool TERPShiftPlanEngine::IsWorkingDay(TDateTime day, TERPRelatedType type, const QString& code,
                                       const QString& station) {
  const QString own = type == ertPlantWork ? Plant() : code;
  const auto working = [&](const TERPShiftPlan* plan, bool previous) {
    if (!plan || !shifts_) return false;
    for (const TERPShiftPlan::Entry& entry : plan->shifts) {
      const TERPShift* shift = shifts_->FindIt(entry.ShiftCode);
      if (!shift) continue;
      for (const auto& activity : shift->activities) {
        if (!IsWorkingActivity(activity->ActivityType, OvertimeUsage)) continue;
        // Overnight means that the activity starts on its plan day and ends on the next. Monday's
        // 22:00 to 06:00 makes both Monday and Tuesday working; 01:00 to 05:00 marked as next day
        // makes just Tuesday so.
        const bool overnight = TimeOfDay(activity->StartTime) > TimeOfDay(activity->EndTime);
        if (previous ? activity->IsEndNextDay : (!activity->IsEndNextDay || overnight)) return true;
      }
    }
    return false;
  };
  const TDateTime before = day - 1;
  return working(FindIt(type, own, before, IsoWeekDay(before), station, emtSingleProcessor), true) ||
         working(FindIt(type, own, day, IsoWeekDay(day), station, emtSingleProcessor), false);
}

// Uses the same two plans as IsWorkingDay but compares the moment with the hours, both ends
// included.
bool TERPShiftPlanEngine::IsWorkingTime(TDateTime moment, TERPRelatedType type, const QString& code,
                                        const QString& station) {
  const QString own = type == ertPlantWork ? Plant() : code;
  const TDateTime day = std::floor(moment);
  const auto check = [&](TDateTime plan_day, bool previous) {
    const TERPShiftPlan* plan =
        FindIt(type, own, plan_day, IsoWeekDay(plan_day), station, emtSingleProcessor);
    if (!plan || !shifts_) return false;
    for (const TERPShiftPlan::Entry& entry : plan->shifts) {
      const TERPShift* shift = shifts_->FindIt(entry.ShiftCode);
      if (!shift) continue;
      for (const auto& activity : shift->activities) {
        if (!IsWorkingActivity(activity->ActivityType, OvertimeUsage)) continue;
        const bool overnight = TimeOfDay(activity->StartTime) > TimeOfDay(activity->EndTime);
        if (previous) {
          if (!activity->IsEndNextDay) continue;
          // The previous day's overnight activity covers this day from midnight. With Monday's
          // 22:00 to 06:00, Tuesday 05:00 lies between Tuesday 00:00 and 06:00.
          const TDateTime from = overnight ? day : day + TimeOfDay(activity->StartTime);
          if (moment >= from && moment <= day + TimeOfDay(activity->EndTime)) return true;
        } else if (!activity->IsEndNextDay || overnight) {
          // The plan day's own part of an overnight activity stops at midnight; the rest is found
          // through the previous-day check when the next day is asked about.
          const TDateTime to = overnight ? day + 1 : day + TimeOfDay(activity->EndTime);
          if (moment >= day + TimeOfDay(activity->StartTime) && moment <= to) return true;
        }
      }
    }
    return false;
  };
  return check(day - 1, true) || check(day, false);
}

// Gives the first and last day of the period around a date: A month, C quarter, H week from
// Monday, Y year. Any other letter gives the date itself twice.
std::pair<TDateTime, TDateTime> TERPShiftPlanEngine::PeriodBounds(TDateTime date, QChar period) const {
  const QDate day = ToQDate(date);
  const TDateTime time = TimeOfDay(date);
  switch (period.unicode()) {
    case 'A':
      return {FromQDate(QDate(day.year(), day.month(), 1)),
              FromQDate(QDate(day.year(), day.month(), day.daysInMonth()))};
    case 'C': {
      // Integer division finds the quarter's first month: August gives (8 - 1) / 3 * 3 + 1 = 7, so
      // the quarter runs from 1 July to 30 September.
      const QDate first(day.year(), (day.month() - 1) / 3 * 3 + 1, 1);
      return {FromQDate(first), FromQDate(first.addMonths(3).addDays(-1))};
    }
    case 'H': {
      // The week keeps the time of day of the given date, while month, quarter and year start at
      // midnight. WorkingDayListBetweenDates cuts it off again.
      const TDateTime monday = std::floor(date) - (day.dayOfWeek() - 1) + time;
      return {monday, monday + 6};
    }
    case 'Y':
      return {FromQDate(QDate(day.year(), 1, 1)), FromQDate(QDate(day.year(), 12, 31))};
    default:
      return {date, date};
  }
}

// Both end days are included, and an end before the start gives an empty list. Each day tested can
// look up two plans, its own and the previous day's.
std::vector<TDateTime> TERPShiftPlanEngine::WorkingDayListBetweenDates(TDateTime start, TDateTime end,
                                                                       TERPRelatedType type,
                                                                       const QString& code,
                                                                       const QString& station) {
  std::vector<TDateTime> days;
  for (TDateTime day = std::floor(start); day <= std::floor(end); day += 1)
    if (IsWorkingDay(day, type, code, station)) days.push_back(day);
  return days;
}

// Counts by the plant's plans, not by those of a station or machine.
std::vector<TDateTime> TERPShiftPlanEngine::WorkingDayListOnPeriod(TDateTime date, QChar period) {
  const auto [first, last] = PeriodBounds(date, period);
  return WorkingDayListBetweenDates(first, last, ertPlantWork, Plant(), {});
}

int TERPShiftPlanEngine::TotalWorkingDayOnPeriod(TDateTime date, QChar period) {
  return int(WorkingDayListOnPeriod(date, period).size());
}
