#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The root of the module's exceptions; thrown as it is, a technical fault.
class Exception : public std::exception {
 public:
  explicit Exception(const QString& message = {});
  ~Exception() override;

  const QString& Message() const { return message_; }
  void SetMessage(const QString& message);

  // The name of the most derived class, such as "EAbort".
  QString ClassName() const;
  const char* what() const noexcept override;

 private:
  QString message_;
  QByteArray utf8_;
};

// Stops an operation silently: whoever throws it has already told the user, or has nothing to tell.
class EAbort : public Exception {
 public:
  using Exception::Exception;
};

// A text or a variant that is not the number or date that was asked for.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

[[noreturn]] void Abort();

// The text of any exception, ours or the standard library's.
QString ExceptionText(const std::exception& error);
