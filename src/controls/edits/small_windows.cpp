/*
 * Builds the splash window's content once, in its constructor, and answers keys and mouse from
 * then on; the shape keeps no state and just paints its frame.
 */
#include "controls/edits/small_windows.h"

#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QWindow>

#include "core/baselib/messages.h"
#include "platform/ui/node.h"

namespace {

constexpr QSize kSplashSize(128, 128);
constexpr int kLoading = -97948;

}  // namespace

TFormSplash::TFormSplash() {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  setFont(QFont("Tahoma"));
  SetCaption(GetMessageText(kLoading));
  resize(kSplashSize);
  auto* label = new QLabel(Caption());
  label->setAlignment(Qt::AlignCenter);
  SetContent(Use(label).Stretch());
}

// A control smaller than the window gives a negative offset, which still centres it: over a
// control 100 wide, a window 128 wide starts at -14.
void TFormSplash::SetLocation(const QWidget& control) {
  move(control.mapToGlobal(QPoint((control.width() - width()) / 2, (control.height() - height()) / 2)));
}

bool TFormSplash::KeyDown(const QKeyEvent&) { return Close(); }

void TFormSplash::mousePressEvent(QMouseEvent*) {
  if (windowHandle()) windowHandle()->startSystemMove();
}

TKFDShape::TKFDShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void TKFDShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
  // The pen is 2 wide and straddles the line, so the rectangle lies one pixel inside the widget to
  // keep the dashes from being cut.
  painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void SetStatusBarText(QStatusBar& bar, const QString& text) { bar.showMessage(text); }
