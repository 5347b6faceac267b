#include <gmock/gmock.h>

#include <QButtonGroup>

#include "platform/ui/radio_button.h"
#include "tests/support/coloured_window.h"

namespace {

// Two buttons of a group on a coloured window, which shows through their antialiased circles.
class Window : public ColouredWindow {
 public:
  Window() : ColouredWindow({300, 300, 200, 40}, {40, 120, 200}) {
    for (RadioButton* button : {&first, &second}) {
      button->setParent(this);
      group.addButton(button);
    }
    first.setGeometry(4, 10, 80, 20);
    second.setGeometry(90, 10, 80, 20);
    first.setChecked(true);
    ShowActive();
  }

  QButtonGroup group;
  RadioButton first{"Giriş"};
  RadioButton second{"Çıkış"};
};

TEST(RadioButton, AChoiceThatComesAndGoesShowsWhatAWholePaintShows) {
  Window window;
  ASSERT_TRUE(window.ShowsWhatAWholePaintShows());
  for (int round = 0; round < 2; ++round) {
    window.second.setChecked(true);
    EXPECT_TRUE(window.ShowsWhatAWholePaintShows());
    window.first.setChecked(true);
    EXPECT_TRUE(window.ShowsWhatAWholePaintShows());
  }
  window.second.setEnabled(false);
  EXPECT_TRUE(window.ShowsWhatAWholePaintShows());

  // The same look over what the window now shows otherwise beneath it is drawn again.
  window.colour = QColor(200, 60, 30);
  window.update();
  EXPECT_TRUE(window.ShowsWhatAWholePaintShows());
  window.second.setEnabled(true);
  window.second.setChecked(true);
  EXPECT_TRUE(window.ShowsWhatAWholePaintShows());
}

}  // namespace
