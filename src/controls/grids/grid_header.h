#pragma once

#include <QCache>
#include <QHeaderView>
#include <QPixmap>

class QLineEdit;
class TGrid;

// The titles of a grid, with their sort and filter signs and, below them, the filter row.
class GridHeader : public QHeaderView {
 public:
  GridHeader(TGrid& grid, QWidget* parent);

  bool FilterRowShown() const { return filter_row_; }
  void ShowFilterRow(bool shown);
  void FocusFilter(int column);
  // Brings the filter row in line with the columns and their filters.
  void Refresh();
  // Sets a width without taking it for the user's choice.
  void SetWidth(int column, int width);
  QPoint PointBelow(int column) const;

  QSize sizeHint() const override;

  // The room that a title needs beside its text.
  static constexpr int kSignWidth = 14;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int column) const override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The titles show nothing of the selection or of the current cell, so a change of either repaints none
  // of them.
  void currentChanged(const QModelIndex&, const QModelIndex&) override {}
  void selectionChanged(const QItemSelection&, const QItemSelection&) override {}

 private:
  int TitleHeight() const;
  bool CanFilter(int column) const;
  QRect FunnelOf(int column) const;
  QString SectionKey(const QSize& size, int column) const;
  void DrawSection(QPainter& painter, const QRect& rect, int column) const;
  void AddFilterEdit();
  void PlaceFilterEdits();

  TGrid& grid_;
  std::vector<QLineEdit*> filter_edits_;
  bool filter_row_ = false;
  bool setting_width_ = false;
  int hovered_ = -1;
  int pressed_ = -1;
  // The sections as they were last painted, under a key of all that they show: a grid read again, which
  // lays out its titles anew, copies them.
  mutable QCache<QString, QPixmap> pictures_;
  QString style_;  // the font and colours that they were painted in
};
