#pragma once

#include <QString>

#include "platform/base/date_time.h"

struct VariantPriceRequest {
  QString stock_code;
  QString variant;
  QString price_group = {};
  int currency = 0;
  int price_number = 1;
  char side = 'S';  // S sales, A purchase
  TDateTime date = 0;
};

// What the values of a variant's features add to its stock's price; 0 in a company without variants.
double EsnekYapFiyatGetir(const VariantPriceRequest& request);
