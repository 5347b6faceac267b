#pragma once

#include <QCache>
#include <QPixmap>
#include <QString>
#include <vector>

class GridCells;
class GridRows;
class GridTable;
class QPaintEvent;
class QStyleOptionViewItem;
class TGrid;

// Pictures of the rows that a grid painted last, each under a key of all that its cells show. Reading the
// rows again after a save, or scrolling, lays out and draws only the rows whose cells changed; the others are
// copied from their pictures.
class RowPictures {
 public:
  // Paints the rows in the event's region; false, with nothing painted, where the table must paint them
  // itself: for groups, details, cells that are not texts, or a handler that draws cells.
  bool Paint(GridTable& table, const TGrid& grid, const GridCells& cells, const GridRows& rows,
             const QPaintEvent& event, const QStyleOptionViewItem& option);

 private:
  QString LayoutKey(const GridTable& table, const TGrid& grid, const GridCells& cells) const;
  QString RowKey(const GridTable& table, const TGrid& grid, const GridCells& cells, const GridRows& rows,
                 int row) const;
  QPixmap PaintRow(GridTable& table, int row, const QSize& size, const QStyleOptionViewItem& option) const;

  QCache<QString, QPixmap> pictures_;
  QString layout_;
  std::vector<int> columns_;  // shown, from left to right
};
