#pragma once

#include "stock/pricing/screens/quick_change.h"

// The quick change of stock data, chosen by stock: 0 the cards, 1 their extension, 2 the planning rows.
QuickChange StockQuickChange(int table_choice);
// The planning rows and the extension are chosen by one composed condition on the stocks: every row of a
// chosen stock.
QString ComposedStockCondition(const QuickChange& change);
// Runs the change of the choice; false when there was nothing to change.
bool StokHizliDegistir(QuickChange& change, int table_choice);
// A code constant that names nothing: false.
bool CodeConstantExists(const QString& column, const QString& value);
