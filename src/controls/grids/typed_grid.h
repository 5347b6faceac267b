#pragma once

#include "controls/grids/grid.h"
#include "platform/data/field_type.h"

// The grid with a string grid's way of addressing: Cells(column, record), where the first declared column is
// number FixedCols. TGrid's own Value(record, "FIELD") and SetValue are usually handier.
class TStrGrid2 : public TGrid {
 public:
  explicit TStrGrid2(QWidget* parent = nullptr);

  int FixedCols = 1;

  int RowCount() const { return RecordCount(); }
  int ColCount() const { return ColumnCount() + FixedCols; }
  // The value as plain text; empty outside the grid.
  QString Cells(int col, int record) const;
  // The text of a column with a number kind is stored as a number.
  void SetCells(int col, int record, const QString& text);
  // The same by the row among those that pass the filters.
  QString FilteredCells(int col, int row) const { return Cells(col, RecordAt(row)); }
  void SetFilteredCells(int col, int row, const QString& text) { SetCells(col, RecordAt(row), text); }
  // Stores the text as a value of the type if it is one, and gives the column that type. Rows and columns
  // grow.
  void WriteCell(int col, int record, TFieldType type, const QString& text);
  QStringList Rows(int record) const;
  void SetRows(int record, const QStringList& texts);
  void ClearAllLines();

  int Row() const { return FocusedRow(); }
  int Col() const { return FocusedColumn() + FixedCols; }
  // Rows 0 and 1 both mean the first.
  void SelectAndFocusCell(int row, int col);
  int ColWidths(int col) const;
  // 0 hides the column.
  void SetColWidths(int col, int width);

  void CheckAllValue(bool checked, int col) { CheckAll(col - FixedCols, checked); }
  void CheckRowValue(bool checked, int col, int record) { SetValue(record, col - FixedCols, checked); }
  // The texts of one column in the records that are ticked in another, as SQL literals when `quoted`.
  QStringList GetCheckedValueList(int check_col, bool quoted, int value_col) const;

  // Writes the rows as text with tabs; returns the name, or an empty text when that failed.
  QString ExportToFile(const QString& file_name) const;

  // The handler sees message markers already translated.
  void SetOnGetDisplayText(std::function<void(int record, int column, QString& text)> handler) override;
  QString GetRegKey() const override;
  // A security message counts the fixed column too.
  void WndProc(TMessage& message) override;

 protected:
  // In the order that the users of these lists know: send, grouping, layout, fit, filter row, and the
  // grouping first in a menu of the form's own; the search comes last.
  void AddStandardItems(TPopupMenu& menu) override;
};
