#pragma once

#include <QObject>

class QLabel;
class QLineEdit;
class GridTable;
class TGrid;

// What lies around a grid's table: the group box and the find bar above it, the footer and the description
// of the filter below it, and the search edit over its first row. Each appears only when it is needed.
class GridBars : public QObject {
 public:
  GridBars(TGrid& grid, GridTable& table);

  // Brings them in line with the grid's arrangement.
  void Refresh();
  void RefreshFooter();
  void RepaintFooter();

  void ShowGroupBox(bool shown);
  bool GroupBoxShown() const;
  bool GroupBoxHolds(const QPoint& global) const;

  void OpenFind();
  void OpenSearch(int column, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillGroupBox();
  void CloseSearch(bool search);
  bool UseFindKey(const QKeyEvent& key);

  TGrid& grid_;
  GridTable& table_;
  QWidget* group_box_;
  QLineEdit* find_;
  QWidget* footer_;
  QWidget* filter_bar_;
  QLabel* filter_text_;
  QLineEdit* search_;
  int search_column_ = -1;
};
