#include <gmock/gmock.h>

#include <QButtonGroup>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "platform/ui/radio_button.h"
#include "tests/support/screen_driver.h"

namespace {

// Two buttons of a group on a coloured window, which shows through their antialiased circles.
class Window : public QWidget {
 public:
  Window() {
    setGeometry(300, 300, 200, 40);
    for (RadioButton* button : {&first, &second}) {
      button->setParent(this);
      group.addButton(button);
    }
    first.setGeometry(4, 10, 80, 20);
    second.setGeometry(90, 10, 80, 20);
    first.setChecked(true);
    show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    SettleEvents();
  }

  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }

  // Whether the window shows the buttons as a paint of the whole window shows them.
  bool ShowsTheButtonsAsTheyAre() {
    SettleEvents();
    const QImage shown = screen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown == whole;
  }

  QButtonGroup group;
  RadioButton first{"Giriş"};
  RadioButton second{"Çıkış"};
  QColor colour{40, 120, 200};
};

TEST(RadioButton, AChoiceThatComesAndGoesShowsWhatAWholePaintShows) {
  Window window;
  ASSERT_TRUE(window.ShowsTheButtonsAsTheyAre());
  for (int round = 0; round < 2; ++round) {
    window.second.setChecked(true);
    EXPECT_TRUE(window.ShowsTheButtonsAsTheyAre());
    window.first.setChecked(true);
    EXPECT_TRUE(window.ShowsTheButtonsAsTheyAre());
  }
  window.second.setEnabled(false);
  EXPECT_TRUE(window.ShowsTheButtonsAsTheyAre());

  // The same look over what the window now shows otherwise beneath it is drawn again.
  window.colour = QColor(200, 60, 30);
  window.update();
  EXPECT_TRUE(window.ShowsTheButtonsAsTheyAre());
  window.second.setEnabled(true);
  window.second.setChecked(true);
  EXPECT_TRUE(window.ShowsTheButtonsAsTheyAre());
}

}  // namespace
