#include "platform/ui/guard.h"

#include "platform/base/exception.h"

namespace {

UiErrorHandler& Handler() {
  static UiErrorHandler handler;
  return handler;
}

void Report(const std::exception& error) noexcept {
  try {
    if (const UiErrorHandler handler = Handler()) return handler(error);
  } catch (const std::exception& second) {
    qWarning("The error handler failed: %s", second.what());
  } catch (...) {
    qWarning("The error handler failed");
  }
  qWarning("%s", error.what());
}

}  // namespace

UiErrorHandler SetUiErrorHandler(UiErrorHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

void HandleCurrentException() noexcept {
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const std::exception& error) {
    Report(error);
  } catch (...) {
    Report(Exception("Unknown error"));
  }
}

bool Fire(const std::function<void()>& event) noexcept {
  // A copy, because a handler may replace itself.
  return !event || Guarded(std::function(event));
}
