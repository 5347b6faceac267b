#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"
#include "stock/balance/warehouse_switches.h"

// What an operation adds to a stock in a warehouse; negative for what it takes.
struct StockChange {
  QString stock;
  QString variant;
  int warehouse = 0;
  TDateTime date = kNoDate;
  double quantity = 0;
  std::optional<int> branch;  // the session's, unless given
  // The warehouse's rules (BalanceRulesOf), where the caller read them with its own check of the warehouse;
  // read by the check otherwise.
  std::optional<WarehouseBalanceRules> rules;
};

// From good to bad.
enum class BalanceVerdict { kFine, kWarn, kStop };

// Whether the changes would leave a balance negative, judged by the stock parameters and the warehouses' own
// switches. Changes that share a balance count together; one that only gains is never objected to. It locks
// the balances, so call it in the transaction that then writes, and before it does.
BalanceVerdict EksiBakiyeKontrol(const std::vector<StockChange>& changes);

// The same, naming each removal that the verdict objects to.
struct NegativeChange {
  StockChange change;
  BalanceVerdict verdict;
};
// `always` checks even where the stock parameters do not ask for it; the warehouses still have their say.
std::vector<NegativeChange> NegativeChanges(const std::vector<StockChange>& changes, bool always = false);

// Tells the user of a verdict other than kFine; after kStop it aborts. Call it when the transaction has
// ended.
void ReportBalanceVerdict(BalanceVerdict verdict);

// The two together: checks and writes in one transaction, then reports. After kStop nothing is written.
void WriteWithBalanceCheck(const std::vector<StockChange>& changes, const std::function<void()>& write);
// The same for changes that depend on stored rows, which `find_changes` reads inside the transaction.
void WriteWithBalanceCheck(const std::function<std::vector<StockChange>()>& find_changes,
                           const std::function<void()>& write);
