#pragma once

#include "controls/grids/composite_grid.h"

// The divisor of each kind of number in a report, such as 1000 for amounts in thousands.
class ScaleGrid : public TKavCompGrid {
 public:
  ScaleGrid();

  void ResetScales();
  double ScaleOf(TKDSType kind) const;

  // One line for each kind, as a draft holds them. Fewer lines leave the last kinds as they are.
  QString ScaleLines() const;
  void SetScaleLines(const QString& lines);
};
