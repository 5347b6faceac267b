#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>

// What an ABC analysis classifies: the usage rows of the chosen stocks in the session's branch, or in a range
// of branches, and of a range of warehouses.
struct AbcAnalysisOptions {
  // A range of branches in place of the session's; per_branch takes the rows of each, else the cumulative
  // row.
  std::optional<std::pair<int, int>> branches;
  bool per_branch = false;
  // A range of warehouses; per_warehouse takes the rows of each, else the rows of warehouse 0.
  std::optional<std::pair<int, int>> warehouses;
  bool per_warehouse = false;
  // The quick restrictions on the stock (alias StSabit), beginning with WHERE; empty for all.
  QString stock_condition;
  QString variants;  // a restriction of the variant frame
};

// The usage value of a row: its average usage times the unit price that REPPARAM's FIYAT chooses.
// 0 sales and 1 purchase price of the detailed price lists, 2 the last net receipt price of the row's branch
// and warehouse, 3 to 6 the card's sales prices, 7 to 10 its purchase prices, 11 and 12 its currency sales
// and purchase prices; any other basis values nothing.
enum class AbcPriceBasis {
  kListSale = 0,
  kListPurchase,
  kLastNetReceipt,
  kCardSale1,
  kCardPurchase1 = 7,
  kCurrencySale = 11,
  kCurrencyPurchase
};

// The code whose lowest value is the highest not above the value, by code among equal ones; empty when the
// value is below them all.
QString AbcCodeOf(double value);

// How many usage rows took each ABC code; the empty code counts the rows below every threshold.
using AbcClassCounts = std::map<QString, int>;

// Writes each chosen usage row's ABC code. All of it, or nothing, is written.
AbcClassCounts RunAbcAnalysis(const AbcAnalysisOptions& options,
                              const std::function<void(const QString& stock)>& progress = {});
