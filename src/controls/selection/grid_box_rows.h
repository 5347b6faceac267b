#pragma once

#include <memory>

#include "controls/grids/grid_source.h"
#include "controls/selection/grid_box.h"

// What a selection box lists. The source has a place for the check column, when there is one, before these.
struct GridBoxRows {
  std::vector<TGridColumn> columns;
  std::unique_ptr<GridSource> source;
};

// Runs the query, or takes the list, with the values of the filters.
GridBoxRows LoadGridBoxRows(const TKavGridBoxParams& params);

// Equal but for blanks around them and, where the database ignores it, case.
bool GridBoxTextsMatch(const QString& left, const QString& right);

// The place of the field among the columns; -1 when it has none.
int GridBoxColumnOf(const std::vector<TGridColumn>& columns, const QString& field);
