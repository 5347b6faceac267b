#pragma once

#include <set>
#include <vector>

#include "reporting/prequery/report_thread.h"

class TXQuery;

// The columns of STOKANA that name a unit, and those that convert a quantity of the first unit to it.
struct StockUnit {
  const char* name;
  const char* numerator;
  const char* denominator;
};
// The first, second and third unit, then the first and second unit of the scale.
inline constexpr StockUnit kStockUnits[] = {{"OLCU_BR1", nullptr, nullptr},
                                            {"OLCU_BR2", "PAY_1", "PAYDA_1"},
                                            {"OLCU_BR3", "PAY2", "PAYDA2"},
                                            {"BS1", "BS1PAY", "BS1PAYDA"},
                                            {"BS2", "BS2PAY", "BS2PAYDA"}};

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

  // The columns that lead a line of a stock: its code and name, and the code and description of its variant,
  // which are shown only where the company keeps variants.
  std::vector<ReportColumn> StockColumns() const;
  ReportValues StockValues(const TDataSet& stock) const;

  void RaporFormatla() override;

  // With branches included the view gives a stock a row in each branch that holds it, while the report sums
  // the movements of every branch: false for a row whose stock, variant and warehouse a row before it had.
  bool FirstOfBranches(const TDataSet& stock, int warehouse);

  // Whether the company keeps variants of its stocks.
  const bool variants_;

 private:
  std::set<QString> listed_;
};
