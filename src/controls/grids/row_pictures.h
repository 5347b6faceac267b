#pragma once

#include <QCache>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class GridCells;
class GridRows;
class GridTable;
class QColor;
class QPainter;
class QPaintEvent;
class QStyleOptionViewItem;
class TGrid;

// Pictures of the rows that a grid painted last, each under a key of all that its cells show. Reading the
// rows again after a save, or scrolling, lays out and draws only the rows whose cells changed; the others are
// copied from their pictures. A row drawn anew copies each of its cells from a picture of a cell that showed
// the same text in the same column and look, where one was drawn lately: a new row mostly repeats the texts
// of the rows above it, and a row that loses the selection shows what its neighbours show. The pictures are
// images in the format of the screen's, so that a cell's is copied into a new row line by line.
class RowPictures {
 public:
  // Paints the rows in the event's region; false, with nothing painted, where the table must paint them
  // itself: for groups, details, cells that are not texts, or a handler that draws cells.
  bool Paint(GridTable& table, const TGrid& grid, const GridCells& cells, const GridRows& rows,
             const QPaintEvent& event, const QStyleOptionViewItem& option);

 private:
  // What every row's picture depends on besides its cells.
  struct Layout {
    QFont font;
    std::vector<std::optional<QFont>> column_fonts;
    std::vector<qint64> values;
    std::vector<std::pair<int, int>> places;  // of the shown columns in the viewport: left, width
    bool operator==(const Layout&) const = default;
  };

  Layout LayoutOf(const GridTable& table, const TGrid& grid, const GridCells& cells) const;
  // The row's key, and where each shown column's part of it starts.
  QString RowKey(const GridTable& table, const TGrid& grid, const GridCells& cells, const GridRows& rows,
                 int row);
  // What a cell's picture shows: the marks of its look, and its part of the row's key, seen where it lies.
  // Its hash, under which the cell's picture is kept, is reckoned only for a cell that is looked up.
  struct CellKey {
    char16_t marks[5] = {};
    QStringView part;
    size_t hash = 0;
    void Hash();
    bool Is(const QString& key) const;
    bool operator==(const CellKey& other) const;
    QString Text() const;
  };
  // Of the shown column at `place`, in a row of the height and selection, whose current column is `current`
  // (-1 where the current cell lies in another row).
  CellKey CellKeyOf(const GridCells& cells, const QString& row_key, const std::vector<qsizetype>& parts,
                    int row, int place, int height, bool selected, int current) const;
  struct RowPicture;
  // Draws the row over the picture of another row of the same look where one is given: into `unshown`, which
  // no row shows now, or else into a copy of `like`. Only the cells that differ from that row's are drawn.
  QImage PaintRow(GridTable& table, const GridCells& cells, const GridRows& rows, int row, const QSize& size,
                  const QStyleOptionViewItem& option, const QString& row_key,
                  std::unique_ptr<RowPicture> unshown, const RowPicture* like);
  // The picture of the latest selected row drawn of the row's parity, where that row now shows another look.
  std::unique_ptr<RowPicture> TakeUnshown(const GridTable& table, int row);
  const RowPicture* Latest(const GridTable& table, int row);
  void PaintCell(GridTable& table, QPainter& painter, const QStyleOptionViewItem& option, int row, int column,
                 const QRect& place) const;

  // A row's picture. One that the cache lets go leaves its pixels to the next row that is drawn, which would
  // otherwise take fresh memory from the system, page by page. It tells what it was drawn for: its key, row,
  // height, current column and selection, and where each shown column's part starts in the key.
  struct RowPicture {
    QImage image;
    QImage* spare = nullptr;
    QString key;
    int row = -1;
    int height = 0;
    int current = -1;
    bool selected = false;
    std::vector<qsizetype> parts;
    ~RowPicture() {
      if (spare && image.isDetached()) *spare = std::move(image);
    }
  };
  QImage TakeRowPicture(const QSize& size, const QColor& background, bool& filled);
  // A shown cell of the row being drawn, with the picture of a cell that looked the same, where one is kept.
  struct RowCell {
    int column = 0;
    QRect place;
    QRect shown;
    std::optional<CellKey> key;
    QImage picture;
    bool kept = false;  // as the row drawn into showed it
  };
  // A cell's picture under the hash of its key, with the key that tells it from others of the same hash.
  struct CellPicture {
    QString key;
    QImage image;
  };
  void FillUncovered(QPainter& painter, const QImage& picture, const QSize& size, const QColor& background);

  // Before the caches, which hand it their rows as they go.
  QImage spare_row_;
  QImage::Format opaque_format_ = QImage::Format_Invalid;
  QCache<QString, RowPicture> pictures_;
  QCache<size_t, CellPicture> cell_pictures_;
  Layout layout_;
  std::vector<int> columns_;                // shown, from left to right
  std::vector<qsizetype> parts_;            // where each of them starts in the latest row's key
  qsizetype key_length_ = 0;                // of the latest row's key
  std::vector<RowCell> cells_;              // of the row being drawn
  std::vector<std::pair<int, int>> spans_;  // that its cells' pictures cover, from left to right
  QString latest_keys_[2][2];               // of the latest row drawn of each selection and parity
};
