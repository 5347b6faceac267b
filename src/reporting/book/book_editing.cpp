/*
 * Moves cells to and from the clipboard as lines of tab-separated text, and turns typed text into
 * cell contents. Pasted values take the same way as typed ones, through EnterValue, which chooses
 * between formula, number and text. Without the edit right, copying, pasting and clearing silently
 * do nothing.
 */
#include <QClipboard>
#include <QGuiApplication>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "reporting/book/book_dialogs.h"
#include "reporting/book/book_view.h"
#include "reporting/book/cell_store.h"
#include "reporting/book/report_book.h"

bool IRaporBook::HasEditRight() const { return !OnGetEditRight || OnGetEditRight(); }

void IRaporBook::EditCopy() {
  if (!HasEditRight()) return;
  // Limits the copy to the used part, so selecting whole columns does not produce masses of empty
  // lines.
  const CellRange used = UsedPartOf(selection_);
  QString text;
  for (int row = used.row1; row <= used.row2; ++row) {
    for (int col = used.col1; col <= used.col2; ++col) {
      // Tabs and line breaks inside a cell would be taken for cell borders when pasted, so they
      // become spaces.
      text += TextRC(row, col).replace('\t', ' ').replace('\n', ' ').remove('\r');
      if (col < used.col2) text += '\t';
    }
    if (row < used.row2) text += '\n';
  }
  QGuiApplication::clipboard()->setText(text.remove(QChar::ByteOrderMark));
}

void IRaporBook::EditCut() {
  EditCopy();
  EditClear(ctValues);
}

void IRaporBook::EditPaste() {
  if (!HasEditRight()) return;
  int row = selection_.row1;
  for (const QString& line : SplitLines(QGuiApplication::clipboard()->text())) {
    int col = selection_.col1;
    for (const QString& value : line.split('\t'))
      if (row <= MaxRow && col <= MaxCol) EnterValue(row, col++, value);
    ++row;
  }
  EndUpdate();
}

void IRaporBook::EditClear(TClearType type) {
  if (HasEditRight()) IRaporBook::ClearRange(selection_, type);
}

void IRaporBook::ClearClipboard() { QGuiApplication::clipboard()->clear(); }

void IRaporBook::EnterValue(int row, int col, const QString& typed) {
  // Formulas are stored with a decimal point: with a comma as separator, "=A1*1,5" becomes
  // "=A1*1.5".
  if (typed.startsWith('=') && AllowFormulas)
    return SetFormulaRC(row, col, QString(typed).replace(FormatSettings().DecimalSeparator, '.'));
  // Codes such as "007" stay texts.
  const bool is_code = typed.size() > 1 && typed[0] == '0' && typed[1].isDigit();
  if (const auto number = TryStrToFloat(typed); number && !is_code)
    CurrentSheet().SetNumber(row, col, *number);
  else
    PutText(row, col, typed);
  Changed();
}

void IRaporBook::FindDlg() { ShowFindDialog(*this, View(), false); }

void IRaporBook::ReplaceDlg() { ShowFindDialog(*this, View(), true); }

void IRaporBook::FormatCellsDlg() { ShowFormatCellsDialog(*this); }
