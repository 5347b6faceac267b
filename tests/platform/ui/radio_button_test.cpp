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

// The focus colour shows as the same colour in the button's palette shows, which stays as it was.
TEST(RadioButton, AButtonInTheFocusColourShowsWhatItsPaletteInThatColourShows) {
  Window window;
  const QColor colour(250, 250, 0);
  const QPalette palette = window.second.palette();
  const QImage plain = window.second.grab().toImage();
  RadioButton painted("Çıkış", &window);
  painted.setGeometry(window.second.geometry());
  QPalette coloured = palette;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    coloured.setColor(group, QPalette::WindowText, colour);
  painted.setPalette(coloured);

  window.second.ShowFocusColour(colour);
  EXPECT_TRUE(window.ShowsWhatAWholePaintShows());
  EXPECT_EQ(window.second.grab().toImage(), painted.grab().toImage());
  EXPECT_NE(window.second.grab().toImage(), plain);

  window.second.ShowFocusColour({});
  EXPECT_TRUE(window.ShowsWhatAWholePaintShows());
  EXPECT_EQ(window.second.grab().toImage(), plain);
  EXPECT_EQ(window.second.palette(), palette);
}

}  // namespace
