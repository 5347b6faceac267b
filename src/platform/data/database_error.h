#pragma once

#include "platform/base/exception.h"

// A dataset or a field refused what was asked of it.
class EDatabaseError : public Exception {
 public:
  using Exception::Exception;
};
