/*
 * Reads and changes the formatting of cells, columns and the book's defaults. Cells hold ids of
 * styles that the store shares among them, so ChangeStyle never alters a cell's style in place: it
 * changes a copy, interns it and gives the cell the resulting id. The setters pass their change as
 * a function on a BookStyle. Several of them behave differently in the classic and the modern
 * book.
 */
#include "reporting/book/cell_store.h"
#include "reporting/book/report_book.h"

TCellFormat TCellFormat::DefaultCellFormat() {
  return {.AlignHorizontal = haGeneral,
          .AlignVertical = vaBottom,
          .FontName = "Arial",
          .FontCharSet = 162,
          .FontSize = 10,
          .PatternBG = BookStyle::kWhite,
          .ProtectionLocked = true};
}

// The change runs on styles, not on cells, and its result is reused for further cells with the
// same style. It must therefore depend on nothing but the style it is given.
void IRaporBook::ChangeStyle(const CellRange& range, const std::function<void(BookStyle&)>& change) {
  std::map<StyleId, StyleId> known;
  const auto changed = [&](StyleId id) {
    StyleId& result = known[id];
    // 0 marks a style not yet worked out. Should a change lead to style 0 itself, it is simply
    // computed again, with the same result.
    if (result == 0) {
      BookStyle style = store_->Style(id);
      change(style);
      result = store_->Intern(style);
    }
    return result;
  };

  BookSheet& sheet = CurrentSheet();
  // For whole columns the style goes to the column, and only cells with a style of their own are
  // changed besides. This avoids creating a cell in every row.
  const bool whole_columns = range.row1 <= 1 && range.row2 >= MaxRow;
  // The classic book formats empty cells too, creating them where needed; the modern one formats
  // only cells that hold something, unless whole columns are selected.
  const bool empty_cells_too = IsClassic() && !whole_columns;
  const int last_col = std::min(range.col2, IsClassic() || whole_columns ? MaxCol : LastCol());
  for (int col = std::max(range.col1, 1); col <= last_col; ++col) {
    // Rows past the stored cells of a column can hold nothing, so the loop ends there unless empty
    // cells are to be formatted.
    const auto stored = static_cast<int>(sheet.ColumnAt(col).cells.size());
    const int last_row = std::min(range.row2, empty_cells_too ? MaxRow : stored);
    for (int row = std::max(range.row1, 1); row <= last_row; ++row) {
      const BookCell& cell = sheet.At(row, col);
      if (whole_columns ? cell.style != 0 : empty_cells_too || cell.kind != BookCell::kNone) {
        const StyleId style = changed(sheet.StyleAt(row, col));
        sheet.Edit(row, col).style = style;
      }
    }
    if (whole_columns) sheet.EditColumn(col).style = changed(sheet.ColumnAt(col).style);
  }
  // Another font or number format can need another width, so an earlier fitting no longer holds.
  sheet.fitted = false;
  Changed();
}

BookFont IRaporBook::FontRC(int row, int col) const {
  return store_->Style(CurrentSheet().StyleAt(row, col)).font;
}

// Replaces the whole font, name and size included, in both kinds of book, whereas SetFontName and
// SetFontSize do nothing in the modern one.
void IRaporBook::SetFont(const BookFont& font) {
  ChangeSelection([&](BookStyle& style) { style.font = font; });
}

void IRaporBook::SetFontName(const QString& name) {
  if (IsClassic()) ChangeSelection([&](BookStyle& style) { style.font.name = name; });
}

void IRaporBook::SetFontSize(int size) {
  if (IsClassic()) ChangeSelection([&](BookStyle& style) { style.font.size = size; });
}

void IRaporBook::SetFontBold(bool bold) {
  ChangeSelection([&](BookStyle& style) { style.font.bold = bold; });
}

void IRaporBook::SetFontItalic(bool italic) {
  ChangeSelection([&](BookStyle& style) { style.font.italic = italic; });
}

void IRaporBook::SetFontUnderline(bool underline) {
  ChangeSelection([&](BookStyle& style) { style.font.underline = underline; });
}

void IRaporBook::SetFontStrikeout(bool strikeout) {
  ChangeSelection([&](BookStyle& style) { style.font.strikeout = strikeout; });
}

void IRaporBook::SetFontColor(TBookColor color) {
  ChangeSelection([&](BookStyle& style) { style.font.color = color; });
}

// haUnchanged and vaUnchanged leave their direction as it is. The wrap has no such value and is
// set at each call, but only in the classic book.
void IRaporBook::SetAlignment(int horizontal, bool word_wrap, int vertical) {
  ChangeSelection([&](BookStyle& style) {
    if (horizontal != haUnchanged) style.horizontal = horizontal;
    if (vertical != vaUnchanged) style.vertical = vertical;
    if (IsClassic()) style.wrap = word_wrap;
  });
}

// A negative line leaves a side alone, 0 clears it, and values above 2 count as 2. The four sides
// apply to every cell that ChangeStyle reaches in the selection, the outline just to its outer
// edges.
void IRaporBook::SetBorder(int outline, int left, int right, int top, int bottom) {
  const auto draw = [this](const CellRange& range, BookStyle::Side side, int line) {
    if (line >= 0) ChangeStyle(range, [&](BookStyle& style) { style.lines[side] = std::min(line, 2); });
  };
  const auto [row1, col1, row2, col2] = selection_;
  draw(selection_, BookStyle::kLeft, left);
  draw(selection_, BookStyle::kRight, right);
  draw(selection_, BookStyle::kTop, top);
  draw(selection_, BookStyle::kBottom, bottom);
  // The outline is drawn last so that it wins at the edges: for columns 2 to 4 with left 1 and
  // outline 2, column 2 gets a left line of 2, columns 3 and 4 one of 1.
  draw({row1, col1, row2, col1}, BookStyle::kLeft, outline);
  draw({row1, col2, row2, col2}, BookStyle::kRight, outline);
  draw({row1, col1, row1, col2}, BookStyle::kTop, outline);
  draw({row2, col1, row2, col2}, BookStyle::kBottom, outline);
}

TCellFormat IRaporBook::CellFormatRC(int row, int col) const {
  const BookStyle& style = store_->Style(CurrentSheet().StyleAt(row, col));
  TCellFormat format{.WordWrap = style.wrap,
                     .FontName = style.font.name,
                     .FontCharSet = style.char_set,
                     .FontSize = style.font.size,
                     .FontBold = style.font.bold,
                     .FontItalic = style.font.italic,
                     .FontUnderline = style.font.underline,
                     .FontStrikeout = style.font.strikeout,
                     .FontColor = style.font.color,
                     .ProtectionLocked = style.locked,
                     .ProtectionHidden = style.hidden};
  // The modern book names no alignment and no fill, so a format that is read and applied leaves them alone.
  if (IsClassic()) {
    format.AlignHorizontal = style.horizontal;
    format.AlignVertical = style.vertical;
    format.PatternStyle = style.pattern;
    format.PatternFG = style.pattern_color;
    format.PatternBG = style.background;
  }
  return format;
}

// An empty font name, a size of 0, pattern colours of 0 and the unchanged alignments mean "not
// given" and keep the cell's values. The font flags, font colour, wrap and protection have no such
// value and are always taken over, so a caller should start from CellFormatRC to change just one
// of them.
void IRaporBook::SetCellFormat(const TCellFormat& format) {
  ChangeSelection([&](BookStyle& style) {
    // The list fills BookFont by position, so its order must follow the order of that type's
    // members.
    style.font = {IsClassic() && !format.FontName.isEmpty() ? format.FontName : style.font.name,
                  format.FontSize > 0 ? format.FontSize : style.font.size,
                  format.FontBold,
                  format.FontItalic,
                  format.FontUnderline,
                  format.FontStrikeout,
                  format.FontColor};
    if (!IsClassic()) style.char_set = format.FontCharSet;
    style.wrap = format.WordWrap;
    style.pattern = format.PatternStyle;
    if (format.PatternFG != 0) style.pattern_color = format.PatternFG;
    if (format.PatternBG != 0) style.background = format.PatternBG;
    if (format.AlignHorizontal != haUnchanged) style.horizontal = format.AlignHorizontal;
    if (format.AlignVertical != vaUnchanged) style.vertical = format.AlignVertical;
    style.locked = format.ProtectionLocked;
    style.hidden = format.ProtectionHidden;
  });
}

// Works on the used area of a classic book and leaves that area selected. Number formats and
// border lines stay, since SetCellFormat does not touch them.
void IRaporBook::ResetAllCellFormat() {
  if (!IsClassic() || LastCol() == 0) return;
  SetSelection(1, 1, LastRow(), LastCol());
  SetCellFormat(TCellFormat::DefaultCellFormat());
}

// Reads the focused cell alone, while SetNumberFormat changes the whole selection.
QString IRaporBook::NumberFormat() const {
  return store_->Style(CurrentSheet().StyleAt(row_, col_)).number_format;
}

void IRaporBook::SetNumberFormat(const QString& format) {
  // "General" is stored as an empty format, so the two do not become different styles.
  ChangeSelection([&](BookStyle& style) { style.number_format = format == "General" ? QString() : format; });
}

QString IRaporBook::ColNumberFormat(int col) const {
  return store_->Style(CurrentSheet().ColumnAt(col).style).number_format;
}

// Changes the column's style only; cells are not visited, unlike in ChangeStyle with whole
// columns.
void IRaporBook::SetColNumberFormat(int col, const QString& format) {
  BookColumn& column = CurrentSheet().EditColumn(col);
  column.style = store_->WithNumberFormat(column.style, format);
  Changed();
}

// Changes the base style itself instead of interning a new one. The modern book ignores a default
// name or size but does take a default character set.
void IRaporBook::SetDefaultFontName(const QString& name) {
  if (IsClassic()) store_->BaseStyle().font.name = name;
}

void IRaporBook::SetDefaultFontSize(int size) {
  if (IsClassic()) store_->BaseStyle().font.size = size;
}

int IRaporBook::DefaultFontCharSet() const { return store_->Style(0).char_set; }

void IRaporBook::SetDefaultFontCharSet(int char_set) { store_->BaseStyle().char_set = char_set; }
