#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"

class THataForm;

// Which suggestions of a day become purchase orders, and how those orders are made.
struct SuggestionOrderOptions {
  TDateTime suggestion_date = 0;
  TDateTime order_date = 0;
  bool abroad = false;  // the orders are of abroad, without VAT
  int warehouse = 0;    // for a suggestion without one; 0 for none
  QString project;      // for a suggestion without one
  // The ranges, each of a first and a last value: stock, configuration code, supplier, group code, codes 1
  // and 2, price code. A range with neither value filled is no restriction.
  struct Range {
    const char* column;
    QString first, last;
  };
  std::vector<Range> ranges;
};

// What the run made: the number of each order saved, by supplier.
struct SuggestionOrderResult {
  std::vector<std::pair<QString, QString>> orders;  // supplier, order number
};

// Makes one purchase order for each supplier of the chosen suggestions that have no order yet, one line for
// each suggestion with something to order, priced by the supplier's condition, else the price lists, else the
// card; and writes the order's number into the supplier's suggestions of the day. `progress` is told each
// number as its order is begun.
SuggestionOrderResult RunSuggestionOrders(const SuggestionOrderOptions& options, THataForm& errors,
                                          const std::function<void(const QString& number)>& progress = {});
