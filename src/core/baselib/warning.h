#pragma once

#include "core/baselib/messages.h"
#include "platform/base/exception.h"
#include "platform/ui/focus.h"

// A business refusal: expected, and worded for the user.
class EKavrelWarning : public Exception {
 public:
  using Exception::Exception;
};

[[noreturn]] void RaiseWarning(const QString& message);

// Refuses with a message by number: RaiseWarning(-6981, stock_code).
template <typename... Args>
[[noreturn]] void RaiseWarning(int number, const Args&... args) {
  RaiseWarning(GetMessageText(number, args...));
}

// For an exit handler: unless the value is good, the focus stays in the control and the message says why.
template <typename... Args>
void KeepFocusUnless(bool good, int number, const Args&... args) {
  if (!good) RaiseWarning(number, args...);
}

// Refuses with the focus on the control that is wrong, and says why.
template <typename... Args>
[[noreturn]] void RefuseAt(QWidget* control, int number, const Args&... args) {
  if (control) SetFocus(control);
  RaiseWarning(number, args...);
}
[[noreturn]] inline void RefuseAt(QWidget* control, const QString& message) {
  if (control) SetFocus(control);
  RaiseWarning(message);
}
