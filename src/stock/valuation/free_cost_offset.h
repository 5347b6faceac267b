#pragma once

#include <QString>
#include <vector>

#include "platform/base/date_time.h"

class TRaporForm;

// What the free-cost report hands to its cost offset.
struct FreeCostOffsetRun {
  TDateTime last = 0;
  QString purchase_column;  // the stock account's column of STMUHDETAY
  QString sales_column;     // the other account's, or "620-621" for the cost of goods sold
  bool in_currency = false;
  int value_column = 0;  // of the closing values
  // In the company's currency, the local value of each detail code in the order of their totals.
  std::vector<double> local_values;
};

// The key of a detail code's offset in a month.
QString FreeCostOffsetKey(int detail_code, TDateTime last);

// The cost account beside a stock account, from the sales account: 620 for the stock accounts whose third
// digit is 1 or 2, 621 for the others.
QString CostOfSalesAccount(const QString& stock_account, const QString& sales_account);

// Asks, then offsets, for each detail code whose totals the report wrote, its closing value against the
// balance of its stock account, between that account and the other. One transaction: a failure posts nothing,
// and is raised.
void PostFreeCostOffset(TRaporForm& form, const FreeCostOffsetRun& run);
