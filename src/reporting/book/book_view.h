#pragma once

#include <QAbstractScrollArea>
#include <QPointer>

#include "platform/ui/control.h"
#include "reporting/book/cell_painter.h"

class IRaporBook;
class QLineEdit;
class QTabBar;

// A book on the screen. It draws only what is visible, straight from the cells, whatever their number.
class BookView : public QAbstractScrollArea, public TControl {
 public:
  BookView(IRaporBook& book, QWidget* parent);

  // The book whose sheets this shows.
  IRaporBook& Book() const { return book_; }

  // Brings the scroll bars, the sheet tabs and the picture up to date.
  void ShowChanges();
  int TopRow() const;
  void SetTopRow(int row);
  // Focuses the cell and scrolls to it; extending keeps the focus and moves the selection's far corner.
  void GoTo(int row, int col, bool extend = false);
  // In the viewport; empty when the cell is not visible.
  QRect CellRect(int row, int col) const;

  bool WantsKey(const QKeyEvent& key) const override;
  bool KeyDown(const QKeyEvent& key) override;
  QSize sizeHint() const override { return {860, 480}; }

 protected:
  bool viewportEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  double Zoom() const;
  QSize HeadingSize() const;
  PaintedBands VisibleRows() const;
  PaintedBands VisibleCols() const;
  // Column and row; 0 for a heading.
  QPoint CellAt(QPointF position) const;
  // The column whose right edge is there in the heading; else 0.
  int ColumnEdgeAt(QPointF position) const;
  void UpdateTabs();

  void Paint();
  void PaintHeadings(QPainter& painter, const PaintedBands& rows, const PaintedBands& cols) const;
  void PaintMarks(QPainter& painter, const PaintedBands& rows, const PaintedBands& cols) const;

  bool HandleViewportEvent(QEvent& event);
  void MousePressed(const QMouseEvent& mouse);
  void MouseMoved(const QMouseEvent& mouse);
  void DoubleClicked(const QMouseEvent& mouse);
  void Select(QPoint cell, bool extend);
  bool Navigate(const QKeyEvent& key);
  void ShowCellMenu(QPoint screen_position);
  void RenameSheet(int sheet);

  void BeginEdit(const QString& text);
  void EndEdit(bool keep);

  IRaporBook& book_;
  QTabBar* tabs_;
  QPointer<QLineEdit> editor_;
  QPoint edited_cell_;
  QPoint far_corner_{1, 1};
  int shown_sheet_ = 1;
  int dragged_column_ = 0;
};
