/*
 * Keeps an exception's text in two forms, as a QString and as UTF-8 bytes, and reads its class
 * name from the runtime type.
 */
#include "platform/base/exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

Exception::Exception(const QString& message) { SetMessage(message); }

Exception::~Exception() = default;

void Exception::SetMessage(const QString& message) {
  message_ = message;
  // what() hands out a pointer into these bytes, so they must change together with message_.
  utf8_ = message.toUtf8();
}

QString Exception::ClassName() const {
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), &std::free);
  return QString::fromLatin1(name.get()).section("::", -1);
}

const char* Exception::what() const noexcept { return utf8_.constData(); }

void Abort() { throw EAbort("Operation aborted"); }

QString ExceptionText(const std::exception& error) { return QString::fromUtf8(error.what()); }
