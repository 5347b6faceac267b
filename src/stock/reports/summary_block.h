#pragma once

#include <vector>

#include "reporting/prequery/report_thread.h"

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

// A report thread that writes blocks of such lines under the heading of a stock, with a total below each.
class SummaryBlockThread : public TRaporThread {
 protected:
  using TRaporThread::TRaporThread;

  // The heading of a stock's first block: its code and name, and its variant.
  void WriteStockHeading(const TDataSet& stock, bool variants);
  // The captions of the lines, their figures, and the total that the block ends with, which it returns. A
  // line without a caption is not written, but counts in the total.
  InOut WriteBlock(int first_heading, const QStringList& captions, const std::vector<InOut>& lines);
  void WriteTotal(const InOut& total, LineStyle style = kTotalStyle);
};
