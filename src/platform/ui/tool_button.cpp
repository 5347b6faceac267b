#include "platform/ui/tool_button.h"

#include <QPaintEvent>

ToolButton::ToolButton(QWidget* parent) : QToolButton(parent) {}

// The base class repaints at every change of the enabled state. Here the change is looked at once the
// events that are waiting have been handled; Qt paints after those.
void ToolButton::changeEvent(QEvent* event) {
  if (event->type() != QEvent::EnabledChange || !shown_ || testAttribute(Qt::WA_UpdatesDisabled))
    return QToolButton::changeEvent(event);
  setAttribute(Qt::WA_UpdatesDisabled, true);
  QToolButton::changeEvent(event);
  setAttribute(Qt::WA_UpdatesDisabled, false);
  if (std::exchange(check_posted_, true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        check_posted_ = false;
        if (shown_ != Now()) update();
      },
      Qt::QueuedConnection);
}

void ToolButton::paintEvent(QPaintEvent* event) {
  if ((QRegion(rect()) - event->region()).isEmpty())
    shown_ = Now();
  else
    shown_.reset();
  QToolButton::paintEvent(event);
}
