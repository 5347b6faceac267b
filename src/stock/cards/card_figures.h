#pragma once

#include <QString>
#include <optional>
#include <vector>

// What other tables say of a stock, for the card's read-only pages.

// One row: the totals of STOKPH, and what was ordered and delivered (MUS_TOP_SIPARIS ... SAT_TOP_TESLIM).
QString StockTotalsSql(const QString& code, bool all_branches);

// Where such totals are taken: a branch or all of them, a warehouse or all of them (0), a variant or all.
struct StockPlace {
  std::optional<int> branch;
  int warehouse = 0;
  QString variant;
  // With no variant named: only what has none, as the row without a variant of STOKANAESNEK holds it, in
  // place of everything.
  bool without_variant = false;
};
// The same row for the stock at that place: the balances of its STOKPH row, and the order lines of that
// place.
QString StockTotalsSql(const QString& code, const StockPlace& place);
// SON_GIR_NET_FIAT and SON_GIR_BR_FIAT of the session's branch.
QString LastPurchaseSql(const QString& code);

// GIRIS, CIKIS and BAKIYE of the branch by warehouse and, with variants, by configuration code.
QString WarehouseBalancesSql(const QString& code);
QString CellBalancesSql(const QString& code, int warehouse);
QString VariantsSql(const QString& code);

// The price rows that hold today: the latest of each side and price group, or all those of the variants.
QString CurrentPricesSql(const QString& code, bool of_variants);

// What was received and issued in one currency; number 0 is everything, in local money.
struct CurrencyTotals {
  int currency = 0;
  QString name;
  double received = 0;
  double issued = 0;
};

std::vector<CurrencyTotals> ReadCurrencyTotals(const QString& code);
