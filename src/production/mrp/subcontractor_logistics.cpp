/*
 * Turns a machine's subcontractor timetable into sorted lists of weekly departures and arrivals
 * that point at each other. The list getters go through Item, which calls Load the first time a
 * machine is asked for and keeps the result in items_. Load makes a departure for each marked week
 * day, finds or creates its arrival and enters each in the other's counterpart list. Trips of a
 * week or more use twins, extra objects that carry the week count and share the counterpart list
 * of the object they stand for.
 */
#include "production/mrp/subcontractor_logistics.h"

#include <algorithm>

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"

namespace {

// Times are compared to the second, giving for example 3|#|08:30:00|#|0, so arrivals on the same
// day and second share one key.
QString Key(int day, TDateTime time, int week) {
  return QString::number(day) + "|#|" + ToQTime(time).toString("HH:mm:ss") + "|#|" + QString::number(week);
}

// The arrival's week day and how many weeks later it comes, for a departure on `day`.
std::pair<int, int> Arrival(int day, int return_code) {
  // Codes 1 to 7 name the week day itself, 8 means the day of departure, and higher codes count
  // days from there. For day 5, code 18 is 10 days: (10 + 5) % 7 gives day 1, and 10 / 7 gives 1
  // week. A remainder of 0 stands for day 7.
  if (return_code >= 1 && return_code <= 7) return {return_code, 0};
  if (return_code == 8) return {day, 0};
  const int days = return_code - 8;
  const int weekday = (days + day) % 7;
  return {weekday == 0 ? 7 : weekday, days / 7};
}

bool Earlier(const std::unique_ptr<TERPSubcontractorLogistic>& a,
             const std::unique_ptr<TERPSubcontractorLogistic>& b) {
  // The date part of the times and the week index play no part in the order.
  if (a->DayOfWeek() != b->DayOfWeek()) return a->DayOfWeek() < b->DayOfWeek();
  return ToQTime(a->Time()) < ToQTime(b->Time());
}

}  // namespace

// counterparts_ is set from own_counterparts_, so the class must declare own_counterparts_ first.
TERPSubcontractorLogistic::TERPSubcontractorLogistic(int day_of_week, TDateTime time, int week_index)
    : day_of_week_(day_of_week),
      time_(time),
      week_index_(week_index),
      own_counterparts_(std::make_unique<List>()),
      counterparts_(own_counterparts_.get()) {}

// The list is borrowed: whoever owns it must outlive this object, and an entry added through one
// is seen through the other.
TERPSubcontractorLogistic::TERPSubcontractorLogistic(int day_of_week, TDateTime time, int week_index,
                                                     List* counterparts)
    : day_of_week_(day_of_week), time_(time), week_index_(week_index), counterparts_(counterparts) {}

TERPSubcontractorLogisticEngineItem& TERPSubcontractorLogisticEngine::Item(int machine) {
  if (const auto known = items_.value(machine)) return *known;
  std::shared_ptr<TERPSubcontractorLogisticEngineItem> item = Load(machine);
  items_.insert(machine, item);
  return *item;
}

const std::vector<std::unique_ptr<TERPSubcontractorLogistic>>&
TERPSubcontractorLogisticEngine::GetArrivalList(int machine) {
  return Item(machine).ArrivalList;
}

const std::vector<std::unique_ptr<TERPSubcontractorLogistic>>&
TERPSubcontractorLogisticEngine::GetDepartureList(int machine) {
  return Item(machine).DepartureList;
}

std::unique_ptr<TERPSubcontractorLogisticEngineItem> TERPSubcontractorLogisticEngine::Load(int machine) {
  auto item = std::make_unique<TERPSubcontractorLogisticEngineItem>();
  QHash<QString, TERPSubcontractorLogistic*> recorded;
  TXQuery rows("SELECT * FROM URETFASONLOJISTIK WHERE MACHINE_ID=" + QString::number(machine));
  if (!rows.Found()) {
    // Without a timetable every day ships at midnight and comes back at midnight of the next.
    for (int day = 1; day <= 7; ++day) {
      auto departure = std::make_unique<TERPSubcontractorLogistic>(day, 1.0, 0);
      const int arrival_day = day == 7 ? 1 : day + 1;
      TERPSubcontractorLogistic*& arrival = recorded[Key(arrival_day, 1.0, 0)];
      if (!arrival) {
        item->ArrivalList.push_back(std::make_unique<TERPSubcontractorLogistic>(arrival_day, 9.0, 0));
        arrival = item->ArrivalList.back().get();
      }
      departure->ReverseSubcontractorLogisticList().push_back(arrival);
      arrival->ReverseSubcontractorLogisticList().push_back(departure.get());
      item->DepartureList.push_back(std::move(departure));
    }
  }
  for (; !rows.Eof(); rows.Next()) {
    const TDateTime leaves = rows["GIDIS_ZAMANI"].AsDateTime(), returns = rows["DONUS_ZAMANI"].AsDateTime();
    for (int day = 1; day <= 7; ++day) {
      // One row can give up to seven departures, all with the same times and return code.
      if (DBCompareStr(rows["GIDIS_GUN" + QString::number(day)].AsString(), "E") != 0) continue;
      item->DepartureList.push_back(std::make_unique<TERPSubcontractorLogistic>(day, leaves, 0));
      TERPSubcontractorLogistic* departure = item->DepartureList.back().get();
      const auto [arrival_day, week] = Arrival(day, rows["DONUS_GUNU"].AsInteger());
      TERPSubcontractorLogistic* arrival = recorded.value(Key(arrival_day, returns, 0));
      if (!arrival) {
        item->ArrivalList.push_back(std::make_unique<TERPSubcontractorLogistic>(arrival_day, returns, 0));
        TERPSubcontractorLogistic* own = item->ArrivalList.back().get();
        recorded.insert(Key(arrival_day, returns, 0), own);
        arrival = own;
        if (week > 0) {
          arrival = recorded.value(Key(arrival_day, returns, week));
          if (!arrival) {
            twins_.push_back(std::make_unique<TERPSubcontractorLogistic>(
                arrival_day, returns, week, &own->ReverseSubcontractorLogisticList()));
            arrival = twins_.back().get();
            recorded.insert(Key(arrival_day, returns, week), arrival);
          }
        }
      }
      departure->ReverseSubcontractorLogisticList().push_back(arrival);
      TERPSubcontractorLogistic* trip = departure;
      // The arrival is given a twin that knows the week count, while the departure in
      // DepartureList keeps week 0. The twin is stored in twins_ because the counterpart lists
      // hold only plain pointers.
      if (week > 0) {
        twins_.push_back(std::make_unique<TERPSubcontractorLogistic>(
            day, leaves, week, &departure->ReverseSubcontractorLogisticList()));
        trip = twins_.back().get();
      }
      arrival->ReverseSubcontractorLogisticList().push_back(trip);
    }
  }
  // Sorting moves the owning pointers, not the objects, so the links made above stay valid.
  std::stable_sort(item->DepartureList.begin(), item->DepartureList.end(), Earlier);
  std::stable_sort(item->ArrivalList.begin(), item->ArrivalList.end(), Earlier);
  return item;
}
