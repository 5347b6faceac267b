/*
 * Keeps one tooltip-like label that is built on first use and reused for later hints.
 */
#include "reporting/viewer/hint_window.h"

#include <QCursor>
#include <QPointer>

namespace {

// A QPointer clears itself when the window is deleted, so Instance can build a new one.
QPointer<TKavrelHintWindow> instance;

}  // namespace

TKavrelHintWindow::TKavrelHintWindow() : QLabel(nullptr, Qt::ToolTip | Qt::WindowTransparentForInput) {
  setTextFormat(Qt::PlainText);
  setStyleSheet("color: red; background: #ffffe1; border: 1px solid gray");
  setWindowOpacity(220.0 / 255);
}

TKavrelHintWindow& TKavrelHintWindow::Instance() {
  if (!instance) instance = new TKavrelHintWindow;
  return *instance;
}

void TKavrelHintWindow::FreeAndNil() { delete instance; }

void TKavrelHintWindow::ShowHintWindow(const QString& message, int width, int height) {
  constexpr QPoint kOffset(-70, 10);
  setText(message);
  // A width of 200 and a height of 50 give 270 by 40, ending 200 right of and 50 below the
  // pointer.
  setGeometry(
      {QCursor::pos() + kOffset, QSize(width - kOffset.x(), height - kOffset.y()).expandedTo(sizeHint())});
  show();
}
