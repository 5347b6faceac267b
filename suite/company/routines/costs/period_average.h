#pragma once

#include <span>

#include "suite/company/routines/costs/cost_movement.h"

struct PeriodAverage {
  Money unit_cost;
  double balance = 0;
};

// The weighted average of the period that starts on `first_day` and takes in the last of the movements, which
// are in the order of their days. The months before it give its opening stock, each averaged by itself.
PeriodAverage AverageOfPeriod(std::span<const CostMovement> movements, TDateTime first_day);
