#pragma once

#include <vector>

#include "stock/reports/stock_report_thread.h"

// The in and out quantities and amounts of one line of a summary block: a month, or a kind of movement.
struct InOut {
  double in_quantity = 0, in_amount = 0, out_quantity = 0, out_amount = 0;

  InOut& operator+=(const InOut& other) {
    in_quantity += other.in_quantity;
    in_amount += other.in_amount;
    out_quantity += other.out_quantity;
    out_amount += other.out_amount;
    return *this;
  }
};

// A report thread that writes blocks of such lines under the heading of a stock, with a total below each. In
// detail it goes through the stocks, with variants through each variant of them, and the variants that the
// user chose narrow the stocks; as a summary it sums all, and they narrow the movements.
class SummaryBlockThread : public StockReportThread {
 protected:
  // `variants` is a condition on ESNYAPMASOTR, or empty.
  SummaryBlockThread(TRaporForm& form, bool summary, const QString& variants);

  // Up to the end of the FROM clause of the stocks.
  QString StockSelect() const;
  // The variants' condition on the stocks, with a leading " AND "; empty as a summary.
  QString StockVariantClause() const;
  // The variant of a row of the stocks; empty as a summary.
  QString VariantOf(const TDataSet& stock) const;
  // The conditions on STHAR of that variant and of the variants chosen, each with a leading " AND ".
  QString MovementVariantClause(const QString& variant) const;
  // The condition on STHAR of a project, with a leading " AND "; an empty code stands for no project.
  static QString ProjectClause(const QString& project);

  // The heading of a stock's first block: its code and name, and its variant.
  void WriteStockHeading(const TDataSet& stock);
  // The captions of the lines, their figures, and the total that the block ends with, which it returns. A
  // line without a caption is not written, but counts in the total.
  InOut WriteBlock(int first_heading, const QStringList& captions, const std::vector<InOut>& lines);
  void WriteTotal(const InOut& total, LineStyle style = kTotalStyle);

 private:
  const bool summary_;
  const QString chosen_variants_;
};
