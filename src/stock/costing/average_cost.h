#pragma once

#include "stock/costing/stock_cost.h"

class TEntegTree;

// The average of the receipts in the range.
StockCost AgirlikliOrtalamaMaliyetVer(const CostRequest& request);

// The average as it moves with each movement of the range.
StockCost HareketliOrtalamaMaliyetVer(const CostRequest& request);

struct MonthlyAverageOptions {
  bool all_branches = false;
  // At a month's end, over all branches: take what cost accounting filed for that month, if anything.
  bool use_month_end_table = false;
};

// The average of the last day's month: its opening stock at the previous month's average, and its receipts.
StockCost DonemOrtalamaMaliyetVer(const CostRequest& request, MonthlyAverageOptions options = {});

// The head office's average over the branches that are the keys of `balances`, from the start of the year.
// Adds each branch's balance quantity to its entry. 0 in any other branch.
double MerkezSubeMaliyetVer(const QString& stock, TEntegTree& balances, TDateTime period_start,
                            TDateTime last_day);

// Adds the movements of the request to the totals. `monthly` leaves out receipts with a negative price and
// sums the company's currency too.
void StharToplamlariEkle(const CostRequest& request, bool monthly, bool all_branches, TDigerleri& totals);
