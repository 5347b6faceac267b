#pragma once

#include <QString>

#include "stock/costing/stock_cost.h"

class TDataSet;
class TGnlFat;

// What one price type needs besides the stock's row.
struct TFiyatTipiIstegi {
  int type = 0;  // 1 to 20, the position of the type's letter in "ABCDEFGHIJKLMNOPQRST"
  QString stock;
  CostRequest cost;                   // the days and warehouse of the cost types
  double quantity = 0;                // of FIFO and LIFO
  int price_number = 1;               // of the list prices
  const TGnlFat* document = nullptr;  // its customer and date choose a detailed list price
};

// A cost, a last receipt or purchase price, a list price (converted to the main unit, with VAT for 12 to 15)
// or a currency price of the stock; `card` stands on the stock's card or, for the cost types, its warehouse
// totals. 0 when the type gives nothing.
double StokFiyatTipineGore(const TFiyatTipiIstegi& request, const TDataSet& card);
// The type of a price-type letter, 0 for any other.
int FiyatTipiHarfi(QChar letter);
