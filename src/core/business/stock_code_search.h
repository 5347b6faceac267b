#pragma once

#include <QString>
#include <optional>

// Finding the stock behind what was typed or scanned: an account's own code for it, the producer's code, a
// barcode, a serial number, or the code of an assortment. A database error is thrown, never taken for "none".

struct StockCodeSearch {
  // Whose own stock codes count; empty for nobody's.
  QString account;
  bool stock_code = true;
  // The table of further barcodes, beside the three on the card.
  bool barcode_table = true;
  // These two count for StokKoduCoz only.
  bool serials = false;
  bool products_only = false;
};

struct ResolvedStock {
  QString stock_code;
  // The variant configuration or the assortment, and the serial number, that the code also stood for.
  QString configuration;
  QString serial;
};

std::optional<ResolvedStock> StokKoduCoz(const QString& entered, const StockCodeSearch& search = {});

// The stock code alone, by one statement; empty when there is none.
QString BuildStokKoduBulSQL(const QString& entered, const StockCodeSearch& search = {});

// The serial number that was received under this barcode; empty when there is none.
QString SeriNoBulBarkod(const QString& stock_code, const QString& barcode);
