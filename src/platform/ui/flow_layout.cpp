/*
 * Places items in lines, starting a new one when the next item would pass the right edge. Arrange
 * serves both heightForWidth, which measures, and setGeometry, which places, so the height asked
 * for and the height used come from the same arithmetic. Empty items, such as hidden widgets, take
 * no room. The layout owns its items until takeAt hands one over.
 */
#include "platform/ui/flow_layout.h"

#include <QWidget>
#include <vector>

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent) {
  setContentsMargins({});
  setSpacing(spacing);
}

// The list is emptied first, so a call that reaches the layout during the deletion finds no dead
// items.
FlowLayout::~FlowLayout() { qDeleteAll(std::exchange(items_, {})); }

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

int FlowLayout::count() const { return int(items_.size()); }

QLayoutItem* FlowLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_)
    if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
  const QMargins margins = contentsMargins();
  return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// All on one line, as the tool bar would like to stand.
QSize FlowLayout::sizeHint() const {
  int width = 0, height = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    width += (width > 0 ? spacing() : 0) + item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins margins = contentsMargins();
  return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

// A line's items take its height where they can grow, as a dividing line does; buttons keep theirs.
int FlowLayout::Arrange(const QRect& rect, bool place) const {
  const QRect room = rect.marginsRemoved(contentsMargins());
  const bool mirrored = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
  std::vector<std::pair<QLayoutItem*, QPoint>> line;
  int x = room.x(), y = room.y(), line_height = 0;
  // A line is placed once it is complete, because its height is known only then.
  const auto end_line = [&] {
    for (const auto& [item, corner] : line) {
      QSize size = item->sizeHint().expandedTo({0, 0});
      if (item->expandingDirections() & Qt::Vertical ||
          !(item->widget() && item->widget()->sizePolicy().verticalPolicy() == QSizePolicy::Fixed))
        size.setHeight(std::max(size.height(), line_height));
      QRect where(corner, size);
      // Mirrors within the room: with x from 0 to 99, an item at 0 to 29 moves to 70 to 99.
      if (mirrored) where.moveLeft(room.left() + room.right() - where.right());
      if (place) item->setGeometry(where);
    }
    line.clear();
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize size = item->sizeHint().expandedTo({0, 0});
    // right() is the last pixel inside, hence the 1: in a room 100 wide, an item at 60 fits with
    // width 40 and wraps with 41. The first item of a line stays there however wide it is.
    if (x > room.x() && x + size.width() > room.right() + 1) {
      end_line();
      x = room.x();
      y += line_height + spacing();
      line_height = 0;
    }
    line.emplace_back(item, QPoint(x, y));
    x += size.width() + spacing();
    line_height = std::max(line_height, size.height());
  }
  end_line();
  return y + line_height - rect.y() + contentsMargins().bottom();
}
