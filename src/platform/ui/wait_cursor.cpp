/*
 * Pushes Qt's wait cursor onto the override stack and pops it on destruction, only if it was
 * pushed.
 */
#include "platform/ui/wait_cursor.h"

#include <QApplication>

#include "platform/ui/messages.h"

WaitCursor::WaitCursor(bool shown)
    : shown_(shown && IsUiThread() && dynamic_cast<QGuiApplication*>(QCoreApplication::instance())) {
  if (shown_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  if (shown_) QGuiApplication::restoreOverrideCursor();
}
