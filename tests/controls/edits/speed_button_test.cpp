#include <gmock/gmock.h>

#include <QPainter>
#include <QScreen>
#include <QTest>

#include "controls/edits/buttons.h"
#include "tests/support/screen_driver.h"

namespace {

// Flat buttons on a coloured window, which shows through around their pictures and texts.
class Window : public QWidget {
 public:
  Window() {
    setGeometry(300, 300, 200, 40);
    with_icon.setParent(this);
    with_icon.setGeometry(10, 10, 20, 20);
    with_text.setParent(this);
    with_text.setText("...");
    with_text.setGeometry(40, 10, 24, 20);
    show();
    activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(this));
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

  TKavSpeedButton with_icon{nullptr, kbtnOk};
  TKavSpeedButton with_text;
  QColor colour{250, 240, 200};
};

// A button repainted as it looked is copied from its picture; another look, or another window beneath it, is
// drawn again.
TEST(SpeedButton, AButtonCopiedFromItsPictureShowsWhatTheStyleDraws) {
  Window window;
  ASSERT_TRUE(window.ShowsTheButtonsAsTheyAre());
  for (int round = 0; round < 2; ++round) {
    for (TKavSpeedButton* button : {&window.with_icon, &window.with_text}) {
      button->repaint();
      EXPECT_TRUE(window.ShowsTheButtonsAsTheyAre()) << round;
      button->setEnabled(false);
      EXPECT_TRUE(window.ShowsTheButtonsAsTheyAre()) << round;
      button->setEnabled(true);
      EXPECT_TRUE(window.ShowsTheButtonsAsTheyAre()) << round;
    }
  }
  window.colour = QColor(40, 120, 200);
  window.update();
  EXPECT_TRUE(window.ShowsTheButtonsAsTheyAre());
  window.with_text.setText("…");
  EXPECT_TRUE(window.ShowsTheButtonsAsTheyAre());
}

}  // namespace
