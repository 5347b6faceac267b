#include "controls/edits/list_box.h"

#include <gmock/gmock.h>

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

}  // namespace
