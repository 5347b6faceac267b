#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/base/date_time.h"

// What an order suggestion covers: the usage rows of the chosen stocks in the session's branch, or in a range
// of branches, and of a range of warehouses.
struct OrderSuggestionOptions {
  TDateTime date = 0;
  // A range of branches; per_branch takes the rows of each, else the rows that hold the branches together.
  std::optional<std::pair<int, int>> branches;
  bool per_branch = false;
  // A range of warehouses; per_warehouse takes the rows of each, else the rows of warehouse 0.
  std::optional<std::pair<int, int>> warehouses;
  bool per_warehouse = false;
  // The quick restrictions on the stock (alias StSabit), each beginning with AND.
  QString stock_condition;
  QString variants;  // a restriction of the variant frame
};

// What a usage row asks for, from its usage, its balances and its stock's ordering rules.
struct SuggestionInputs {
  double usage = 0;
  double coefficient = 0;  // of its ABC code
  double in_stock = 0;
  double on_order = 0;  // from suppliers, and on the way
  double customer_orders = 0;
  double safety_stock = 0;
  double minimum_order = 0;
  double lot_size = 0;
  bool fixed_lot = false;
};

struct Suggestion {
  double suggested = 0;  // may be 0 or below
  double to_order = 0;   // the suggestion when it is above 0, else 0
};

// The usage times the coefficient, less what is in stock and on order, plus what customers wait for and the
// safety stock; raised to the minimum order and to whole lots, and rounded, when it is above 0.
Suggestion SuggestOrder(const SuggestionInputs& inputs);

// Writes the suggestion of each chosen usage row for the date into REPLANISH, replacing the one of the same
// key. A row that cannot be written keeps its earlier suggestion; `failed` is told of it, and the run goes
// on.
void RunOrderSuggestion(const OrderSuggestionOptions& options,
                        const std::function<void(const QString& stock)>& progress,
                        const std::function<void(const QString& stock, const QString& error)>& failed);
