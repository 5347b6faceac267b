#pragma once

#include "controls/grids/grid.h"
#include "core/session/data_global.h"
#include "platform/system/library.h"

class TStrGrid;

// The smart-grid window of the commercial family, in vantodb.DLL.
inline constexpr Export<void(const IDataGlobal&, TStrGrid&)> kShowSmartGrid{"ShowSmartGrid"};

enum TColorParam { cpEnable, cpDisable, cpCheck };

// A grid of texts that a screen fills by code. Row 0 holds the titles and the data rows count from 1; the
// first declared column is number FixedCols, and column 0 before it is the indicator at the left. It always
// has a data row, if only an empty one, and the user cannot sort it.
class TStrGrid : public TGrid {
 public:
  explicit TStrGrid(QWidget* parent = nullptr);

  int FixedCols = 1;
  bool HashFromFixedCol = false;  // column 0 is part of a marked row's key
  QColor SelectedRowColor = Qt::red;

  // Empty outside the grid; writing beyond the last row adds rows.
  QString GetKavCells(int col, int row) const;
  void SetKavCells(int col, int row, const QString& text);
  // The current cell's text.
  QString Text() const { return GetKavCells(Col(), Row()); }

  int ColCount() const { return ColumnCount() + FixedCols; }
  int RowCount() const { return DataRowCount() + kDataRowStart; }
  void SetRowCount(int count) { SetDataRowCount(count - kDataRowStart); }
  int DataRowCount() const { return RecordCount(); }
  void SetDataRowCount(int count);
  int DataRowStart() const { return kDataRowStart; }

  int Row() const;
  int Col() const;
  void SetRow(int row) { FocusRecord(row - kDataRowStart); }
  void SetCol(int col) { FocusColumn(col - FixedCols); }
  void SelectAndFocusCell(int row, int col);

  void AddNewLine() { SetDataRowCount(DataRowCount() + 1); }
  // Puts the texts into the declared columns of a new last row, or of the only row while that is empty, and
  // returns the row.
  int AddLine(const QStringList& texts);
  void ClearAllLines();
  void RemoveActiveLine();

  // Marks, unmarks or asks; true when something changed, or the row is marked. A mark belongs to the row's
  // texts, so equal rows share it and editing loses it. Row 0 with cpDisable clears all marks.
  bool SetRowColor(int row, TColorParam action);

  void SetFixedColWidth(const QString& sample);
  QString CurrentRowSign() const;

  // The send menu's commands; each checks the export right.
  enum class Target { kExcel = 1, kWord, kCalculator, kWriter };
  virtual void SendIt(Target target);
  void ChartCizdir();
  void SendItDevx();

  CellStyle StyleOf(int record, int column) const override;
  QString RowLabel(int record) const override { return labels_.value(record); }
  bool HasRowLabels() const override { return !labels_.isEmpty(); }

 protected:
  static constexpr int kDataRowStart = 1;

  bool TableKeyDown(const QKeyEvent& key) override;
  QString HintOf(int record, int column) const override;
  void AddStandardItems(TPopupMenu& menu) override;
  // Not to one that already has an item captioned as the send item.
  bool AddsItemsTo(const TPopupMenu& menu) const override;
  virtual void ExtendPopupMenu(TPopupMenu& /*menu*/) {}

 private:
  QStringList RowKey(int row) const;

  QStringList labels_;
  QString widest_label_;
  QSet<QStringList> marks_;
};
