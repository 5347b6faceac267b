#pragma once

#include <QStringList>

#include "platform/base/exception.h"
#include "platform/ui/guard.h"

// Collects what the handler guard reports while it lives.
class ReportedErrors {
 public:
  ReportedErrors()
      : previous_(SetUiErrorHandler([this](const auto& error) { texts.append(ExceptionText(error)); })) {}
  ~ReportedErrors() { SetUiErrorHandler(previous_); }

  QStringList texts;

 private:
  UiErrorHandler previous_;
};
