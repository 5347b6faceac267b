#pragma once

#include <QLayout>

// Lays its widgets out in a line from the leading edge and carries on in a line below what does not fit, as a
// tool bar must where its captions are long or the window is narrow.
class FlowLayout : public QLayout {
 public:
  FlowLayout(QWidget* parent, int spacing);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items in the rectangle, or only measures; gives the height used.
  int Arrange(const QRect& rect, bool place) const;

  QList<QLayoutItem*> items_;
};
