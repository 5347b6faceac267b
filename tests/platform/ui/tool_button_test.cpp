/*
 * Checks that a tool button repaints only when its look has really changed, and that the screen
 * then agrees with a fresh paint. An event filter counts the button's paint events, while a screen
 * grab is compared with a grab of the button itself. Events must be settled before a result is
 * read, since Qt delivers repaints later than the calls that ask for them.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include "platform/ui/tool_button.h"
#include "tests/support/screen_driver.h"

namespace {

// A button in a window, with the number of its paints.
class Window : public QWidget {
 public:
  Window() {
    // Away from the mouse, which would show the button raised.
    setGeometry(300, 300, 100, 40);
    button.setParent(this);
    button.setGeometry(4, 4, 30, 29);
    button.setText("F5");
    button.setFocusPolicy(Qt::NoFocus);
    button.installEventFilter(this);
    show();
    activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    SettleEvents();
    // Showing and activating the window paint the button too, so counting starts only after those
    // events are settled.
    paints = 0;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The comparison adds 1 for a paint and 0 otherwise; the base's result lets the event go on to
    // the button.
    paints += event->type() == QEvent::Paint;
    return QWidget::eventFilter(watched, event);
  }

  // Whether the window shows the button as a paint of the whole button shows it.
  bool ShowsTheButtonAsItIs() {
    SettleEvents();
    const QImage shown = screen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown.copy(button.geometry()) == whole;
  }

  // As a member it is destroyed before the QWidget base, so it has left the child list when the
  // base deletes its children.
  ToolButton button;
  int paints = 0;
};

TEST(ToolButton, SwitchedOffAndOnInOneGoItKeepsWhatItShows) {
  Window window;
  window.button.setEnabled(false);
  EXPECT_FALSE(window.button.isEnabled());
  window.button.setEnabled(true);
  SettleEvents();
  EXPECT_EQ(window.paints, 0);

  // Three switches leave the button disabled, so unlike the pair above they must end in a new
  // look.
  window.button.setEnabled(false);
  window.button.setEnabled(true);
  window.button.setEnabled(false);
  EXPECT_TRUE(window.ShowsTheButtonAsItIs());
  EXPECT_GT(window.paints, 0);

  window.paints = 0;
  window.button.setEnabled(true);
  EXPECT_TRUE(window.ShowsTheButtonAsItIs());
  EXPECT_GT(window.paints, 0);
}

TEST(ToolButton, APressedButtonSwitchedOffAndOnIsReleased) {
  Window window;
  window.button.setDown(true);
  EXPECT_TRUE(window.ShowsTheButtonAsItIs());
  window.button.setEnabled(false);
  window.button.setEnabled(true);
  EXPECT_FALSE(window.button.isDown());
  EXPECT_TRUE(window.ShowsTheButtonAsItIs());
}

}  // namespace
