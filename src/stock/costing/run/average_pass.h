#pragma once

#include "stock/costing/run/cost_run_settings.h"

// One branch's turn in a cost run.
struct BranchStep {
  const CostRunSettings& settings;
  QString stocks;  // SelectedStocksSql
  int branch;
  // Its cards get their averages, but its movements keep their costs.
  bool read_only = false;
  // Stocks whose returns the user has priced.
  QStringList priced_returns;
};

// The statements of the weighted-average pass, in their order: mark the returns, have the database average
// each stock, keep the averages in the cost table, and write them into the movements of the period.
QStringList AgirlikliOrtalamaSql(const BranchStep& step);

// The cost of a customer's return that is to take the period's average.
inline constexpr char kReturnMarker[] = "(1/1000000.0)";
