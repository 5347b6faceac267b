#include "controls/grids/row_pictures.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "controls/grids/cell_delegate.h"
#include "controls/grids/grid.h"
#include "controls/grids/grid_table.h"

namespace {

// Rows are kept for a few screens, so that scrolling back and forth finds them.
constexpr int kScreensKept = 2;

bool IsText(TKavrel_GridColumType type) {
  return type == CtypeNone || type == CtypeString || type == CtypeInt || type == CtypeDouble ||
         type == CtypeDate;
}

QRgb Rgba(const QColor& color) { return color.isValid() ? color.rgba() : 0; }

// Copies a part of one picture into another of the same format, where a painter would weigh every pixel.
bool CopyPixels(const QImage& from, const QRect& source, QImage& to, QPoint at) {
  if (from.format() != to.format() || from.depth() % 8 != 0 || !from.rect().contains(source) ||
      !to.rect().contains(QRect(at, source.size())))
    return false;
  const int depth = from.depth() / 8;
  const qsizetype bytes = qsizetype(source.width()) * depth;
  const qsizetype from_line = from.bytesPerLine();
  const qsizetype to_line = to.bytesPerLine();
  const uchar* read = from.constBits() + source.y() * from_line + qsizetype(source.x()) * depth;
  uchar* write = to.bits() + at.y() * to_line + qsizetype(at.x()) * depth;
  for (int line = 0; line < source.height(); ++line, read += from_line, write += to_line)
    std::memcpy(write, read, bytes);
  return true;
}

}  // namespace

bool RowPictures::Paint(GridTable& table, const TGrid& grid, const GridCells& cells, const GridRows& rows,
                        const QPaintEvent& event, const QStyleOptionViewItem& option) {
  const QHeaderView& header = *table.horizontalHeader();
  columns_.clear();
  for (int visual = 0; visual < header.count(); ++visual)
    if (const int column = header.logicalIndex(visual); !header.isSectionHidden(column))
      columns_.push_back(column);
  const bool plain = !grid.OnCustomDrawCell && rows.Groups().empty() && rows.OpenDetails().isEmpty() &&
                     std::ranges::all_of(columns_, [&](int column) {
                       return column < cells.ColumnCount() && IsText(cells.Type(column));
                     });
  if (!plain) {
    pictures_.clear();
    cell_pictures_.clear();
    return false;
  }
  if (Layout layout = LayoutOf(table, grid, cells); layout != layout_) {
    pictures_.clear();
    cell_pictures_.clear();
    layout_ = std::move(layout);
  }
  const int height = table.verticalHeader()->defaultSectionSize();
  const int screen = table.viewport()->height() / std::max(height, 1) + 2;
  pictures_.setMaxCost(kScreensKept * screen);
  cell_pictures_.setMaxCost(std::max<int>(1, int(columns_.size()) * screen));

  const QRect area = event.rect();
  const int count = table.model()->rowCount();
  const int first = table.rowAt(area.top());
  // Below the last row there is only the background.
  if (first < 0) return true;
  const int last = table.rowAt(area.bottom()) < 0 ? count - 1 : table.rowAt(area.bottom());
  QPainter painter(table.viewport());
  for (int row = first; row <= last && row < count; ++row) {
    if (table.isRowHidden(row)) continue;
    const QRect line(0, table.rowViewportPosition(row), table.viewport()->width(), table.rowHeight(row));
    if (!event.region().intersects(line)) continue;
    const QString key = RowKey(table, grid, cells, rows, row);
    if (const RowPicture* picture = pictures_.object(key)) {
      painter.drawImage(line.topLeft(), picture->image);
      continue;
    }
    auto picture = std::make_unique<RowPicture>();
    std::unique_ptr<RowPicture> unshown = TakeUnshown(table, row);
    const RowPicture* like = unshown ? nullptr : Latest(table, row);
    picture->image = PaintRow(table, cells, rows, row, line.size(), option, key, std::move(unshown), like);
    painter.drawImage(line.topLeft(), picture->image);
    picture->spare = &spare_row_;
    const QModelIndex current = table.currentIndex();
    picture->key = key;
    picture->row = row;
    picture->height = table.rowHeight(row);
    picture->current = current.row() == row ? current.column() : -1;
    picture->selected = table.IsRowSelected(row);
    picture->parts = parts_;
    latest_keys_[picture->selected][row % 2] = key;
    pictures_.insert(key, picture.release());
  }
  return true;
}

// What every row's picture depends on besides its cells: the places of the columns, the font and colours.
RowPictures::Layout RowPictures::LayoutOf(const GridTable& table, const TGrid& grid,
                                          const GridCells& cells) const {
  Layout layout{.font = table.font()};
  std::vector<qint64>& values = layout.values;
  values.reserve(8 + 4 * columns_.size());
  layout.places.reserve(columns_.size());
  values.push_back(table.palette().cacheKey());
  values.push_back(table.hasFocus());
  values.push_back(table.isEnabled());
  values.push_back(table.isActiveWindow());
  values.push_back(std::bit_cast<qint64>(table.viewport()->devicePixelRatioF()));
  values.push_back(table.viewport()->width());
  values.push_back(table.LinesPerRow());
  values.push_back(Rgba(grid.OddRowColor));
  layout.column_fonts.reserve(columns_.size());
  for (const int column : columns_) {
    const GridColumn& declared = cells.columns[column];
    values.push_back(column);
    layout.places.emplace_back(table.columnViewportPosition(column), table.columnWidth(column));
    values.push_back(cells.Alignment(column).toInt());
    values.push_back(declared.DrawOddColor);
    values.push_back(declared.DrawGradient);
    layout.column_fonts.push_back(declared.Font);
  }
  return layout;
}

// The texts and styles of the row's cells, whether it is selected, its parity, and the current cell.
QString RowPictures::RowKey(const GridTable& table, const TGrid& grid, const GridCells& cells,
                            const GridRows& rows, int row) {
  const int record = rows.RecordAt(row);
  QString key;
  // Rows' keys are of much the same length.
  key.reserve(key_length_ + 16);
  key += QChar(u'0' + row % 2);
  key += table.IsRowSelected(row) ? u'S' : u'-';
  key += QString::number(table.currentIndex().row() == row ? table.currentIndex().column() : -1);
  key += u'|';
  key += QString::number(table.rowHeight(row));
  key += u'|';
  parts_.clear();
  if (record < 0 || record >= cells.RecordCount()) return key;
  for (const int column : columns_) {
    parts_.push_back(key.size());
    const CellStyle style = grid.StyleOf(record, column);
    const QRgb background = Rgba(style.background);
    const QRgb ink = Rgba(style.text);
    // Of fixed width, so that a colour never runs into what follows it.
    const char16_t marks[] = {static_cast<char16_t>(background >> 16), static_cast<char16_t>(background),
                              static_cast<char16_t>(ink >> 16), static_cast<char16_t>(ink),
                              style.bold ? u'B' : u'-'};
    // A unit separator cannot be typed, so that two texts never run into one another. The marks, the text
    // and the separator go in at once, into the room that the key holds.
    const QString text = cells.Text(record, column);
    const qsizetype at = key.size();
    key.resize(at + qsizetype(std::size(marks)) + text.size() + 1);
    char16_t* into = std::ranges::copy(marks, reinterpret_cast<char16_t*>(key.data()) + at).out;
    into = std::copy_n(text.utf16(), text.size(), into);
    *into = u'\x1f';
  }
  key_length_ = key.size();
  return key;
}

// What a cell's picture shows: its column (which the layout fixes), the row's height, selection and parity
// where the column shows it, whether it is the current cell, and its part of the row's key: its colours and
// its text. The part is seen in the row's key, which outlives the row's drawing, and copied only for a
// picture that is kept.
RowPictures::CellKey RowPictures::CellKeyOf(const GridCells& cells, const QString& row_key,
                                            const std::vector<qsizetype>& parts, int row, int place,
                                            int height, bool selected, int current) const {
  const int column = columns_[place];
  const qsizetype start = parts[place];
  const qsizetype end = place + 1 < qsizetype(parts.size()) ? parts[place + 1] : row_key.size();
  const bool odd = row % 2 == 1 && cells.columns[column].DrawOddColor;
  CellKey key{.marks = {static_cast<char16_t>(column), static_cast<char16_t>(height), selected ? u'S' : u'-',
                        current == column ? u'C' : u'-', odd ? u'o' : u'-'},
              .part = QStringView(row_key).sliced(start, end - start)};
  return key;
}

void RowPictures::CellKey::Hash() { hash = qHash(part, qHash(QStringView(marks, std::size(marks)))); }

bool RowPictures::CellKey::Is(const QString& key) const {
  const QStringView whole(key);
  const qsizetype length = qsizetype(std::size(marks));
  return whole.size() == length + part.size() && whole.first(length) == QStringView(marks, length) &&
         whole.sliced(length) == part;
}

bool RowPictures::CellKey::operator==(const CellKey& other) const {
  return std::ranges::equal(marks, other.marks) && part == other.part;
}

QString RowPictures::CellKey::Text() const {
  QString key;
  key.reserve(qsizetype(std::size(marks)) + part.size());
  key += QStringView(marks, std::size(marks));
  key += part;
  return key;
}

// Each cell is drawn in its place, or copied from a picture of a cell that looked the same; a cell that is
// drawn is kept as such a picture, unless it is a gradient. A cell that the row's end cuts is kept as far as
// it shows: the layout, which fixes where the ends cut each column, is the same for all the pictures kept.
// The row's background goes only where no cell's picture is copied over it, before any cell is drawn, so
// that what a drawn cell paints beyond its place lands where it would over a row filled whole. Drawn over
// the picture of another row of the same look, the row keeps the cells that show what that row's showed,
// and fills the others' places with the background before drawing each, unless the cell's own fill is
// opaque; beside the columns, that picture holds the background already. A picture that no row shows is drawn
// into as it is; one that a row shows is copied first, whole, where most of the row is kept from it, which
// writes the row's pixels in one go rather than cell by cell.
QImage RowPictures::PaintRow(GridTable& table, const GridCells& cells, const GridRows& rows, int row,
                             const QSize& size, const QStyleOptionViewItem& option, const QString& row_key,
                             std::unique_ptr<RowPicture> unshown, const RowPicture* like) {
  const qreal ratio = table.viewport()->devicePixelRatioF();
  const QColor background = table.viewport()->palette().color(table.viewport()->backgroundRole());
  const int record = rows.RecordAt(row);
  // A cell's picture lands on whole pixels of the row's only at a whole ratio.
  const bool by_cells = ratio == std::floor(ratio) && record >= 0 && record < cells.RecordCount() &&
                        parts_.size() == columns_.size();
  const int height = table.rowHeight(row);
  const bool selected = table.IsRowSelected(row);
  const QModelIndex current = table.currentIndex();
  const int current_column = current.row() == row ? current.column() : -1;
  // Only an opaque background is written over the old cells as over a row filled whole, and only a picture
  // of the row's size and format, in whole bytes a pixel, is copied whole.
  const RowPicture* const model = unshown ? unshown.get() : like;
  const bool alike = model && by_cells && background.alpha() == 255 && model->parts.size() == parts_.size() &&
                     model->image.size() == size * ratio && model->image.format() == opaque_format_ &&
                     model->image.depth() % 8 == 0 && (!unshown || unshown->image.isDetached());
  cells_.clear();
  int shown_width = 0;
  int kept_width = 0;
  for (int at = 0; at < int(columns_.size()); ++at) {
    const int column = columns_[at];
    const auto [left, width] = layout_.places[at];
    const QRect place(left, 0, width, size.height());
    const QRect shown = place & QRect(QPoint(), size);
    if (shown.isEmpty()) continue;
    RowCell& cell = cells_.emplace_back(RowCell{.column = column, .place = place, .shown = shown});
    shown_width += shown.width();
    if (!by_cells || cells.columns[column].DrawGradient) continue;
    cell.key = CellKeyOf(cells, row_key, parts_, row, at, height, selected, current_column);
    if (alike && *cell.key == CellKeyOf(cells, model->key, model->parts, model->row, at, model->height,
                                        model->selected, model->current)) {
      cell.kept = true;
      kept_width += shown.width();
    }
  }
  const bool reused = alike && (unshown || 4 * kept_width >= 3 * shown_width);
  if (!reused) {
    unshown.reset();  // letting go of its pixels first, for this row's picture
    for (RowCell& cell : cells_) cell.kept = false;
  }
  bool filled = false;
  QImage picture =
      unshown ? std::exchange(unshown->image, QImage()) : TakeRowPicture(size * ratio, background, filled);
  if (reused && !unshown) CopyPixels(model->image, model->image.rect(), picture, QPoint());
  if (!filled && !by_cells) picture.fill(background);
  picture.setDevicePixelRatio(ratio);
  QPainter painter(&picture);
  // Where the cells' painter fills a cell with an opaque colour, the old cell under it needs no background.
  const auto* delegate = reused ? dynamic_cast<const CellDelegate*>(table.itemDelegate()) : nullptr;
  for (RowCell& cell : cells_) {
    if (cell.kept || !cell.key) continue;
    cell.key->Hash();
    if (const CellPicture* kept = cell_pictures_.object(cell.key->hash); kept && cell.key->Is(kept->key))
      cell.picture = kept->image;
  }
  if (!filled && by_cells && !reused) FillUncovered(painter, picture, size, background);
  for (RowCell& cell : cells_) {
    if (cell.kept) continue;
    if (!cell.picture.isNull()) {
      if (!CopyPixels(cell.picture, cell.picture.rect(), picture, cell.shown.topLeft() * ratio))
        painter.drawImage(cell.shown.topLeft(), cell.picture);
      continue;
    }
    if (reused && !(delegate && delegate->CoversCell(row, cell.column)))
      painter.fillRect(cell.shown, background);
    PaintCell(table, painter, option, row, cell.column, cell.place);
    if (!cell.key) continue;
    // Copied before the next cell is drawn: what the cell drew over the row's background.
    auto kept = std::make_unique<CellPicture>(
        CellPicture{.key = cell.key->Text(),
                    .image = picture.copy(QRect(cell.shown.topLeft() * ratio, cell.shown.size() * ratio))});
    kept->image.setDevicePixelRatio(ratio);
    cell_pictures_.insert(cell.key->hash, kept.release());
  }
  cells_.clear();
  return picture;
}

// The row is drawn into the picture of the latest selected row of its parity where the row that picture was
// drawn for shows another look now: it lost the selection, or it is this row, whose key changed. The cache
// lets that picture go, as it would let go of one that no row shows.
std::unique_ptr<RowPictures::RowPicture> RowPictures::TakeUnshown(const GridTable& table, int row) {
  QString& key = latest_keys_[true][row % 2];
  if (key.isEmpty() || !table.IsRowSelected(row)) return nullptr;
  const RowPicture* kept = pictures_.object(key);
  if (!kept || (kept->row != row && table.IsRowSelected(kept->row))) return nullptr;
  std::unique_ptr<RowPicture> picture(pictures_.take(std::exchange(key, QString())));
  return picture;
}

// The picture of the latest row drawn of the row's parity and selection, where the cache still holds it: a
// row that loses the selection mostly shows what the row two above it shows.
const RowPictures::RowPicture* RowPictures::Latest(const GridTable& table, int row) {
  const QString& key = latest_keys_[table.IsRowSelected(row)][row % 2];
  return key.isEmpty() ? nullptr : pictures_.object(key);
}

// Fills the row's picture with the background where no cell's picture will be copied whole: the cells
// that are drawn, and what lies beside the columns. The picture's ratio of pixels is whole.
void RowPictures::FillUncovered(QPainter& painter, const QImage& picture, const QSize& size,
                                const QColor& background) {
  const qreal ratio = picture.devicePixelRatio();
  const int width = size.width();
  const int height = size.height();
  // A cell's place lies within the row, so that a picture of its size is copied whole where CopyPixels
  // takes its format.
  const QImage::Format format = picture.format();
  const bool copies = picture.depth() % 8 == 0;
  spans_.clear();
  for (const RowCell& cell : cells_)
    if (copies && !cell.picture.isNull() && cell.picture.format() == format &&
        cell.picture.size() == cell.shown.size() * ratio)
      spans_.emplace_back(cell.shown.left(), cell.shown.right() + 1);
  std::ranges::sort(spans_);
  int from = 0;
  for (const auto& [left, right] : spans_) {
    if (left > from) painter.fillRect(QRect(from, 0, left - from, height), background);
    from = std::max(from, right);
  }
  if (from < width) painter.fillRect(QRect(from, 0, width - from, height), background);
}

// A picture of the size, in the format that a pixmap of the screen takes for it, as the table paints on
// one: the pixels of a row that the cache let go where they fit, to be filled where no cell covers them,
// else new ones filled with the background. An opaque background is written in the same pixels whichever
// of the two fills them.
QImage RowPictures::TakeRowPicture(const QSize& size, const QColor& background, bool& filled) {
  const bool opaque = background.alpha() == 255;
  if (opaque && spare_row_.size() == size && spare_row_.format() == opaque_format_) {
    filled = false;
    return std::exchange(spare_row_, QImage());
  }
  QPixmap pixmap(size);
  pixmap.fill(background);
  QImage picture = pixmap.toImage();
  if (opaque) opaque_format_ = picture.format();
  filled = true;
  return picture;
}

// As the table's painter starts, with the viewport's font and text colour.
void RowPictures::PaintCell(GridTable& table, QPainter& painter, const QStyleOptionViewItem& option, int row,
                            int column, const QRect& place) const {
  painter.setFont(table.viewport()->font());
  painter.setPen(table.viewport()->palette().color(QPalette::Text));
  QStyleOptionViewItem cell = option;
  cell.rect = place;
  table.itemDelegate()->paint(&painter, cell, table.model()->index(row, column));
}
