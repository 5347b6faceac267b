#pragma once

#include <QString>
#include <map>
#include <tuple>
#include <vector>

#include "platform/base/date_time.h"

class TDataSet;

// One stock, variant and warehouse of a batch check.
struct TItem {
  QString ItemCode;
  QString VariantCode;
  int WarehouseCode = 0;
  double DocAmount = 0;  // what the operation adds; negative for what it removes

  // Filled by GetBalances.
  double EnterAmount = 0;
  double ExitAmount = 0;
  double ItemReserved = 0;
  double Balance = 0;  // after the operation
  bool ShowNegativeBalance = false;
  bool StopOnNegativeBalance = false;
};

// Checks a whole operation for negative balances with a fixed number of statements: add the items, then call
// GetBalances and CheckBalances. Both warn when there is no item.
class TItemBalance {
 public:
  struct Options {
    int BranchCode;              // or kAllBranches
    bool DeleteControl = false;  // every amount is a removal
    bool StokAyirma = false;     // allocated quantities stay in the balance
    bool CheckHistoricalBalance = false;
    TDateTime BalanceDate = kNoDate;
  };

  explicit TItemBalance(const Options& options) : options_(options) {}

  // `direction` is kReceipt or kIssue. Amounts of one item are summed.
  void AddItem(const QString& item_code, const QString& variant_code, int warehouse_code, double amount,
               QChar direction);
  // An item that is there already stays as it is.
  void AddItems(const std::vector<TItem>& items);
  // An item for each row of the statement; warns when it has none.
  void AddItemsWithQuery(const QString& sql, const QString& item_field, const QString& variant_field,
                         const QString& warehouse_field, const QString& amount_field, QChar direction);

  void GetBalances();
  // Lists the items that go negative in a warehouse that reports it: in a window, or else the last of them in
  // `error`. False when one of their warehouses stops the operation.
  bool CheckBalances(bool show_balances, QString& error, const QString& window_caption = {}) const;

  std::vector<TItem> Items() const;

 private:
  using Key = std::tuple<QString, QString, int>;

  static Key KeyOf(const QString& item_code, const QString& variant_code, int warehouse_code);
  TItem& ItemOf(const TDataSet& sums);
  void RequireItems() const;
  void FillKeyTable() const;
  void ReadTotals();
  void AddHistoricalMovements();
  void ReadWarehouseSwitches();

  Options options_;
  std::map<Key, TItem> items_;
};
