#pragma once

#include <QChar>

#include "platform/base/date_time.h"

// A movement's price in a currency; currency 0 is local money.
struct CurrencyPrice {
  int currency = 0;
  double rate = 0;  // for one unit
  double price = 0;
  QChar direction;

  bool operator==(const CurrencyPrice&) const = default;
};

// Lets the user choose the currency, proposing the rate of the date. The answer is what the dialog shows when
// it closes, in whichever way.
CurrencyPrice DovizOkuGoster(const CurrencyPrice& current, TDateTime date, bool currency_is_fixed = false);
