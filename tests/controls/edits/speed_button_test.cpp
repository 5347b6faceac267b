#include <gmock/gmock.h>

#include "controls/edits/buttons.h"
#include "tests/support/coloured_window.h"

namespace {

// Flat buttons on a coloured window, which shows through around their pictures and texts.
class Window : public ColouredWindow {
 public:
  Window() : ColouredWindow({300, 300, 200, 40}, {250, 240, 200}) {
    with_icon.setParent(this);
    with_icon.setGeometry(10, 10, 20, 20);
    with_text.setParent(this);
    with_text.setText("...");
    with_text.setGeometry(40, 10, 24, 20);
    ShowActive();
  }

  TKavSpeedButton with_icon{nullptr, kbtnOk};
  TKavSpeedButton with_text;
};

// A button repainted as it looked is copied from its picture; another look, or another window beneath it, is
// drawn again.
TEST(SpeedButton, AButtonCopiedFromItsPictureShowsWhatTheStyleDraws) {
  Window window;
  ASSERT_TRUE(window.ShowsWhatAWholePaintShows());
  for (int round = 0; round < 2; ++round) {
    for (TKavSpeedButton* button : {&window.with_icon, &window.with_text}) {
      button->repaint();
      EXPECT_TRUE(window.ShowsWhatAWholePaintShows()) << round;
      button->setEnabled(false);
      EXPECT_TRUE(window.ShowsWhatAWholePaintShows()) << round;
      button->setEnabled(true);
      EXPECT_TRUE(window.ShowsWhatAWholePaintShows()) << round;
    }
  }
  window.colour = QColor(40, 120, 200);
  window.update();
  EXPECT_TRUE(window.ShowsWhatAWholePaintShows());
  window.with_text.setText("…");
  EXPECT_TRUE(window.ShowsWhatAWholePaintShows());
}

}  // namespace
