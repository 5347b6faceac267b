/*
 * Builds a workbook in memory as sparse maps of cells, rows and columns per sheet, and writes it
 * out as an xlsx file only on saving. Callers count sheets, rows and columns from 1 or use names
 * such as B3; the maps count from 0, and the conversion happens at the public methods. Writing and
 * formatting go to the current sheet, which ChangeActiveSheet selects. Formats live in the cells,
 * with a copy per column for cells created later, so Save has only to replay the maps.
 */
#include "controls/shared/excel_writer.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include "controls/dialogs/wait_dialog.h"
#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"
#include "platform/office/workbook_reader.h"
#include "platform/system/paths.h"

namespace {

constexpr int kLetters = 26;
constexpr int kFirstSheets = 3;

// Base 26 with digits 1 to 26, turned to count from 0: AB gives 1 * 26 + 2 = 28, so 27. Three
// letters at most keep the sum small.
int ColumnNumber(const QString& name) {
  static const QRegularExpression kName("^[A-Za-z]{1,3}$");
  if (!kName.match(name).hasMatch()) throw Exception("Invalid column name: " + name);
  int number = 0;
  for (const QChar letter : AsciiUpper(name)) number = number * kLetters + letter.unicode() - 'A' + 1;
  return number - 1;
}

QString ColumnName(int column) {
  QString name;
  // The inverse of ColumnNumber: 27 becomes 28, whose (28 - 1) % 26 = 1 gives B, and 27 / 26 = 1
  // then gives A, so AB.
  for (++column; column > 0; column = (column - 1) / kLetters)
    name.prepend(QChar('A' + (column - 1) % kLetters));
  return name;
}

XlsxRange RangeOf(const QString& left_top, const QString& right_bottom) {
  static const QRegularExpression kRange(
      R"(^\$?([A-Za-z]+)\$?([1-9]\d{0,6}):\$?([A-Za-z]+)\$?([1-9]\d{0,6})$)");
  const QRegularExpressionMatch match = kRange.match(left_top + ':' + right_bottom);
  if (!match.hasMatch()) throw Exception("Invalid range: " + left_top + ':' + right_bottom);
  // The corners may come in any order: C5 and A2 give rows 1 to 4 and columns 0 to 2.
  const auto [top, bottom] = std::minmax({match.captured(2).toInt() - 1, match.captured(4).toInt() - 1});
  const auto [left, right] = std::minmax({ColumnNumber(match.captured(1)), ColumnNumber(match.captured(3))});
  return {top, left, bottom, right};
}

// The formula as it reads when copied so many rows down and columns to the right.
QString Shifted(const QString& formula, int rows, int columns) {
  // Quoted text is matched first so that nothing inside it passes for a reference. The look-around
  // keeps out parts of longer names, functions such as LOG10( and sheet names before an
  // exclamation mark.
  static const QRegularExpression kTextOrReference(
      R"re("[^"]*"|'[^']*'|(?<![\w$])(\$?)([A-Z]{1,3})(\$?)(\d+)(?![\w(!]))re");
  QString shifted;
  qsizetype copied = 0;
  for (const QRegularExpressionMatch& match : kTextOrReference.globalMatch(formula)) {
    if (match.capturedStart(2) < 0) continue;
    // A dollar sign pins its part: A1+$B$2 moved 2 down and 1 right becomes B3+$B$2.
    const int column = ColumnNumber(match.captured(2)) + (match.capturedLength(1) > 0 ? 0 : columns);
    const int row = match.captured(4).toInt() + (match.capturedLength(3) > 0 ? 0 : rows);
    shifted += formula.mid(copied, match.capturedStart() - copied) + match.captured(1) + ColumnName(column) +
               match.captured(3) + QString::number(row);
    copied = match.capturedEnd();
  }
  return shifted + formula.mid(copied);
}

Qt::Alignment AlignmentOf(int horizontal, int vertical) {
  Qt::Alignment alignment = vertical == xlTop      ? Qt::AlignTop
                            : vertical == xlCenter ? Qt::AlignVCenter
                                                   : Qt::AlignBottom;
  if (horizontal == xlLeft) alignment |= Qt::AlignLeft;
  if (horizontal == xlCenter) alignment |= Qt::AlignHCenter;
  if (horizontal == xlRight) alignment |= Qt::AlignRight;
  if (horizontal == xlJustify) alignment |= Qt::AlignJustify;
  return alignment;
}

}  // namespace

TExcelWriter::TExcelWriter(bool application_visible) : visible_(application_visible) {
  while (SheetsCount() < kFirstSheets) AddNewSheet();
}

TExcelWriter TExcelWriter::OpenByPath(bool application_visible, const QString& full_path) {
  const std::unique_ptr<WorkbookReader> reader = WorkbookReader::Open(full_path);
  TExcelWriter writer(application_visible);
  // The constructor has made three sheets; the count now follows the file, with at least one left
  // for the current sheet.
  writer.sheets_.resize(std::max<qsizetype>(reader->SheetNames().size(), 1));
  for (int sheet = 0; sheet < reader->SheetNames().size(); ++sheet) {
    writer.sheets_[sheet].name = reader->SheetNames()[sheet];
    writer.current_ = sheet;
    const SheetRows rows = reader->ReadCells(sheet);
    for (int row = 0; row < std::ssize(rows); ++row)
      for (int column = 0; column < rows[row].size(); ++column)
        if (rows[row][column].isValid()) writer.Write(row + 1, column + 1, [&] { return rows[row][column]; });
  }
  writer.current_ = 0;
  return writer;
}

TExcelWriter TExcelWriter::OpenByKeyName(bool application_visible, const QString& key_name,
                                         const QString& library) {
  // For a library Stok.dll and a key Liste this is Stok/Liste under RootProgDir; an .xlsx there is
  // preferred to an .xls.
  const QString stem =
      NativePath(Session().RootProgDir + QFileInfo(ExtractFileName(library)).completeBaseName() + '/' +
                 ExtractFileName(key_name));
  return OpenByPath(application_visible, QFileInfo::exists(stem + ".xlsx") ? stem + ".xlsx" : stem + ".xls");
}

TExcelWriter::Sheet& TExcelWriter::SheetAt(int sheet) {
  if (sheet < 1 || sheet > SheetsCount()) throw Exception(Format("The workbook has no sheet %d", sheet));
  return sheets_[sheet - 1];
}

void TExcelWriter::ChangeActiveSheet(int sheet) {
  current_ = static_cast<int>(&SheetAt(sheet) - sheets_.data());
}

void TExcelWriter::ChangeSheetName(int sheet, const QString& name) { SheetAt(sheet).name = name; }

void TExcelWriter::AddNewSheet(const QString& name) {
  sheets_.push_back({name.isEmpty() ? "Sheet" + QString::number(SheetsCount() + 1) : name});
}

void TExcelWriter::CopyRowsFromTo(int first_row, int last_row, int to_row) {
  CopyRowsFromTo(current_ + 1, first_row, last_row, current_ + 1, to_row);
}

void TExcelWriter::CopyRowsFromTo(int sheet, int first_row, int last_row, int to_sheet, int to_row) {
  // A copy, not a reference: when source and target overlap on one sheet, the erasing below would
  // remove rows still to be copied.
  const Sheet from = SheetAt(sheet);
  Sheet& to = SheetAt(to_sheet);
  const int distance = to_row - first_row;
  // Takes rows from 0, while the bounds count from 1: copying rows 3 to 5 to row 10 has distance
  // 7, so 2 to 4 pass and land on 9 to 11.
  const auto copied = [=](int row) { return row >= first_row - 1 && row < last_row; };
  // The target is emptied first, so that cells blank in the source leave nothing old behind.
  std::erase_if(to.cells, [&](const auto& entry) { return copied(entry.first.first - distance); });
  std::erase_if(to.rows, [&](const auto& entry) { return copied(entry.first - distance); });
  std::erase_if(to.merged, [&](const XlsxRange& range) {
    return copied(range.top - distance) || copied(range.bottom - distance);
  });

  for (const auto& [place, cell] : from.cells)
    if (copied(place.first))
      to.cells[{place.first + distance, place.second}] = {cell.value, Shifted(cell.formula, distance, 0),
                                                          cell.format};
  for (const auto& [row, band] : from.rows)
    if (copied(row)) to.rows[row + distance] = band;
  // A merged range goes along only when it lies wholly within the copied rows.
  for (const XlsxRange& range : from.merged)
    if (copied(range.top) && copied(range.bottom))
      to.merged.push_back({range.top + distance, range.left, range.bottom + distance, range.right});
}

void TExcelWriter::InsertPageBreak(int row) { Current().page_breaks.push_back(row - 1); }

TExcelWriter::Cell& TExcelWriter::CellAt(int row, int column) {
  const auto [cell, is_new] = Current().cells.try_emplace({row, column});
  // A new cell takes its column's format; an existing one keeps its own, which FormatColumn has
  // changed directly.
  if (is_new && Current().column_formats.contains(column))
    cell->second.format = Current().column_formats[column];
  return cell->second;
}

// A place below 1 is passed over in silence. If value() throws, the cell keeps its old value and
// formula, though a new one stays behind empty.
void TExcelWriter::Write(int row, int column, const std::function<QVariant()>& value) {
  if (row < 1 || column < 1) return;
  Cell& cell = CellAt(row - 1, column - 1);
  if (OnWritingToCell) OnWritingToCell(row, column, cell.format);
  cell.value = value();
  // Save prefers a formula to the value, so an old one would hide what is written here.
  cell.formula.clear();
  // Excel shows a date without a date format as a bare number; a format set earlier is respected.
  if (VarIsDate(cell.value) && cell.format.number_format.isEmpty()) cell.format.number_format = "dd.mm.yyyy";
}

void TExcelWriter::WriteToCell(int row, int column, const QString& value) {
  Write(row, column, [&] { return value; });
}

void TExcelWriter::WriteToCellAsNumber(int row, int column, const QString& value) {
  Write(row, column, [&] { return StrToFloat(value); });
}

void TExcelWriter::WriteToCellAsDate(int row, int column, const QString& value) {
  Write(row, column, [&] { return VarFromDateTime(StrToDate(value)); });
}

// Goes through CellAt, so cells not yet written are created and can carry a format or a border.
void TExcelWriter::ForEachCell(const XlsxRange& range, const std::function<void(Cell&, int, int)>& change) {
  for (int row = range.top; row <= range.bottom; ++row)
    for (int column = range.left; column <= range.right; ++column) change(CellAt(row, column), row, column);
}

void TExcelWriter::FormatColumn(int column, const std::function<void(XlsxFormat&)>& change) {
  // Save reaches column_formats only through columns, so without this entry the format would not
  // get into the file's column.
  Current().columns.try_emplace(column);
  change(Current().column_formats[column]);
  for (auto& [place, cell] : Current().cells)
    if (place.second == column) change(cell.format);
}

// A file whose merged ranges overlap does not open, so the new range takes the place of those it touches.
void TExcelWriter::MergeCells(const QString& left_top, const QString& right_bottom) {
  const XlsxRange range = RangeOf(left_top, right_bottom);
  // Ranges touch when they overlap in rows and in columns: after A1:B2, merging B2:C3 shares B2
  // and drops the earlier one.
  std::erase_if(Current().merged, [&](const XlsxRange& other) {
    return other.top <= range.bottom && other.bottom >= range.top && other.left <= range.right &&
           other.right >= range.left;
  });
  Current().merged.push_back(range);
}

void TExcelWriter::SetColumnWidth(int column, double width) { Current().columns[column - 1].size = width; }

void TExcelWriter::SetRowHeight(int row, double height) { Current().rows[row - 1].size = height; }

void TExcelWriter::SetRowsHeight(double height) {
  Current().row_height = height;
  // Size 0 means no height of its own, and Save then fills in row_height.
  for (auto& entry : Current().rows) entry.second.size = 0;
}

void TExcelWriter::SetCellAlignment(const QString& left_top, const QString& right_bottom, int horizontal,
                                    int vertical) {
  ForEachCell(RangeOf(left_top, right_bottom), [&](Cell& cell, int, int) {
    cell.format.alignment = AlignmentOf(horizontal, vertical);
    cell.format.wrap = true;
  });
}

void TExcelWriter::SetCellDataType(const QString& left_top, const QString& right_bottom,
                                   const QString& number_format) {
  ForEachCell(RangeOf(left_top, right_bottom),
              [&](Cell& cell, int, int) { cell.format.number_format = number_format; });
}

void TExcelWriter::SetColumnAlignment(const QString& column_name, int horizontal, int vertical) {
  FormatColumn(ColumnNumber(column_name),
               [&](XlsxFormat& format) { format.alignment = AlignmentOf(horizontal, vertical); });
}

void TExcelWriter::SetColumnDataType(const QString& column_name, const QString& number_format) {
  FormatColumn(ColumnNumber(column_name), [&](XlsxFormat& format) { format.number_format = number_format; });
}

void TExcelWriter::SetFormulaR1C1(const QString& left_top, const QString& right_bottom,
                                  const QString& formula) {
  const XlsxRange range = RangeOf(left_top, right_bottom);
  // The formula is given for the top left cell: A1*2 over C1:C3 becomes A1*2, A2*2 and A3*2.
  ForEachCell(range, [&](Cell& cell, int row, int column) {
    cell.formula = Shifted(formula, row - range.top, column - range.left);
  });
}

void TExcelWriter::DrawBorder(const QString& left_top, const QString& right_bottom) {
  ForEachCell(RangeOf(left_top, right_bottom), [](Cell& cell, int, int) {
    // Each cell gets all four edges, so the range is drawn as a grid and not just framed.
    cell.format.left = cell.format.top = cell.format.right = cell.format.bottom = XlsxLine::kThin;
  });
  if (OnDrawingBorder) OnDrawingBorder(left_top, right_bottom);
}

// Estimates the width as the longest line of text plus a margin, so 10 letters give 12. Excel
// allows no column wider than 255, and a column without text keeps its width.
void TExcelWriter::FitColumn(int column) {
  constexpr int kMargin = 2;
  constexpr int kWidestColumn = 255;
  qsizetype letters = 0;
  for (const auto& [place, cell] : Current().cells)
    if (place.second == column)
      for (const QString& line : SplitLines(VarToStr(cell.value))) letters = std::max(letters, line.size());
  if (letters > 0) Current().columns[column].size = std::min<int>(letters + kMargin, kWidestColumn);
}

void TExcelWriter::AutoFit(const QString& left_top, const QString& right_bottom) {
  const XlsxRange range = RangeOf(left_top, right_bottom);
  for (int column = range.left; column <= range.right; ++column) FitColumn(column);
}

void TExcelWriter::SetColumnAutoFit(int column) {
  FitColumn(column - 1);
  FormatColumn(column - 1, [](XlsxFormat& format) { format.wrap = true; });
}

// Each call adds one level, so groups nest: rows 2 to 10 and then 4 to 6 leave 4 to 6 at level 2
// and the rest at 1.
void TExcelWriter::Group(const QString& left_top, const QString& right_bottom, bool based_rows) {
  const XlsxRange range = RangeOf(left_top, right_bottom);
  std::map<int, XlsxBand>& bands = based_rows ? Current().rows : Current().columns;
  for (int band = based_rows ? range.top : range.left; band <= (based_rows ? range.bottom : range.right);
       ++band)
    ++bands[band].level;
}

void TExcelWriter::SetShowLevel(int level) {
  // With levels 1 and 2 in use, 1 hides all grouped rows, 2 only the inner ones, and 0 shows
  // everything.
  for (auto& [row, band] : Current().rows) band.hidden = level > 0 && band.level >= level;
}

void TExcelWriter::Save(const QString& path) const {
  XlsxWriter book(NativePath(path), XlsxWriter::Mode::kAnyOrder);
  for (const Sheet& sheet : sheets_) {
    book.AddSheet(sheet.name);
    if (sheet.row_height > 0) book.SetDefaultRowHeight(sheet.row_height);
    for (auto [column, band] : sheet.columns) {
      if (sheet.column_formats.contains(column)) band.style = book.Style(sheet.column_formats.at(column));
      book.SetColumn(column, band);
    }
    for (auto [row, band] : sheet.rows) {
      if (band.size == 0) band.size = sheet.row_height;
      book.SetRow(row, band);
    }
    for (const XlsxRange& range : sheet.merged) book.Merge(range);
    for (const auto& [place, cell] : sheet.cells) {
      if (cell.formula.isEmpty())
        book.Write(place.first, place.second, cell.value, book.Style(cell.format));
      else
        book.WriteFormula(place.first, place.second, cell.formula, book.Style(cell.format));
    }
    book.SetPageBreaks(sheet.page_breaks);
  }
  book.Close();
}

bool TExcelWriter::SaveAs(const QString& file_path) {
  if (SaveFormat != kXlsxFormat && SaveFormat != 0) return false;
  try {
    QString path = file_path;
    std::unique_ptr<TWaitDialog> waiting;
    if (IsDesktopWebStyle()) {
      waiting = TWaitDialog::ShowWaitDialog(GetModulMessageText(16820, kStockModule),
                                            GetModulMessageText(16821, kStockModule));
      // Here the folder of file_path is dropped: the book goes to the temporary directory under
      // its own name, or a generated one when the path has none.
      const QString name = ExtractFileName(file_path);
      path = GetTempDir() +
             (name.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) + ".xlsx" : name);
    }
    Save(path);
    if (visible_ || IsDesktopWebStyle()) ShellOpen(path);
    return true;
  } catch (const Exception&) {
    return false;
  }
}
