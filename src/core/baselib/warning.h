#pragma once

#include "core/baselib/messages.h"
#include "platform/base/exception.h"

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
