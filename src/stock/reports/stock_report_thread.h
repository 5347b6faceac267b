#pragma once

#include "reporting/prequery/report_thread.h"

class TXQuery;

// The stock view that a report reads, always under the name STOKANA: with variants, STOKANAESNEK, which has a
// row for each variant.
QString StockViewName(bool variants);

// A report thread that goes through the stocks that the user chose, and tells in the status bar where it is.
class StockReportThread : public TRaporThread {
 protected:
  explicit StockReportThread(TRaporForm& form);

  // Opens `select` with the condition and the user's restrictions, in the user's order or by stock code.
  void OpenStocks(TXQuery& stocks, const QString& select, const QString& condition) const;
  // Names the stock that the report has come to.
  void ShowStockProgress(const QString& code, const TXQuery& stocks);

  void RaporFormatla() override;

  // Whether the company keeps variants of its stocks.
  const bool variants_;
};
