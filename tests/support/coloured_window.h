#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "tests/support/screen_driver.h"

// A window of one colour, which shows through around what its controls paint, for the tests of controls that
// copy their looks from pictures: the screen must show the window as a paint of the whole window shows it.
class ColouredWindow : public QWidget {
 public:
  ColouredWindow(const QRect& geometry, QColor colour) : colour(colour) { setGeometry(geometry); }

  // Shown once the controls are on it, and made active, as a control's look may depend on that.
  void ShowActive() {
    show();
    activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    SettleEvents();
  }

  bool ShowsWhatAWholePaintShows() {
    SettleEvents();
    const QImage shown = screen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown == whole;
  }

  QColor colour;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};
