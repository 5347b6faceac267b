#pragma once

#include <QHash>
#include <QTime>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"

// A time of the week at which a subcontractor's goods leave or come back. A departure knows the arrivals at
// which its goods return, an arrival the departures whose goods it brings; a trip that reaches into later
// weeks is a twin with a week index that shares its week-0 entry's counterparts.
class TERPSubcontractorLogistic {
 public:
  using List = std::vector<TERPSubcontractorLogistic*>;

  TERPSubcontractorLogistic(int day_of_week, TDateTime time, int week_index);
  // A twin: the counterparts are the given list, which it does not own.
  TERPSubcontractorLogistic(int day_of_week, TDateTime time, int week_index, List* counterparts);

  int DayOfWeek() const { return day_of_week_; }
  TDateTime Time() const { return time_; }
  int WeekIndex() const { return week_index_; }
  List& ReverseSubcontractorLogisticList() { return *counterparts_; }
  const List& ReverseSubcontractorLogisticList() const { return *counterparts_; }

 private:
  int day_of_week_;  // 1 Monday to 7 Sunday
  TDateTime time_;
  int week_index_;
  std::unique_ptr<List> own_counterparts_;
  List* counterparts_;
};

// The weekly timetable of one subcontractor machine.
struct TERPSubcontractorLogisticEngineItem {
  std::vector<std::unique_ptr<TERPSubcontractorLogistic>> ArrivalList;
  std::vector<std::unique_ptr<TERPSubcontractorLogistic>> DepartureList;
};

// The timetables of the run's subcontractor machines, each read once from URETFASONLOJISTIK.
class TERPSubcontractorLogisticEngine {
 public:
  const std::vector<std::unique_ptr<TERPSubcontractorLogistic>>& GetArrivalList(int machine);
  const std::vector<std::unique_ptr<TERPSubcontractorLogistic>>& GetDepartureList(int machine);

 private:
  TERPSubcontractorLogisticEngineItem& Item(int machine);
  std::unique_ptr<TERPSubcontractorLogisticEngineItem> Load(int machine);

  // The twins go before the timetables whose lists they share.
  QHash<int, std::shared_ptr<TERPSubcontractorLogisticEngineItem>> items_;
  std::vector<std::unique_ptr<TERPSubcontractorLogistic>> twins_;
};
