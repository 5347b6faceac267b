/*
 * Writes a report book out as an .xlsx workbook. WriteXlsx first registers the book's styles with
 * the writer, then splits the book into parts within the writer's row limit and turns each part
 * into a sheet of its own. For each part SetUpSheet adds the sheet with its columns, panes and
 * page settings, and WriteRows then fills in the cells, so the two must run in that order. Book
 * rows and columns count from 1, the writer's from 0.
 */
#include "platform/office/xlsx_writer.h"
#include "reporting/book/cell_painter.h"
#include "reporting/book/page_header.h"
#include "reporting/files/file_writers.h"

namespace {

XlsxFormat FormatOf(const BookStyle& style) {
  static const std::map<int, Qt::Alignment> kHorizontal = {{haLeft, Qt::AlignLeft},
                                                           {haCenter, Qt::AlignHCenter},
                                                           {haRight, Qt::AlignRight},
                                                           {haJustify, Qt::AlignJustify}};
  Qt::Alignment alignment =
      kHorizontal.contains(style.horizontal) ? kHorizontal.at(style.horizontal) : Qt::Alignment();
  // Bottom sets no vertical flag at all; a value that is neither bottom nor top is written as
  // centred.
  if (style.vertical != vaBottom) alignment |= style.vertical == vaTop ? Qt::AlignTop : Qt::AlignVCenter;
  // White is handed over as an invalid QColor, not as a white fill. The border casts need the
  // numbers in style.lines to agree with XlsxLine.
  return {.font = style.font.name,
          .font_size = static_cast<double>(style.font.size),
          .bold = style.font.bold,
          .italic = style.font.italic,
          .underline = style.font.underline,
          .strike_out = style.font.strikeout,
          .color = ToQColor(style.font.color),
          .fill = style.Fill() == BookStyle::kWhite ? QColor() : ToQColor(style.Fill()),
          .alignment = alignment,
          .wrap = style.wrap,
          .number_format = style.number_format,
          .left = static_cast<XlsxLine>(style.lines[BookStyle::kLeft]),
          .top = static_cast<XlsxLine>(style.lines[BookStyle::kTop]),
          .right = static_cast<XlsxLine>(style.lines[BookStyle::kRight]),
          .bottom = static_cast<XlsxLine>(style.lines[BookStyle::kBottom])};
}

// Ampersands in the text are doubled before the placeholders turn into codes; the other way round
// the codes' own ampersands would be doubled too. A left text "R&D" becomes "&LR&&D". Empty sides
// add nothing.
QString Coded(const PageHeader& header) {
  QString coded;
  for (size_t side = 0; side < header.size(); ++side)
    if (!header[side].text.isEmpty())
      coded += QString("&") + "LCR"[side] + QString(header[side].text).replace("&", "&&");
  return coded.replace(HeaderSection::kPage, "&P")
      .replace(HeaderSection::kPageCount, "&N")
      .replace(HeaderSection::kSheetName, "&A");
}

void SetUpSheet(XlsxWriter& file, const BookContent& book, const SheetPart& part) {
  const BookSheet& sheet = *part.sheet;
  file.AddSheet(sheet.name);
  for (int col = 1; col <= sheet.LastCol(); ++col) {
    const BookColumn& column = sheet.ColumnAt(col);
    // The factor 1.0 makes this a floating-point division, so fractions of a character survive.
    file.SetColumn(col - 1,
                   {.size = 1.0 * column.width / BookColumn::kUnitsPerCharacter, .hidden = column.hidden});
  }
  const int titles = TitlesOf(book.print).rows;
  if (titles > 0) file.RepeatRowsOnPages(0, titles - 1);
  // The sheet's fixed rows lie at the top only in the part that starts at book row 1. With 3 fixed
  // rows and 1 title row, that part freezes 3 rows and a later one 1.
  const int frozen = part.first_row == 1 && sheet.fixed_rows > 0 ? sheet.fixed_rows : titles;
  if (frozen > 0 || sheet.fixed_cols > 0) file.FreezePanes(frozen, sheet.fixed_cols);
  if (!book.store.show_zeros) file.HideZeros();
  if (book.print.PrintLandscape) file.SetLandscape();
  if (book.print.PrintScaleFitToPage) file.FitToPageWidth();
  file.SetPageTexts(Coded(HeaderOf(book.print)), Coded(FooterOf(book.print)));

  constexpr size_t kMostBreaks = 1023;
  std::vector<int> breaks;
  // A break at the part's first row is dropped, since a new sheet starts there anyway. The rest
  // are counted from the part's start, below its titles: with first_row 101 and 2 titles, row 151
  // gives 52.
  for (const int row : sheet.row_breaks)
    if (row > part.first_row && row <= part.last_row && breaks.size() < kMostBreaks)
      breaks.push_back(row - part.first_row + part.titles);
  file.SetPageBreaks(breaks);
}

void WriteRows(XlsxWriter& file, const CellStore& store, const SheetPart& part,
               const std::vector<XlsxStyle>& styles) {
  const BookSheet& sheet = *part.sheet;
  for (int index = 0; index < part.RowCount(); ++index) {
    const int row = part.BookRow(index);
    if (sheet.row_heights.contains(row) || sheet.hidden_rows.contains(row))
      file.SetRow(index, {.size = RowHeight(store, sheet, row), .hidden = sheet.hidden_rows.contains(row)});
    for (int col = 1; col <= sheet.LastCol(); ++col) {
      const BookCell& cell = sheet.At(row, col);
      const XlsxStyle style = styles[sheet.StyleAt(row, col)];
      // A formula is written together with its known result. An empty cell is written only when it
      // has a style of its own, which keeps unused cells out of the file.
      if (cell.kind == BookCell::kText)
        file.WriteUtf8(index, col - 1, store.Utf8(cell).data(), style);
      else if (cell.kind == BookCell::kNumber)
        file.WriteNumber(index, col - 1, sheet.NumberOf(cell), style);
      else if (cell.kind == BookCell::kFormula)
        file.WriteFormula(index, col - 1, sheet.formulas[cell.value[0]].text, style, sheet.NumberOf(cell));
      else if (cell.style != 0)
        file.Write(index, col - 1, {}, style);
    }
  }
}

}  // namespace

void WriteXlsx(const BookContent& book, const QString& path, bool repeat_titles) {
  XlsxWriter file(path);
  std::vector<XlsxStyle> styles;
  // Pushed in order of id, because WriteRows uses the style id as the index into this list.
  for (int id = 0; id < book.store.StyleCount(); ++id)
    styles.push_back(file.Style(FormatOf(book.store.Style(id))));
  const int titles = repeat_titles ? TitlesOf(book.print).rows : 0;
  for (const SheetPart& part : SplitSheets(book.store, XlsxWriter::kMaxRows, titles)) {
    SetUpSheet(file, book, part);
    WriteRows(file, book.store, part, styles);
  }
  file.Close();
}
