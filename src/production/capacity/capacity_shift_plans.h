#pragma once

#include <memory>

#include "production/capacity/capacity_options.h"
#include "production/mrp/memory_index.h"

class TERPShiftEngine;
class TERPShiftPlanEngine;

// How many seconds of work a station or a machine offers in a period: from the factory's shift plans, day by
// day, or from the station calendar, read once for the whole horizon.
class TCapacityShiftPlanEngine {
 public:
  explicit TCapacityShiftPlanEngine(TCapacityOptions& options);
  ~TCapacityShiftPlanEngine();

  // For the question that CapacityShiftPlanOptions holds.
  double CalculateCapacity();

  TCapacityShiftPlanOptions CapacityShiftPlanOptions;

 private:
  void LoadCalendar();
  double FromCalendar();
  double FromShiftPlans();
  double NextDayCheck(const TERPShiftActivity& activity, TDateTime next_day);

  TCapacityOptions& options_;
  std::unique_ptr<TERPShiftEngine> shifts_;
  std::unique_ptr<TERPShiftPlanEngine> plans_;
  std::unique_ptr<TMemoryIndex<QString, double>> calendar_;  // year, period, station, machine
};

// The SQL of the station calendar: the capacity of each station and machine in each period of the horizon.
QString StationCalendarSQL(const TCapacityOptions& options);
