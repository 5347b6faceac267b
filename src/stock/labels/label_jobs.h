#pragma once

#include "controls/edits/screen.h"
#include "stock/labels/label_parameters.h"

// What the three label printing programs share.

// A design of the directory BARKODDZNREH: whether its printer takes a count itself.
struct DesignDirectoryRow {
  bool found = false;
  bool marked = false;  // GRSDZN "E"
  QString printer;      // the one-character code
};
DesignDirectoryRow ReadDesignDirectory(const QString& design);

// Whether the design's printer takes the count of labels in one call.
bool PrintsCountAtOnce(const DesignDirectoryRow& row);

// Prints `count` labels of the record: once with the count, or once for each label.
void PrintLabels(TBarkodYazParam& param, const DesignDirectoryRow& row, int count);

// The design code edit with its lookup over the directory: it starts with the design last printed; an empty
// code, or one that the directory lacks, keeps the focus and says why.
FieldEntry DesignCodeEdit(TCustomEdit*& edit);

// A stock code typed in the edit may be a producer's code or a barcode: on leaving it, the stock's own code
// takes its place.
void ResolveStockCodeOnExit(TCustomEdit& edit);

// The integer of an edit; `fallback` for what is no number.
int IntegerOf(const TCustomEdit& edit, int fallback);
