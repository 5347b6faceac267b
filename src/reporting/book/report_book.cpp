/*
 * Carries out the operations of a book on its store, nearly all of them on the current sheet, with
 * rows, columns and sheets counted from 1. Setting a text or number calls Changed, which only
 * plans a repaint; the formulas that use the cell get their new values in EndUpdate, which
 * recalculates every sheet and repaints at once. Callers that fill many cells should therefore
 * finish with EndUpdate. The view is made when first needed, and a book without one does no
 * painting work.
 */
#include "reporting/book/report_book.h"

#include <QPrinter>
#include <QTimer>

#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "reporting/book/book_texts.h"
#include "reporting/book/book_view.h"
#include "reporting/book/cell_painter.h"
#include "reporting/book/formula.h"

namespace {

constexpr int kRefreshDelayMs = 150;

// Without CurrentBasisClass there is no message text to ask for, and the name is plain English,
// such as "Sheet1".
QString DefaultSheetName(int sheet) {
  return (CurrentBasisClass ? GetMessageText(book_text::kSheet) : "Sheet") + QString::number(sheet);
}

}  // namespace

IRaporBook::IRaporBook(QWidget* owner) : owner_(owner), store_(std::make_unique<CellStore>()) {
  store_->sheets.front().name = DefaultSheetName(1);
}

// Deleting the view also drops a refresh still waiting in Changed, which would otherwise call into
// a book that is gone.
IRaporBook::~IRaporBook() { delete view_; }

BookSheet& IRaporBook::CurrentSheet() const { return store_->sheets[sheet_ - 1]; }

// A row or column below 1 counts as 1. Unlike SetTextRC, this does not raise OnSetCellValue.
void IRaporBook::PutText(int row, int col, QStringView text) {
  store_->SetText(CurrentSheet().Use(std::max(row, 1), std::max(col, 1)), text);
  Changed();
}

void IRaporBook::SetTextRC(int row, int col, const QString& text) {
  PutText(row, col, text);
  // The handler takes the column before the row.
  if (OnSetCellValue) OnSetCellValue(col, row, text);
}

void IRaporBook::SetNumberRC(int row, int col, double number) { SetNumberRC(row, col, number, {}); }

void IRaporBook::SetNumberRC(int row, int col, double number, const QString& format) {
  row = std::max(row, 1);
  col = std::max(col, 1);
  BookSheet& sheet = CurrentSheet();
  sheet.SetNumber(row, col, number);
  // Builds on the style the cell already has, so font and borders are not lost; without a format
  // the style stays untouched.
  if (!format.isEmpty())
    sheet.Edit(row, col).style = store_->WithNumberFormat(sheet.StyleAt(row, col), format);
  Changed();
  if (OnSetCellValue) OnSetCellValue(col, row, FloatToStr(number));
}

void IRaporBook::SetFormulaRC(int row, int col, const QString& formula) {
  if (formula.isEmpty()) return;
  // "SUM(A1;B2)" becomes "=SUM(A1,B2)", as EvaluateFormula needs the "=".
  const QString text = QString(formula.startsWith('=') ? formula : '=' + formula).replace(';', ',');
  // The formula is evaluated before it is stored, so one that does not parse throws and leaves the
  // cell as it was.
  CurrentSheet().SetFormula(std::max(row, 1), std::max(col, 1),
                            {text, EvaluateFormula(CurrentSheet(), text)});
  Changed();
}

QString IRaporBook::TextRC(int row, int col) const {
  return store_->Text(CurrentSheet(), std::max(row, 1), std::max(col, 1));
}

QString IRaporBook::FormattedTextRC(int row, int col) const {
  return store_->ShownText(CurrentSheet(), std::max(row, 1), std::max(col, 1));
}

double IRaporBook::NumberRC(int row, int col) const {
  const BookCell& cell = CurrentSheet().At(std::max(row, 1), std::max(col, 1));
  // Text that is not a number counts as 0.
  return cell.kind == BookCell::kText ? StrToFloatDef(TextRC(row, col), 0) : CurrentSheet().NumberOf(cell);
}

bool IRaporBook::IsNumberRC(int row, int col) const { return CurrentSheet().At(row, col).IsNumeric(); }

QString IRaporBook::FormulaRC(int row, int col) const {
  const BookCell& cell = CurrentSheet().At(row, col);
  // The value of a formula cell begins with an index into the sheet's formulas.
  return cell.kind == BookCell::kFormula ? CurrentSheet().formulas[cell.value[0]].text : QString();
}

int IRaporBook::LastRow() const { return CurrentSheet().LastRow(); }

int IRaporBook::LastCol() const { return CurrentSheet().LastCol(); }

// Walks back from the sheet's last column over cells without content, and gives 1 even for an
// empty row.
int IRaporBook::LastColOfRow(int row) const {
  int col = std::max(LastCol(), 1);
  while (col > 1 && CurrentSheet().At(row, col).kind == BookCell::kNone) --col;
  return col;
}

// A range wholly outside the used cells comes back with its end before its start: loops over it do
// nothing, and InsertRow and InsertColumn test for it.
CellRange IRaporBook::UsedPartOf(const CellRange& range) const {
  return {std::max(range.row1, 1), std::max(range.col1, 1), std::min(range.row2, LastRow()),
          std::min(range.col2, LastCol())};
}

void IRaporBook::ClearRange(const CellRange& range, TClearType type) {
  BookSheet& sheet = CurrentSheet();
  const CellRange used = UsedPartOf(range);
  const StyleId plain = store_->Intern(store_->Style(0));
  for (int col = used.col1; col <= used.col2; ++col) {
    for (int row = used.row1; row <= used.row2; ++row) {
      BookCell& cell = sheet.Edit(row, col);
      // ctFormats keeps the content and ctValues the style; ctAll clears both.
      if (type != ctFormats) cell.kind = BookCell::kNone;
      if (type != ctValues) cell.style = type == ctAll ? 0 : plain;
    }
  }
  sheet.Trim();
  // Formulas elsewhere may use the cleared cells, so they are worked out again.
  EndUpdate();
}

int IRaporBook::NumSheets() const { return static_cast<int>(store_->sheets.size()); }

// Only adds sheets: a count below the present one removes nothing.
void IRaporBook::SetNumSheets(int count) {
  while (NumSheets() < count) {
    const QString name = DefaultSheetName(NumSheets() + 1);
    store_->sheets.emplace_back().name = name;
  }
  Changed();
}

void IRaporBook::SetSheet(int sheet) {
  if (sheet < 1 || sheet == sheet_) return;
  // Missing sheets are made on the way: in a book of 2, asking for sheet 5 adds three.
  SetNumSheets(sheet);
  sheet_ = sheet;
  SetSelection(1, 1, 1, 1);
}

void IRaporBook::AddSheet() { SetSheet(NumSheets() + 1); }

QString IRaporBook::SheetName(int sheet) const {
  return sheet >= 1 && sheet <= NumSheets() ? store_->sheets[sheet - 1].name : QString();
}

void IRaporBook::SetSheetName(int sheet, const QString& name) {
  if (sheet >= 1 && sheet <= NumSheets()) store_->sheets[sheet - 1].name = name;
  Changed();
}

void IRaporBook::SetSelection(int row1, int col1, int row2, int col2) {
  // -1 stands for all rows, or all columns.
  if (row1 == -1) row2 = MaxRow;
  if (col1 == -1) col2 = MaxCol;
  // The corners may come in either order: 5, 3, 2, 7 selects rows 2 to 5 and columns 3 to 7, and
  // the current cell is row 2, column 3.
  selection_ = {std::max(std::min(row1, row2), 1), std::max(std::min(col1, col2), 1),
                std::max({row1, row2, 1}), std::max({col1, col2, 1})};
  row_ = selection_.row1;
  col_ = selection_.col1;
  Changed();
}

// A classic book gives the width in stored units, another one in pixels, with 0 for a column the
// sheet does not have. SetColWidth takes the same units.
int IRaporBook::ColWidth(int col) const {
  const int width = CurrentSheet().ColumnAt(col).width;
  if (IsClassic()) return width;
  return col > CurrentSheet().ColumnCount() ? 0 : qRound(width / BookColumn::kUnitsPerPixel);
}

void IRaporBook::SetColWidth(int col1, int col2, int width) {
  constexpr int kWidest = 255 * BookColumn::kUnitsPerCharacter;
  const double units = IsClassic() ? width : width * BookColumn::kUnitsPerPixel;
  // The upper bound keeps a huge col2 from creating columns without end.
  for (int col = std::max(col1, 1); col <= std::min(col2, std::max(MaxCol, LastCol())); ++col)
    CurrentSheet().EditColumn(col).width = qRound(std::clamp<double>(units, 0, kWidest));
  CurrentSheet().fitted = false;
  Changed();
}

void IRaporBook::SetColWidthAuto(int row1, int col1, int row2, int col2) {
  BookSheet& sheet = CurrentSheet();
  // A first row or column of -1 stands for all; UsedPartOf raises it to 1. Columns for which
  // FittingWidth gives 0 keep their width.
  const CellRange used =
      UsedPartOf({row1, col1, row1 == -1 ? LastRow() : row2, col1 == -1 ? LastCol() : col2});
  for (int col = used.col1; col <= used.col2; ++col)
    if (const int width = FittingWidth(*store_, sheet, col, used.row1, used.row2))
      sheet.EditColumn(col).width = width;
  Changed();
}

void IRaporBook::SetRowHeight(int row1, int row2, int height) {
  constexpr int kTallest = 409 * kTwipsPerPoint;
  // Rows after the last used one are left out, except row1: with 10 rows in use, asking for 20 to
  // 30 sets row 20 alone. A height of 0 or less removes the row's own height.
  for (int row = std::max(row1, 1); row <= std::min(row2, std::max(LastRow(), row1)); ++row) {
    if (height > 0)
      CurrentSheet().row_heights[row] = std::min(height, kTallest);
    else
      CurrentSheet().row_heights.erase(row);
  }
  Changed();
}

void IRaporBook::SetRowHidden(int row1, int row2, bool hidden) {
  for (int row = std::max(row1, 1); row <= std::min(row2, LastRow()); ++row) {
    if (hidden)
      CurrentSheet().hidden_rows.insert(row);
    else
      CurrentSheet().hidden_rows.erase(row);
  }
  Changed();
}

void IRaporBook::SetColHidden(int col1, int col2, bool hidden) {
  for (int col = std::max(col1, 1); col <= std::min(col2, LastCol()); ++col)
    CurrentSheet().EditColumn(col).hidden = hidden;
  Changed();
}

void IRaporBook::InsertRow() {
  const CellRange used = UsedPartOf(selection_);
  if (used.row2 < used.row1) return;
  // As many rows go in as are selected, above the selection.
  CurrentSheet().ShiftRows(used.row1, used.row2 - used.row1 + 1);
  // Empty cells, so that the new rows can be formatted.
  for (int col = 1; col <= LastCol(); ++col)
    for (int row = used.row1; row <= used.row2; ++row) CurrentSheet().Use(row, col);
  EndUpdate();
}

void IRaporBook::InsertColumn() {
  const CellRange used = UsedPartOf(selection_);
  if (used.col2 < used.col1) return;
  CurrentSheet().ShiftColumns(used.col1, used.col2 - used.col1 + 1);
  for (int col = used.col1; col <= used.col2; ++col)
    for (int row = 1; row <= LastRow(); ++row) CurrentSheet().Use(row, col);
  EndUpdate();
}

void IRaporBook::DeleteRows() {
  // The count is negative to delete: for rows 3 to 5 it is 3 - 5 - 1 = -3.
  CurrentSheet().ShiftRows(selection_.row1, selection_.row1 - selection_.row2 - 1);
  EndUpdate();
}

void IRaporBook::DeleteColumns() {
  CurrentSheet().ShiftColumns(selection_.col1, selection_.col1 - selection_.col2 - 1);
  EndUpdate();
}

void IRaporBook::AddRowPageBreak(int row) {
  CurrentSheet().row_breaks.insert(row);
  // The new page starts at the given row. Outside classic books a break also switches on fitting
  // to the page.
  if (!IsClassic()) PrintScaleFitToPage = true;
  Changed();
}

void IRaporBook::RemoveRowPageBreak(int row) {
  CurrentSheet().row_breaks.erase(row);
  Changed();
}

bool IRaporBook::IsRowPageBreak(int row) const { return CurrentSheet().row_breaks.contains(row); }

// Looks strictly after the row and gives 0 when no break follows, so a walk can start from 0 and
// end at 0.
int IRaporBook::NextRowPageBreak(int row) {
  const auto next = CurrentSheet().row_breaks.upper_bound(row);
  return next == CurrentSheet().row_breaks.end() ? 0 : *next;
}

void IRaporBook::AddColPageBreak(int col) {
  CurrentSheet().col_breaks.insert(col);
  Changed();
}

void IRaporBook::RemoveColPageBreak(int col) {
  CurrentSheet().col_breaks.erase(col);
  Changed();
}

QWidget* IRaporBook::Control() {
  if (!view_) view_ = new BookView(*this, owner_);
  return view_;
}

void IRaporBook::Changed() {
  // The first change starts the timer and those that follow share its refresh, so filling
  // thousands of cells repaints the view once per delay.
  if (refresh_pending_ || !view_) return;
  refresh_pending_ = true;
  QTimer::singleShot(kRefreshDelayMs, view_, [this] { Refresh(); });
}

void IRaporBook::EndUpdate() {
  for (BookSheet& sheet : store_->sheets) RecalculateFormulas(sheet);
  Refresh();
}

void IRaporBook::Refresh() {
  refresh_pending_ = false;
  if (view_) View().ShowChanges();
}

// Makes the view if there is none. SetTopRow thus creates it, while TopRow just answers 1.
BookView& IRaporBook::View() { return static_cast<BookView&>(*Control()); }

int IRaporBook::TopRow() const { return view_ ? static_cast<BookView&>(*view_).TopRow() : 1; }

void IRaporBook::SetTopRow(int row) { View().SetTopRow(row); }

void IRaporBook::SetViewScale(int percent) {
  view_scale_ = std::clamp(percent, 10, 400);
  Refresh();
}

bool IRaporBook::ShowZeroValues() const { return store_->show_zeros; }

void IRaporBook::SetShowZeroValues(bool show) {
  store_->show_zeros = show;
  Changed();
}

void IRaporBook::FreezePanel(bool freeze) {
  // Freezes what lies above and to the left of the current cell: at row 3, column 2, that is two
  // rows and one column, and at the first cell nothing.
  SetFixedRowsAndCols(freeze ? row_ - 1 : 0, freeze ? col_ - 1 : 0);
}

void IRaporBook::SetFixedRowsAndCols(int rows, int cols) {
  CurrentSheet().fixed_rows = std::max(rows, 0);
  CurrentSheet().fixed_cols = std::max(cols, 0);
  Refresh();
}

int IRaporBook::FixedRows() const { return CurrentSheet().fixed_rows; }

int IRaporBook::FixedCols() const { return CurrentSheet().fixed_cols; }
