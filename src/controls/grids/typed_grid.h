#pragma once

#include "controls/grids/grid.h"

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
  void ClearAllLines();

  // Writes the rows as text with tabs; returns the name, or an empty text when that failed.
  QString ExportToFile(const QString& file_name) const;

  // The handler sees message markers already translated.
  void SetOnGetDisplayText(std::function<void(int record, int column, QString& text)> handler) override;
  QString GetRegKey() const override;
};
