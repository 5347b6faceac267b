#pragma once

#include "controls/edits/control_values.h"
#include "controls/grids/string_grid.h"

// A string grid whose cells are edited with real controls, one for each column: the control is laid over the
// cell, and when it is left with Enter or Tab its value goes into the cell and the next such cell is current.
class TKavCompGrid : public TStrGrid, public ILookUpSetValue {
 public:
  explicit TKavCompGrid(QWidget* parent = nullptr);
  ~TKavCompGrid() override;

  // The control of a declared column, counted from 0. The grid takes it over and hides it.
  void SetColumnControl(int column, QWidget* control);

  // Load the control from the cell's text, and give the text from the control. Without them the control's own
  // text is used.
  std::function<void(int col, int row, const QString& text)> OnGetDataValue;
  std::function<void(int col, int row, QString& text)> OnSetDataValue;
  // False keeps the cell closed.
  std::function<bool(int col, int row)> OnCheckDataValue;
  // May name another control than the column's own.
  std::function<QWidget*(int col)> OnFindControl;

  void MakeCellReadyToUse(int col, int row);
  // Opens the current cell with this text in its control, as a lookup does with its choice.
  void SetValue(const QString& text);
  void SetLookUpValue(const QString& value) override { SetValue(value); }
  using TStrGrid::SetValue;
  // Takes the text through the control and OnSetDataValue into the current cell.
  void SetText(const QString& text);
  // Closes the open control and keeps its value.
  void ClearActiveControl();
  QWidget* OpenControl() const { return open_; }

  void DblClick() override;
  bool WantsKey(const QKeyEvent& key) const override;

 protected:
  bool TableKeyDown(const QKeyEvent& key) override;
  void TextTyped(const QString& text) override;
  void FocusedCellChanged() override;
  void ViewChanged() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ColumnResized() override { ClearActiveControl(); }

 private:
  enum class Closing { kDiscard, kKeep, kKeepAndMoveOn };

  QWidget* ControlOfColumn(int col) const;
  void Close(Closing how);
  void MoveToNextControl(int col, int row);
  void FocusMoved(const QWidget* to);

  std::map<int, QPointer<QWidget>> controls_;
  QPointer<QWidget> open_;
  int open_col_ = -1;
  int open_row_ = -1;
  bool switching_ = false;
  QMetaObject::Connection focus_watch_;
};
