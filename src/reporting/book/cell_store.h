#pragma once

#include <QHash>
#include <array>
#include <bit>
#include <deque>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "reporting/book/cell_format.h"

// All that a cell's look consists of. Cells that look alike share one.
struct BookStyle {
  static constexpr TBookColor kWhite = 0xFFFFFF;
  enum Side { kLeft, kTop, kRight, kBottom };

  bool operator==(const BookStyle&) const = default;
  // White when the cell has none.
  TBookColor Fill() const { return pattern != 0 && pattern_color != 0 ? pattern_color : background; }

  BookFont font;
  int char_set = 162;
  int horizontal = haGeneral;
  int vertical = vaBottom;
  bool wrap = false;
  int pattern = 0;
  TBookColor pattern_color = 0;
  TBookColor background = kWhite;
  std::array<quint8, 4> lines{};  // by Side: 0 none, 1 thin, 2 medium
  bool locked = true;
  bool hidden = false;
  QString number_format;  // empty: as many digits as the number has
};

size_t qHash(const BookStyle& style, size_t seed = 0);

// 0 is the store's base style; in a cell it means the column's.
using StyleId = quint32;

// Twelve bytes: a number, the place of a text in the store, or the index of a formula in the sheet.
struct BookCell {
  enum Kind : quint32 { kNone, kEmpty, kText, kNumber, kFormula };

  bool HasValue() const { return kind > kEmpty; }
  bool IsNumeric() const { return kind >= kNumber; }

  Kind kind : 3 = kNone;
  StyleId style : 29 = 0;
  std::array<quint32, 2> value{};
};

struct BookColumn {
  // Widths count 1/256 of a character, and a character is seven pixels.
  static constexpr int kUnitsPerCharacter = 256;
  static constexpr double kUnitsPerPixel = kUnitsPerCharacter / 7.0;
  static constexpr int kDefaultWidth = 2340;

  std::vector<BookCell> cells;
  int width = kDefaultWidth;
  bool hidden = false;
  StyleId style = 0;
};

struct BookFormula {
  QString text;  // with its "="
  double value = 0;
};

// Rows and columns count from 1. Reading outside the sheet gives a cell of kind kNone.
class BookSheet {
 public:
  static constexpr int kMostColumns = 16384;

  const BookCell& At(int row, int col) const {
    const size_t x = col - 1;
    const size_t y = row - 1;
    return x < columns_.size() && y < columns_[x].cells.size() ? columns_[x].cells[y] : kNoCell;
  }
  StyleId StyleAt(int row, int col) const {
    const StyleId own = At(row, col).style;
    return own != 0 ? own : ColumnAt(col).style;
  }
  const BookColumn& ColumnAt(int col) const;
  // 0 for what is no number.
  double NumberOf(const BookCell& cell) const;
  int LastRow() const { return last_row_; }
  int LastCol() const { return last_col_; }
  int ColumnCount() const { return static_cast<int>(columns_.size()); }

  BookColumn& EditColumn(int col);
  // The first is for formatting; the second makes the cell part of the used area.
  BookCell& Edit(int row, int col);
  BookCell& Use(int row, int col);
  void SetNumber(int row, int col, double number);
  void SetFormula(int row, int col, const BookFormula& formula);

  // A negative count deletes. Formulas, sizes and page breaks follow.
  void ShiftRows(int row, int count);
  void ShiftColumns(int col, int count);
  void MirrorColumns();
  // Finds the used area again, after cells were taken out.
  void Trim();

  QString name;
  std::vector<BookFormula> formulas;
  std::map<int, int> row_heights;  // in twips
  std::set<int> hidden_rows;
  std::set<int> row_breaks;
  std::set<int> col_breaks;
  int fixed_rows = 0;
  int fixed_cols = 0;
  // No cell was written or formatted since the columns were fitted.
  bool fitted = false;

 private:
  static const BookCell kNoCell;

  std::vector<BookColumn> columns_;
  int last_row_ = 0;
  int last_col_ = 0;
};

// The sheets of a book, with the texts and styles that they share.
class CellStore {
 public:
  static constexpr int kLongestText = 32'767;

  CellStore();

  const BookStyle& Style(StyleId id) const { return styles_[id]; }
  BookStyle& BaseStyle() { return styles_.front(); }
  int StyleCount() const { return static_cast<int>(styles_.size()); }
  // Never 0.
  StyleId Intern(const BookStyle& style);
  StyleId WithNumberFormat(StyleId style, const QString& format);

  void SetText(BookCell& cell, QStringView text);
  // Of a text cell; a zero byte follows it.
  std::string_view Utf8(const BookCell& cell) const;
  // The value as text, and as the cell shows it.
  QString Text(const BookSheet& sheet, int row, int col) const;
  QString ShownText(const BookSheet& sheet, int row, int col) const;
  QString ShownNumber(double number, StyleId style) const;

  std::deque<BookSheet> sheets;
  bool show_zeros = true;

 private:
  using TextPlace = std::array<quint32, 2>;  // block and offset, length

  struct FormatVariant {
    StyleId from;
    QString format;
    StyleId to;
  };

  std::string_view TextAt(const TextPlace& place) const;
  TextPlace Append(std::string_view text);

  std::deque<BookStyle> styles_;
  QHash<BookStyle, StyleId> style_ids_;
  std::vector<FormatVariant> format_variants_;
  std::vector<std::string> text_blocks_;
  // By hash. Reports repeat their codes, names and dates, which are then stored once.
  std::vector<TextPlace> recent_texts_;
};
