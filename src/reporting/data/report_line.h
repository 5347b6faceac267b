#pragma once

#include <QString>
#include <array>
#include <variant>

#include "core/baselib/number_kinds.h"
#include "forms/links/link_action.h"

// What a report's thread hands to its form. Lines travel in batches, so they carry all that the form needs of
// the query's row.

// What a cell opens. A report may have a million, so the form link is made only when it is wanted.
struct CellLink {
  explicit operator bool() const { return action != ActNone; }

  TKavLinkAction action = ActNone;
  QString value = {};
  QString second_value = {};
  QString third_value = {};
};

struct ReportCell {
  // Nothing leaves the cell as it is.
  std::variant<std::monostate, QString, double> value = {};
  TKDSType kind = kdstNone;  // kdstNone: the column's
  // 0 is not summed. Any other is summed in its groups and its column, and 1 to 20 in that Agg_Genel too.
  int sum_position = 0;
  CellLink link = {};
};

// The texts that decide a line's groups: those of the three order fields, and of the heading field.
struct BreakValues {
  std::array<QString, 3> levels;
  QString heading;
};
