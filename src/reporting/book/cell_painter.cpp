/*
 * Works out how wide columns and how high rows must be, and draws cells through a QPainter.
 * FittingWidth has FindWidest pick a few candidates per style from cheap guesses, then Measure
 * sizes those with their real fonts. PaintCells draws the grid first, then row by row the fills
 * and lines, and after them the texts. Measuring and drawing share ShownText and ToQFont, so a
 * change to either must suit both.
 */
#include "reporting/book/cell_painter.h"

#include <QPainter>
#include <cmath>

namespace {

// In points; drawing multiplies the padding by units_per_point. The line spacing turns a font size
// into a row height: 12 gives 16.2, while 10 gives 13.5 and so stays at the default of 15.
constexpr double kPadding = 2.5;
constexpr double kSpareWidth = 4;
constexpr double kLineSpacing = 1.35;
constexpr QRgb kGridColor = 0xD8DBDF;

// A quick guess at a text's width, good enough to pick the ones that are worth measuring.
int RoughWidth(std::string_view utf8) {
  static const std::array<int, 256> kWidths = [] {
    const QFontMetrics metrics(ToQFont({}, kTwipsPerPoint));
    std::array<int, 256> widths{};
    for (int byte = ' '; byte < 0x7F; ++byte) widths[byte] = metrics.horizontalAdvance(QChar(byte));
    // Bytes from 0xC0 start a longer character and count as an S, while the bytes 0x80 to 0xBF
    // that continue it stay 0, so a two-byte letter is counted once.
    std::fill(widths.begin() + 0xC0, widths.end(), widths['S']);
    return widths;
  }();
  const int* widths = kWidths.data();
  int width = 0;
  for (const unsigned char byte : utf8) width += widths[byte];
  return width;
}

// The cells of one style that can be the widest.
struct Widest {
  // The last three rows that raised the rough maximum, newest first: guesses of 50, 80, 70 and 90
  // in rows 2 to 5 leave 5, 3, 2. A slot still at 0 reads as a cell outside the sheet and measures
  // as no text.
  std::array<int, 3> text_rows{};
  int rough_width = 0;
  bool has_number = false;
  double least = 0;
  double most = 0;
};

bool StandsAlone(const BookSheet& sheet, int row, int col) {
  for (int other = 1; other <= sheet.LastCol(); ++other)
    if (other != col && sheet.At(row, other).HasValue()) return false;
  // In the last used column a text has nothing to run on into, so it is not taken for a heading.
  return sheet.LastCol() > col;
}

std::vector<Widest> FindWidest(const CellStore& store, const BookSheet& sheet, int col, int first_row,
                               int last_row, bool with_headings) {
  std::vector<Widest> by_style(store.StyleCount());
  for (int row = first_row; row <= last_row; ++row) {
    const BookCell& cell = sheet.At(row, col);
    if (!cell.HasValue()) continue;
    const StyleId style = sheet.StyleAt(row, col);
    Widest& widest = by_style[style];
    int width = 0;
    if (!cell.IsNumeric()) {
      width = RoughWidth(store.Utf8(cell));
    } else if (store.Style(style).number_format.isEmpty()) {
      width = RoughWidth(store.Text(sheet, row, col).toStdString());
    } else {
      // With a format, only the extremes are kept; both start at 0, so 0 is in the range even when
      // no cell holds it. The width stays 0, and the test below skips the row.
      widest.has_number = true;
      widest.least = std::min(widest.least, sheet.NumberOf(cell));
      widest.most = std::max(widest.most, sheet.NumberOf(cell));
    }
    // This test comes before StandsAlone because that one walks the whole row.
    if (width <= widest.rough_width) continue;
    if (!with_headings && !cell.IsNumeric() && StandsAlone(sheet, row, col)) continue;
    widest.rough_width = width;
    widest.text_rows = {row, widest.text_rows[0], widest.text_rows[1]};
  }
  return by_style;
}

double Measure(const CellStore& store, const BookSheet& sheet, int col, const std::vector<Widest>& by_style) {
  double width = 0;
  for (StyleId style = 0; style < by_style.size(); ++style) {
    const Widest& widest = by_style[style];
    if (!widest.has_number && widest.rough_width == 0) continue;
    QStringList texts;
    // The guesses use one font for all styles and can misrank close texts, so up to three are
    // measured.
    for (const int row : widest.text_rows) texts << store.ShownText(sheet, row, col);
    if (widest.has_number) {
      // Decimals that are only shown when they are there take their room too.
      constexpr double kAllDecimals = 0.11111111;
      // Extremes of -12.5 and 99.5 are measured as -12.11111111 and 100.11111111. A least of 0
      // gets no decimals, which would bring in a minus sign.
      texts << store.ShownNumber(std::trunc(widest.least) - (widest.least < 0 ? kAllDecimals : 0), style)
            << store.ShownNumber(std::ceil(widest.most) + kAllDecimals, style);
    }
    const QFontMetricsF metrics(ToQFont(store.Style(style).font, kTwipsPerPoint));
    for (const QString& text : texts) width = std::max(width, metrics.horizontalAdvance(text));
  }
  return width / kTwipsPerPoint;
}

Qt::Alignment AlignmentOf(const BookStyle& style, bool numeric) {
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (style.horizontal == haRight || (style.horizontal == haGeneral && numeric)) horizontal = Qt::AlignRight;
  if (style.horizontal == haCenter || style.horizontal == haDistributed) horizontal = Qt::AlignHCenter;
  const Qt::Alignment vertical = style.vertical == vaTop      ? Qt::AlignTop
                                 : style.vertical == vaBottom ? Qt::AlignBottom
                                                              : Qt::AlignVCenter;
  return horizontal | vertical | Qt::AlignAbsolute;
}

// Lives for one PaintCells call: it keeps references to its arguments, and cols must not be empty
// because Grid reads its first and last band.
class CellPainter {
 public:
  CellPainter(QPainter& painter, const CellStore& store, const BookSheet& sheet, const PaintedBands& cols,
              const PaintOptions& options)
      : painter_(painter), store_(store), sheet_(sheet), cols_(cols), options_(options) {}

  void Grid(const PaintedBands& rows) {
    painter_.setPen(QPen(QColor(kGridColor), std::max(1.0, options_.units_per_point / 2)));
    const double left = cols_.front().start;
    const double top = rows.front().start;
    painter_.drawRect(QRectF(QPointF(left, top), QPointF(cols_.back().End(), rows.back().End())));
    for (const PaintedBand& row : rows)
      painter_.drawLine(QLineF(left, row.End(), cols_.back().End(), row.End()));
    for (const PaintedBand& col : cols_)
      painter_.drawLine(QLineF(col.End(), top, col.End(), rows.back().End()));
  }

  void Row(const PaintedBand& row) {
    for (const PaintedBand& col : cols_)
      FillAndLines(store_.Style(sheet_.StyleAt(row.index, col.index)),
                   {col.start, row.start, col.size, row.size});
    // Texts wait until the row's fills are done, since a text that runs on would be covered by the
    // fill of the cell to its right.
    for (size_t position = 0; position < cols_.size(); ++position)
      if (sheet_.At(row.index, cols_[position].index).HasValue()) Text(row, position);
  }

 private:
  void FillAndLines(const BookStyle& style, const QRectF& box) {
    if (options_.colors && style.Fill() != BookStyle::kWhite) painter_.fillRect(box, ToQColor(style.Fill()));
    // In the order of BookStyle::Side, which indexes style.lines.
    const QLineF sides[] = {{box.topLeft(), box.bottomLeft()},
                            {box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomLeft(), box.bottomRight()}};
    for (size_t side = 0; side < style.lines.size(); ++side) {
      if (style.lines[side] == 0) continue;
      // A value of 1 gives 0.75 points and 2 gives 1.5 points.
      painter_.setPen(QPen(Qt::black, style.lines[side] * options_.units_per_point * kPointsPerPixel));
      painter_.drawLine(sides[side]);
    }
  }

  // A text may run on over the empty cells to its right.
  double RightLimit(int row, size_t position) const {
    while (position + 1 < cols_.size() && !sheet_.At(row, cols_[position + 1].index).HasValue()) ++position;
    return cols_[position].End();
  }

  void Text(const PaintedBand& row, size_t position) {
    const PaintedBand& col = cols_[position];
    const StyleId id = sheet_.StyleAt(row.index, col.index);
    const BookStyle& style = store_.Style(id);
    const bool numeric = sheet_.At(row.index, col.index).IsNumeric();
    const Qt::Alignment alignment = AlignmentOf(style, numeric);
    if (!fonts_.contains(id)) fonts_[id] = ToQFont(style.font, options_.units_per_point);
    painter_.setFont(fonts_[id]);
    painter_.setPen(options_.colors ? ToQColor(style.font.color) : Qt::black);

    QRectF box(col.start, row.start, col.size, row.size);
    if (!numeric && !style.wrap && alignment.testFlag(Qt::AlignLeft))
      box.setRight(RightLimit(row.index, position));
    const double padding = kPadding * options_.units_per_point;
    box.adjust(padding, 0, -padding, -padding / 2);

    QString text = store_.ShownText(sheet_, row.index, col.index);
    const QFontMetricsF metrics(painter_.font());
    if (style.wrap && !numeric) return painter_.drawText(box, alignment | Qt::TextWordWrap, text);
    // Part of a number would be another number.
    if (metrics.horizontalAdvance(text) > box.width() + padding)
      text = numeric ? "###" : metrics.elidedText(text, Qt::ElideRight, box.width() + padding);
    // The width test lets a text reach one padding beyond the box: a 50 point column at one unit
    // per point has a box of 45 and a limit of 47.5. TextDontClip keeps that overhang visible.
    painter_.drawText(box, alignment | Qt::TextSingleLine | Qt::TextDontClip, text);
  }

  QPainter& painter_;
  const CellStore& store_;
  const BookSheet& sheet_;
  const PaintedBands& cols_;
  const PaintOptions& options_;
  QHash<StyleId, QFont> fonts_;
};

}  // namespace

QColor ToQColor(TBookColor color) { return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF); }

TBookColor ToBookColor(const QColor& color) { return color.red() | color.green() << 8 | color.blue() << 16; }

QFont ToQFont(const BookFont& font, double units_per_point) {
  QFont result(font.name);
  // setPixelSize takes whole pixels above 0, hence the cut and the lower bound: size 10 at 1.55
  // units per point gives 15.
  result.setPixelSize(std::max(1, static_cast<int>(font.size * units_per_point)));
  // Leaving out horizontal hinting and kerning lets widths grow nearly in step with the size, so
  // what was measured at kTwipsPerPoint fits at other scales.
  result.setHintingPreference(QFont::PreferVerticalHinting);
  result.setKerning(false);
  result.setBold(font.bold);
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  result.setStrikeOut(font.strikeout);
  return result;
}

double ColumnWidth(const BookSheet& sheet, int col) {
  const BookColumn& column = sheet.ColumnAt(col);
  return column.hidden ? 0 : column.width / BookColumn::kUnitsPerPixel * kPointsPerPixel;
}

double RowHeight(const CellStore& store, const BookSheet& sheet, int row) {
  if (sheet.hidden_rows.contains(row)) return 0;
  if (const auto own = sheet.row_heights.find(row); own != sheet.row_heights.end())
    return static_cast<double>(own->second) / kTwipsPerPoint;
  double height = kDefaultRowHeight;
  for (int col = 1; col <= sheet.LastCol(); ++col) {
    if (!sheet.At(row, col).HasValue()) continue;
    const BookStyle& style = store.Style(sheet.StyleAt(row, col));
    height = std::max(height, style.font.size * kLineSpacing);
    // A hidden column has width 0, which would leave negative room for the wrapped text.
    if (!style.wrap || sheet.ColumnAt(col).hidden) continue;
    // Only the width limits the text; the height of 0 is no bound, and boundingRect returns what
    // the wrapped lines need.
    const QRectF room(0, 0, (ColumnWidth(sheet, col) - 2 * kPadding) * kTwipsPerPoint, 0);
    const QRectF needed = QFontMetricsF(ToQFont(style.font, kTwipsPerPoint))
                              .boundingRect(room, Qt::TextWordWrap, store.ShownText(sheet, row, col));
    height = std::max(height, needed.height() / kTwipsPerPoint + kPadding);
  }
  return height;
}

int FittingWidth(const CellStore& store, const BookSheet& sheet, int col, int first_row, int last_row) {
  constexpr int kWidest = 255 * BookColumn::kUnitsPerCharacter;
  last_row = std::min(last_row, sheet.LastRow());
  for (const bool with_headings : {false, true}) {
    const double text =
        Measure(store, sheet, col, FindWidest(store, sheet, col, first_row, last_row, with_headings));
    if (text == 0) continue;
    // A text of 30 points needs 39 with padding and spare room, which is 52 pixels or 1902 units.
    const double pixels = std::ceil((text + 2 * kPadding + kSpareWidth) / kPointsPerPixel);
    return std::min(qRound(pixels * BookColumn::kUnitsPerPixel), kWidest);
  }
  return 0;
}

void PaintCells(QPainter& painter, const CellStore& store, const BookSheet& sheet, const PaintedBands& rows,
                const PaintedBands& cols, const PaintOptions& options) {
  if (rows.empty() || cols.empty()) return;
  painter.save();
  CellPainter cells(painter, store, sheet, cols, options);
  // Drawn before the cells, so that coloured fills and cell lines lie on top of it.
  if (options.grid_lines) cells.Grid(rows);
  for (const PaintedBand& row : rows) cells.Row(row);
  painter.restore();
}
