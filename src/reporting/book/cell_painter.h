#pragma once

#include <QColor>
#include <QFont>
#include <vector>

#include "reporting/book/cell_store.h"

class QPainter;

// Measuring and drawing cells, the same way on the screen and on paper. Sizes are in points.

inline constexpr double kPointsPerPixel = 0.75;
inline constexpr double kDefaultRowHeight = 15;
inline constexpr int kTwipsPerPoint = 20;

QColor ToQColor(TBookColor color);
TBookColor ToBookColor(const QColor& color);
// For a painter that has so many units to a point.
QFont ToQFont(const BookFont& font, double units_per_point);

// 0 for a hidden one.
double ColumnWidth(const BookSheet& sheet, int col);
double RowHeight(const CellStore& store, const BookSheet& sheet, int row);

// The width, in a column's units, that those rows need; 0 when they are empty. A text that has its row to
// itself is a heading, which runs on into the next columns and counts only when there is nothing else.
int FittingWidth(const CellStore& store, const BookSheet& sheet, int col, int first_row, int last_row);

// A row or a column where it is drawn, in the painter's units.
struct PaintedBand {
  double End() const { return start + size; }

  int index;
  double start;
  double size;
};
using PaintedBands = std::vector<PaintedBand>;

struct PaintOptions {
  double units_per_point = 1;
  bool grid_lines = false;
  bool colors = true;
};

void PaintCells(QPainter& painter, const CellStore& store, const BookSheet& sheet, const PaintedBands& rows,
                const PaintedBands& cols, const PaintOptions& options);
