#include <gmock/gmock.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/scroll_bar.h"
#include "tests/support/screen_driver.h"

namespace {

struct Setting {
  int maximum;
  int page;
  int value;
};

void Apply(QScrollBar& bar, const Setting& setting) {
  bar.setRange(0, setting.maximum);
  bar.setPageStep(setting.page);
  bar.setValue(setting.value);
}

QImage Picture(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A list's bar beside a window's other content, with the region of each of its paints.
class Window : public QWidget {
 public:
  explicit Window(int height) {
    resize(200, height);
    bar.setParent(this);
    bar.setGeometry(184, 0, 16, height);
    bar.installEventFilter(this);
    show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    SettleEvents();
  }

  // What the window shows, against the bar painted whole.
  std::pair<QImage, QImage> Screens() {
    SettleEvents();
    lines = 0;
    for (const QRect& part : std::exchange(painted, {})) lines += part.height() * part.width() / bar.width();
    const QImage window = screen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = Picture(bar);
    painted = {};
    return {window.copy(bar.geometry()), whole};
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent*) override {
    if (beneath.isValid()) QPainter(this).fillRect(rect(), beneath);
  }

  ScrollBar bar{Qt::Vertical};
  QRegion painted;
  // What the window paints beneath the bar, if anything.
  QColor beneath;
  // How many of the bar's lines were painted before the screens were taken.
  int lines = 0;
};

TEST(ScrollBar, PaintsWhatQtsOwnBarPaints) {
  // The slider's edges fall on every line once, the places where the bar is drawn in pieces included.
  ScrollBar moved(Qt::Vertical);
  QScrollBar plain(Qt::Vertical);
  for (QScrollBar* bar : {static_cast<QScrollBar*>(&moved), &plain}) bar->resize(16, 500);
  for (int value = 0; value <= 75; ++value) {
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&moved), &plain}) Apply(*bar, {75, 26, value});
    EXPECT_TRUE(Picture(moved) == Picture(plain)) << value;
  }

  for (const auto& [setting, height, orientation] : {std::tuple{Setting{75, 26, 0}, 500, Qt::Vertical},
                                                     {Setting{75, 26, 40}, 500, Qt::Vertical},
                                                     {Setting{75, 26, 75}, 500, Qt::Vertical},
                                                     {Setting{0, 26, 0}, 500, Qt::Vertical},
                                                     {Setting{1000, 10, 500}, 97, Qt::Vertical},
                                                     {Setting{75, 26, 30}, 60, Qt::Vertical},
                                                     {Setting{75, 26, 30}, 16, Qt::Horizontal}}) {
    ScrollBar ours(orientation);
    QScrollBar qts(orientation);
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&ours), &qts}) {
      bar->resize(orientation == Qt::Vertical ? QSize(16, height) : QSize(500, height));
      Apply(*bar, setting);
    }
    EXPECT_TRUE(Picture(ours) == Picture(qts)) << height << " " << setting.value;
  }
}

// After each change the window shows what a paint of the whole bar shows, and a change that moves the
// slider paints little more than its old and new places.
TEST(ScrollBar, AChangeRepaintsWhatItAltersOnTheScreen) {
  Window window(500);
  Apply(window.bar, {75, 26, 75});
  window.Screens();
  struct Step {
    const char* name;
    Setting setting;
    int most_lines;
  };
  for (const Step& step : {Step{"a row more", {76, 26, 76}, 150}, Step{"another row more", {78, 26, 78}, 24},
                           Step{"to the top", {78, 26, 0}, 300}, Step{"a long list", {10000, 26, 0}, 150},
                           Step{"a row more of a long list", {10001, 26, 0}, 0},
                           Step{"a longer page", {70, 32, 2}, 300}, Step{"no range", {0, 32, 0}, 500}}) {
    Apply(window.bar, step.setting);
    const auto [shown, whole] = window.Screens();
    EXPECT_TRUE(shown == whole) << step.name;
    if (shown != whole) shown.save(QString("build/screenshots/scroll-bar-%1.png").arg(step.name));
    EXPECT_LE(window.lines, step.most_lines) << step.name;
  }
}

// Draws no groove, so that the window shows through the bar between its arrows and its slider.
class HollowStyle : public QProxyStyle {
 public:
  HollowStyle() : QProxyStyle("Fusion") {}

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
      return QProxyStyle::drawComplexControl(control, option, painter, widget);
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
  }
};

// A bar that the style draws opaque throughout is painted on its own, and Qt paints nothing beneath it; one
// that lets the window show through is painted over the window. Either way the window shows what a paint of
// it whole shows, as the slider moves and as what lies beneath the bar changes.
TEST(ScrollBar, ABarPaintedOpaqueIsPaintedOnItsOwn) {
  HollowStyle hollow;
  for (const bool opaque : {true, false}) {
    Window window(500);
    if (!opaque) window.bar.setStyle(&hollow);
    Apply(window.bar, {75, 26, 75});
    window.Screens();
    // The slider moves, then only what lies beneath the bar changes.
    for (const auto& [beneath, rows] :
         {std::pair{QColor(Qt::red), 76}, {QColor(Qt::blue), 81}, {QColor(Qt::green), 81}}) {
      window.beneath = beneath;
      window.update();
      Apply(window.bar, {rows, 26, rows});
      const QImage shown = window.Screens().first;
      EXPECT_EQ(window.bar.testAttribute(Qt::WA_OpaquePaintEvent), opaque);
      const QImage whole =
          window.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(window.bar.geometry());
      EXPECT_TRUE(shown == whole) << opaque << " " << qPrintable(beneath.name());
      if (shown != whole) shown.save(QString("build/screenshots/scroll-bar-opaque-%1.png").arg(opaque));
    }
  }
}

// Counts how often the bar is drawn, and may mark the middle of the slider as a grip.
class CountingStyle : public QProxyStyle {
 public:
  explicit CountingStyle(bool grip) : QProxyStyle("Fusion"), grip_(grip) {}

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ScrollBar) return;
    ++draws;
    const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget);
    if (grip_ && (option->subControls & SC_ScrollBarSlider) && !slider.isEmpty())
      painter->fillRect(slider.left() + 4, slider.center().y(), slider.width() - 8, 1, Qt::darkGray);
  }

  mutable int draws = 0;

 private:
  bool grip_;
};

// A list that grows at its end while the bar shows its end: the slider shortens a line now and then and
// keeps to the bottom. Its ends and middle are copied from the picture once it has shown the style's own;
// a style that draws the middle otherwise is drawn every time.
TEST(ScrollBar, AGrowingListsSliderIsCopiedWhereTheStyleDrawsItsMiddleAlike) {
  for (const bool grip : {false, true}) {
    CountingStyle style(grip);
    ScrollBar ours(Qt::Vertical);
    QScrollBar qts(Qt::Vertical);
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&ours), &qts}) {
      bar->setStyle(&style);
      bar->resize(16, 440);
    }
    int draws_late = 0;
    for (int rows = 80; rows < 110; ++rows) {
      for (QScrollBar* bar : {static_cast<QScrollBar*>(&ours), &qts}) Apply(*bar, {rows - 20, 20, rows - 20});
      const QImage plain = Picture(qts);
      const int before = style.draws;
      EXPECT_TRUE(Picture(ours) == plain) << grip << " " << rows;
      if (rows >= 90) draws_late += style.draws - before;
    }
    if (grip)
      EXPECT_GT(draws_late, 0);
    else
      EXPECT_EQ(draws_late, 0);
  }
}

}  // namespace
