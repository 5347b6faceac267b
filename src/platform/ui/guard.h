#pragma once

#include <QObject>
#include <concepts>
#include <exception>
#include <functional>

// Qt cannot carry an exception, so whatever Qt calls runs inside Guarded or is connected with Connect.

using UiErrorHandler = std::function<void(const std::exception&)>;

// Installs the routine that tells the user of an error, and returns the one before it. An EAbort never
// reaches it. Without one, errors go to the standard error stream.
UiErrorHandler SetUiErrorHandler(UiErrorHandler handler);

// Hands the exception that is being caught to the error handler. Call it inside a catch block only.
void HandleCurrentException() noexcept;

// Runs the function and reports what it throws. False when it threw.
template <typename Function>
bool Guarded(Function&& function) noexcept {
  try {
    function();
    return true;
  } catch (...) {
    HandleCurrentException();
    return false;
  }
}

// Raises an event member, if it has a handler, inside the guard. False when the handler threw.
bool Fire(const std::function<void()>& event) noexcept;

template <typename Handler>
struct GuardedHandler {
  template <typename... Args>
    requires std::invocable<const Handler&, Args...>
  void operator()(Args&&... args) const noexcept {
    Guarded([&] { handler(std::forward<Args>(args)...); });
  }
  Handler handler;
};

// QObject::connect for a lambda that may throw. The connection ends with the sender or the context.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection Connect(const Sender* sender, Signal signal, const QObject* context,
                                Handler handler) {
  return QObject::connect(sender, signal, context, GuardedHandler<Handler>{std::move(handler)});
}
