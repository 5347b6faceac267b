#pragma once

#include <QTableView>

#include "controls/edits/control_values.h"
#include "controls/grids/row_pictures.h"

class GridHeader;
class TGrid;

// The table inside a TGrid: it shows the grid's rows and turns keys and clicks into the grid's operations.
class GridTable : public QTableView, public ILookUpSetValue {
 public:
  explicit GridTable(TGrid& grid);

  GridHeader& Header() const { return *header_; }
  // Runs what changes the rows or columns; the current cell and the selection are gone afterwards.
  void Reset(const std::function<void()>& change);
  // The grid's rows from `first` on: `removed` rows were replaced by `inserted` ones, the rest is as it was.
  void ChangeRows(int first, int removed, int inserted);
  void doItemsLayout() override;
  void SetCurrent(int row, int column, bool select);
  using QTableView::edit;
  bool IsRowSelected(int row) const;
  const QItemSelection& Selection() const { return selection_; }
  bool IsEditing() const { return state() == EditingState; }
  // Stores the editor's value; a refused one stops whatever wanted to leave the editor.
  void CommitOnExit(QWidget& editor);
  void PlaceDetails();
  void SetLinesPerRow(int lines);
  int LinesPerRow() const { return lines_; }
  // Makes the indicator at the left wide enough for this text.
  void SetIndicatorSample(const QString& text);

  // The table holds the grid's focus, so a lookup's choice arrives here.
  void SetLookUpValue(const QString& value) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

 private:
  class Model;
  class Indicator;

  void ReplaceScrollBars();
  void LayOutOnlyForNeededBar(QScrollBar& bar);
  void FillBackground(const QRegion& region);
  // Whether the table fills the viewport's background itself, where its rows leave it bare.
  void KeepOwnBackground();
  // Whether the indicator shows the same at every place but the current row's, so that moving its rows by
  // whole rows changes nothing else.
  bool IndicatorRepeats() const;
  // The part of the viewport whose pixels a scroll of the rows by `moved` pixels must move.
  QRect PixelsToMove(int moved) const;
  // Runs what lays the bars out, repainting them only where they moved or appeared.
  void LayOutBars(const std::function<void()>& layout);
  bool UseKey(QKeyEvent& key);
  bool UseCellKey(QKeyEvent& key, int record, int column);
  // Ticks a check box or presses a button; false for another cell.
  bool Press(int record, int column);
  void Click(const QModelIndex& index, QPoint at);

  TGrid& grid_;
  Model* model_;
  GridHeader* header_;
  QItemSelection selection_;
  int lines_ = 1;
  std::vector<int> detail_rows_;
  // What the table asked its viewport to paint again since it last painted or scrolled it; the viewport
  // paints at least this much.
  QRegion asked_;
  RowPictures pictures_;
  bool committing_ = false;
  bool quiet_layout_ = false;
  bool value_refused_ = false;
};
