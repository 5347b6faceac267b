/*
 * Holds the cells of a book's sheets and the styles and texts they share. A cell keeps a style id
 * and a value, which for a text is a place in the CellStore and for a formula an index into the
 * sheet's formulas. SetNumber and SetFormula go through Use, which widens the used area, and
 * shifting ends in Trim, which finds it again. Style ids and text places stay valid for the
 * store's life, as neither is removed.
 */
#include "reporting/book/cell_store.h"

#include <algorithm>

#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "reporting/book/formula.h"

namespace {

// A text place packs the block number into the upper 12 bits and the offset into the lower 20,
// which allows 4096 blocks of 1 MiB.
constexpr int kOffsetBits = 20;
constexpr size_t kBlockSize = size_t{1} << kOffsetBits;
constexpr size_t kMostBlocks = size_t{1} << (32 - kOffsetBits);
constexpr size_t kRecentTexts = 1 << 14;
constexpr size_t kMostFormatVariants = 64;

void ShiftCells(auto& items, int position, int count) {
  const auto size = std::ssize(items);
  // Beyond the end there is nothing to move. A deletion stops at the end: from 10 items, deleting
  // 5 at position 8 takes 3.
  if (position > size) return;
  const auto first = items.begin() + (position - 1);
  if (count > 0)
    items.insert(first, count, {});
  else
    items.erase(first, first + std::min<qsizetype>(-count, size - position + 1));
}

// 0 for one that is deleted.
int Shifted(int index, int position, int count) {
  if (index < position) return index;
  // Deleting 2 at position 5 leaves 4 alone, turns 5 and 6 into 0 and moves 7 to 5.
  return index + count < position ? 0 : index + count;
}

void ShiftSet(std::set<int>& indexes, int position, int count) {
  std::set<int> moved;
  for (const int index : indexes)
    if (const int to = Shifted(index, position, count)) moved.insert(to);
  indexes = std::move(moved);
}

}  // namespace

// Styles that differ only in fields left out here share a hash, and operator== still tells them
// apart.
size_t qHash(const BookStyle& style, size_t seed) {
  return qHashMulti(seed, style.font.size, style.font.bold, style.font.color, style.horizontal,
                    style.background, style.number_format);
}

const BookCell BookSheet::kNoCell;

const BookColumn& BookSheet::ColumnAt(int col) const {
  static const BookColumn kNoColumn;
  return col >= 1 && col <= ColumnCount() ? columns_[col - 1] : kNoColumn;
}

double BookSheet::NumberOf(const BookCell& cell) const {
  if (cell.kind == BookCell::kNumber) return std::bit_cast<double>(cell.value);
  return cell.kind == BookCell::kFormula ? formulas[cell.value[0]].value : 0;
}

BookColumn& BookSheet::EditColumn(int col) {
  if (col < 1 || col > kMostColumns) throw Exception(QString("A sheet has no column %1").arg(col));
  // Growing can move the columns, so references taken earlier may end here.
  if (col > ColumnCount()) columns_.resize(col);
  return columns_[col - 1];
}

BookCell& BookSheet::Edit(int row, int col) {
  if (row < 1) throw Exception(QString("A sheet has no row %1").arg(row));
  std::vector<BookCell>& cells = EditColumn(col).cells;
  if (cells.size() + 1 < static_cast<size_t>(row)) cells.resize(row - 1);
  fitted = false;
  return cells.size() < static_cast<size_t>(row) ? cells.emplace_back() : cells[row - 1];
}

BookCell& BookSheet::Use(int row, int col) {
  BookCell& cell = Edit(row, col);
  // Trim counts a cell from kEmpty on; one that was merely formatted keeps kNone and stays outside
  // the used area.
  if (cell.kind == BookCell::kNone) cell.kind = BookCell::kEmpty;
  last_row_ = std::max(last_row_, row);
  last_col_ = std::max(last_col_, col);
  return cell;
}

void BookSheet::SetNumber(int row, int col, double number) {
  BookCell& cell = Use(row, col);
  cell.kind = BookCell::kNumber;
  cell.value = std::bit_cast<decltype(cell.value)>(number);
}

void BookSheet::SetFormula(int row, int col, const BookFormula& formula) {
  BookCell& cell = Use(row, col);
  cell.kind = BookCell::kFormula;
  cell.value = {static_cast<quint32>(formulas.size()), 0};
  formulas.push_back(formula);
}

void BookSheet::ShiftRows(int row, int count) {
  for (BookColumn& column : columns_) ShiftCells(column.cells, row, count);
  std::map<int, int> heights;
  for (const auto& [index, height] : row_heights)
    if (const int to = Shifted(index, row, count)) heights[to] = height;
  row_heights = std::move(heights);
  ShiftSet(hidden_rows, row, count);
  ShiftSet(row_breaks, row, count);
  // The formulas' cells moved with their columns; here their texts are made to point to where the
  // cells they read have gone.
  for (BookFormula& formula : formulas)
    formula.text = ShiftReferences(formula.text, Qt::Vertical, row, count);
  Trim();
}

void BookSheet::ShiftColumns(int col, int count) {
  // Width, hiding and style travel inside BookColumn, so only the breaks need their own shift.
  ShiftCells(columns_, col, count);
  ShiftSet(col_breaks, col, count);
  for (BookFormula& formula : formulas)
    formula.text = ShiftReferences(formula.text, Qt::Horizontal, col, count);
  Trim();
}

void BookSheet::MirrorColumns() { std::reverse(columns_.begin(), columns_.begin() + last_col_); }

void BookSheet::Trim() {
  last_row_ = last_col_ = 0;
  for (int col = 1; col <= ColumnCount(); ++col) {
    int row = static_cast<int>(columns_[col - 1].cells.size());
    while (row > 0 && At(row, col).kind == BookCell::kNone) --row;
    if (row > 0) last_col_ = col;
    last_row_ = std::max(last_row_, row);
  }
}

CellStore::CellStore() : sheets(1), styles_(1), recent_texts_(kRecentTexts) {}

StyleId CellStore::Intern(const BookStyle& style) {
  StyleId& id = style_ids_[style];
  // operator[] adds a 0 for a style not seen before. Even a style equal to the base style gets its
  // own id, because 0 in a cell means the column's style.
  if (id == 0) {
    id = StyleCount();
    styles_.push_back(style);
  }
  return id;
}

StyleId CellStore::WithNumberFormat(StyleId style, const QString& format) {
  // BaseStyle() can be changed in place, so a variant made from style 0 is reused only while its
  // font matches the base font.
  for (const FormatVariant& known : format_variants_)
    if (known.from == style && known.format == format &&
        (style != 0 || Style(known.to).font == Style(0).font))
      return known.to;
  BookStyle changed = Style(style);
  changed.number_format = format;
  if (format_variants_.size() == kMostFormatVariants) format_variants_.clear();
  return format_variants_.emplace_back(FormatVariant{style, format, Intern(changed)}).to;
}

void CellStore::SetText(BookCell& cell, QStringView text) {
  if (text.isEmpty()) {
    cell.kind = BookCell::kEmpty;
    return;
  }
  const QByteArray bytes = text.left(kLongestText).toUtf8();
  const std::string_view utf8(bytes.constData(), bytes.size());
  TextPlace& recent = recent_texts_[std::hash<std::string_view>()(utf8) % kRecentTexts];
  // A slot with length 0 is unused and must be tested first, as there may be no block to read yet.
  // A replaced text stays in its block, where earlier cells still refer to it.
  if (recent[1] == 0 || TextAt(recent) != utf8) recent = Append(utf8);
  cell.kind = BookCell::kText;
  cell.value = recent;
}

CellStore::TextPlace CellStore::Append(std::string_view text) {
  // The >= leaves room for the zero byte, so a block never outgrows its reserve and views into it
  // stay valid.
  if (text_blocks_.empty() || text_blocks_.back().size() + text.size() >= kBlockSize) {
    if (text_blocks_.size() == kMostBlocks) throw Exception("The report holds too much text");
    text_blocks_.emplace_back().reserve(kBlockSize);
  }
  std::string& block = text_blocks_.back();
  const auto start = static_cast<quint32>((text_blocks_.size() - 1) << kOffsetBits | block.size());
  block.append(text).push_back('\0');
  return {start, static_cast<quint32>(text.size())};
}

std::string_view CellStore::TextAt(const TextPlace& place) const {
  return {text_blocks_[place[0] >> kOffsetBits].data() + place[0] % kBlockSize, place[1]};
}

std::string_view CellStore::Utf8(const BookCell& cell) const { return TextAt(cell.value); }

QString CellStore::Text(const BookSheet& sheet, int row, int col) const {
  const BookCell& cell = sheet.At(row, col);
  if (cell.IsNumeric()) return FloatToStr(sheet.NumberOf(cell));
  if (cell.kind != BookCell::kText) return {};
  const std::string_view text = Utf8(cell);
  return QString::fromUtf8(text.data(), std::ssize(text));
}

QString CellStore::ShownText(const BookSheet& sheet, int row, int col) const {
  const BookCell& cell = sheet.At(row, col);
  return cell.IsNumeric() ? ShownNumber(sheet.NumberOf(cell), sheet.StyleAt(row, col))
                          : Text(sheet, row, col);
}

QString CellStore::ShownNumber(double number, StyleId style) const {
  // The test is on the value itself; 0.001 is still formatted, even if the format rounds it to 0.
  if (number == 0 && !show_zeros) return {};
  const QString& format = Style(style).number_format;
  return format.isEmpty() ? FloatToStr(number) : FormatFloat(format, number);
}
