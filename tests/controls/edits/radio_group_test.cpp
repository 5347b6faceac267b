#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QGridLayout>

#include "controls/edits/radio_group.h"
#include "tests/support/coloured_window.h"

namespace {

// A group of radio buttons in a grid beside a taller control, whose cell's whole height is painted again with
// the buttons as the choice changes, and a group on its own.
TEST(RadioGroup, AChoiceInAGridRowShowsWhatAWholePaintShows) {
  ColouredWindow window({300, 300, 320, 90}, {250, 240, 200});
  auto* grid = new QGridLayout(&window);
  TRadioGroup in_row;
  in_row.SetItems({"Giriş", "Çıkış", "Sayım"});
  QWidget tall;
  tall.setFixedSize(60, 40);
  grid->addWidget(&in_row, 0, 0, Qt::AlignVCenter);
  grid->addWidget(&tall, 0, 1);
  QWidget holder;
  holder.setFixedSize(200, 24);
  TRadioGroup alone(&holder);
  alone.SetItems({"Evet", "Hayır"});
  alone.setGeometry(10, 0, 150, 24);
  grid->addWidget(&holder, 1, 0);
  window.ShowActive();
  ASSERT_LT(in_row.height(), tall.height());
  for (const int index : {0, 2, -1, 1, 1, 0}) {
    in_row.SetItemIndex(index);
    alone.SetItemIndex(index % 2);
    EXPECT_TRUE(window.ShowsWhatAWholePaintShows()) << index;
    EXPECT_EQ(in_row.ItemIndex(), index);
    for (int button = 0; button < 3; ++button)
      EXPECT_EQ(in_row.ButtonAt(button)->isChecked(), button == index);
  }
}

}  // namespace
