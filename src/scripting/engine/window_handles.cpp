/*
 * Numbers objects from 0x1001 up, keeping the number as a property on the object and in a table of
 * weak pointers, so the number of a destroyed object yields null.
 */
#include "scripting/engine/window_handles.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace {

constexpr char kHandleProperty[] = "kavWindowHandle";

QHash<int, QPointer<QObject>>& Windows() {
  static QHash<int, QPointer<QObject>> windows;
  return windows;
}

}  // namespace

int WindowHandle(QObject* window) {
  if (!window) return 0;
  // An object without the property reads as 0, which is never issued, and so goes on to get a
  // number.
  if (const int known = window->property(kHandleProperty).toInt()) return known;
  static int last = 0x1000;
  const int handle = ++last;
  window->setProperty(kHandleProperty, handle);
  Windows().insert(handle, window);
  return handle;
}

QObject* WindowByHandle(int handle) {
  const auto found = Windows().constFind(handle);
  return found == Windows().constEnd() ? nullptr : found->data();
}
