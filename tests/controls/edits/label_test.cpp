#include <gmock/gmock.h>

#include <QPainter>
#include <QScreen>
#include <QTest>

#include "controls/edits/label.h"
#include "tests/support/screen_driver.h"

namespace {

// Captions on a coloured window, which shows through between the letters.
class Window : public QWidget {
 public:
  Window() {
    setGeometry(300, 300, 240, 70);
    left.setParent(this);
    left.setGeometry(10, 10, 100, 20);
    right.setParent(this);
    right.setGeometry(10, 40, 200, 20);
    right.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    show();
    activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    SettleEvents();
  }

  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(250, 240, 200)); }

  // Whether the window shows what a paint of the whole window, as the base class draws its labels, shows.
  bool ShowsTheLabelsAsTheyAre() {
    SettleEvents();
    const QImage shown = screen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown == whole;
  }

  TKavLabel left{"Tarih"};
  TKavLabel right{"Miktar İşlem Öğesi"};
};

// The caption of the focused control changes its colour, and takes its own again afterwards.
TEST(Label, ACaptionCopiedFromItsPictureShowsWhatTheLabelDraws) {
  Window window;
  ASSERT_TRUE(window.ShowsTheLabelsAsTheyAre());
  for (int round = 0; round < 2; ++round) {
    for (TKavLabel* label : {&window.left, &window.right}) {
      QPalette coloured = label->palette();
      coloured.setColor(QPalette::WindowText, QColor(0, 0, 230));
      label->setPalette(coloured);
      EXPECT_TRUE(window.ShowsTheLabelsAsTheyAre()) << round;
      label->setPalette(QPalette());
      EXPECT_TRUE(window.ShowsTheLabelsAsTheyAre()) << round;
    }
  }
  window.left.setEnabled(false);
  EXPECT_TRUE(window.ShowsTheLabelsAsTheyAre());
}

}  // namespace
