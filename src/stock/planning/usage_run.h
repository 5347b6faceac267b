#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/base/date_time.h"

// What a usage run covers and how it groups.
struct UsageRunOptions {
  TDateTime start = 0;
  // A range of branches in place of the session's; per_branch keeps them apart, else they add into one row.
  std::optional<std::pair<int, int>> branches;
  bool per_branch = false;
  // A range of warehouses, or all; per_warehouse keeps the warehouses apart, else they add into warehouse 0.
  std::optional<std::pair<int, int>> warehouses;
  bool per_warehouse = false;
  bool production = false;  // raw-material issues count as usage too
  // The quick restrictions on the stock (alias StSabit), beginning with WHERE; empty for all.
  QString stock_condition;
  QString variants;  // a restriction of the variant frame
};

// The order-suggestion parameters that a run reads.
struct UsageParameters {
  int min_age_days = 0;
  int days_back = 0;
  double divisor = 1;
  QString previous_database;
};

// The branch whose usage rows hold the branches of a run added together.
int CumulativeUsageBranch();

// The first row of REPPARAM; nothing when there is none.
std::optional<UsageParameters> ReadUsageParameters();

// Recomputes the average usage of the chosen stocks in STOK_MADABC: their rows are set to 0, then each
// stock's net issues since the start date are added, divided by the divisor, into the row of their branch and
// warehouse, which is made with the card's levels when missing. All of it, or nothing, is written.
void RunUsage(const UsageRunOptions& options, const UsageParameters& parameters,
              const std::function<void(const QString& stock)>& progress = {});
