#pragma once

#include "stock/costing/stock_cost.h"

// Costs that are read rather than worked out: the last price, and what cost accounting has filed. Each is 0
// when there is none.

struct ReceiptPrices {
  double net = 0;
  double gross = 0;
};
// Of the last receipt in the range.
ReceiptPrices SonGirisFiyatiVer(const CostRequest& request);

// The last purchase price on the card.
double SonAlisFiyatiVer(const QString& stock);

// The cost of the last costed issue before the date's month.
double SonCikisMaliyetiVer(const QString& stock, TDateTime date);

// The last average that was filed for the stock's cost group before the date's month.
double OncekiOrtalamaMaliyetVer(const QString& stock, bool in_currency, TDateTime date);

// The latest filed average up to the month before the date's, for the stock's main unit.
double OncekiAyOrtalamaMaliyeti(const QString& stock, TDateTime date);

// What a movement is valued at: under special costing a document's issue and a return count at their cost.
double OzelMaliyetFiyatiSec(QChar direction, QChar kind, double price, double cost);

// The rows (ML) that cost accounting filed for the stock's cost group; further conditions may follow.
QString FiledCostsSql(const QString& stock);
// The average of such a row for the stock's main unit.
double FiledUnitCost(const TDataSet& filed);
