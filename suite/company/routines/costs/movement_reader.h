#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "suite/company/routines/costs/cost_movement.h"
#include "suite/tsql/routine.h"

// The movements that a cost routine was asked about, from the first there is up to a day.
struct MovementChoice {
  QString table_letter;
  QString condition;
  DbParameters parameters;
  TDateTime last_day = 0;
  std::optional<int> branch;  // none: all of them as one
  int warehouse = 0;          // 0: all of them as one
  bool by_variant = false;
};

// Hands over the movements of one stock (or variant) after another, each in the order of their dates and
// those of one date in the order of entry.
void ReadMovements(tsql::Context& database, const MovementChoice& choice,
                   const std::function<void(const QString& stock, const QString& variant,
                                            std::vector<CostMovement>&)>& take);
