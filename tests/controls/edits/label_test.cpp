#include <gmock/gmock.h>

#include "controls/edits/label.h"
#include "tests/support/coloured_window.h"

namespace {

// Captions on a coloured window, which shows through between the letters.
class Window : public ColouredWindow {
 public:
  Window() : ColouredWindow({300, 300, 240, 70}, {250, 240, 200}) {
    left.setParent(this);
    left.setGeometry(10, 10, 100, 20);
    right.setParent(this);
    right.setGeometry(10, 40, 200, 20);
    right.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ShowActive();
  }

  TKavLabel left{"Tarih"};
  TKavLabel right{"Miktar İşlem Öğesi"};
};

// The caption of the focused control changes its colour, and takes its own again afterwards.
TEST(Label, ACaptionCopiedFromItsPictureShowsWhatTheLabelDraws) {
  Window window;
  ASSERT_TRUE(window.ShowsWhatAWholePaintShows());
  for (int round = 0; round < 2; ++round) {
    for (TKavLabel* label : {&window.left, &window.right}) {
      QPalette coloured = label->palette();
      coloured.setColor(QPalette::WindowText, QColor(0, 0, 230));
      label->setPalette(coloured);
      EXPECT_TRUE(window.ShowsWhatAWholePaintShows()) << round;
      label->setPalette(QPalette());
      EXPECT_TRUE(window.ShowsWhatAWholePaintShows()) << round;
    }
  }
  window.left.setEnabled(false);
  EXPECT_TRUE(window.ShowsWhatAWholePaintShows());
}

}  // namespace
