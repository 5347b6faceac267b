#include "controls/edits/list_box.h"

#include <gmock/gmock.h>

#include <QPainter>

#include "tests/controls/edits/edit_test_form.h"

namespace {

// Where each item of a list of twelve stands: its column and its row.
std::vector<std::pair<int, int>> Places(int columns) {
  std::vector<Choice> items;
  for (int item = 1; item <= 12; ++item) items.emplace_back(QString("Saha %1").arg(item));
  EditTestForm form;
  auto screen = form.With(CheckList("X", items).Columns(columns));
  auto& list = screen.Get<TDBCheckListBox>("X");
  SettleEvents();
  std::vector<std::pair<int, int>> places;
  const QRect first = list.visualItemRect(list.item(0));
  for (int item = 0; item < list.count(); ++item) {
    const QRect place = list.visualItemRect(list.item(item));
    EXPECT_TRUE(list.viewport()->rect().contains(place)) << "item " << item << " is out of sight";
    places.emplace_back(place.left() > first.left() ? 1 : 0, (place.top() - first.top()) / first.height());
  }
  return places;
}

TEST(ListBox, ItsItemsRunDownTheColumnsAndAllOfThemShow) {
  const auto two = Places(2);
  for (int item = 0; item < 12; ++item)
    EXPECT_EQ(two[item], std::pair(item / 6, item % 6)) << "item " << item;
}

// The rows of the picture that hold ink, text dark on a light ground.
int InkRows(const QImage& picture) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  int rows = 0;
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* line = grey.constScanLine(y);
    rows += std::any_of(line, line + grey.width(), [](uchar level) { return level < 200; });
  }
  return rows;
}

// The dots of Ü and İ, and the cedilla of Ç, show whole in an item as they do in the font.
TEST(ListBox, AnItemShowsTheMarksOfItsLettersWhole) {
  const QString text = "Üretici İÇ";
  EditTestForm form;
  auto screen = form.With(ListBox("X", {Choice(text)}));
  auto& list = screen.Get<TListBox>("X");
  form.show();
  screen.Focus("Next");
  list.setCurrentRow(-1);
  SettleEvents();

  const QFontMetrics metrics(list.font());
  QImage free(metrics.horizontalAdvance(text) + 8, metrics.height() * 3, QImage::Format_RGB32);
  free.fill(Qt::white);
  {
    QPainter painter(&free);
    painter.setFont(list.font());
    painter.setPen(Qt::black);
    painter.drawText(4, metrics.height() + metrics.ascent(), text);
  }
  const QRect item = list.visualItemRect(list.item(0));
  const QImage shown = list.viewport()->grab(item).toImage();
  EXPECT_EQ(InkRows(shown), InkRows(free)) << "item " << item.height() << " px, line " << metrics.height();
  EXPECT_GE(item.height(), metrics.height());
}

}  // namespace
