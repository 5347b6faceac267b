#include "core/baselib/not_available.h"

#include "core/baselib/warning.h"

namespace {

constexpr int kNotInThisVersion = -90001;

}  // namespace

void NotAvailable(const QString& what) { RaiseWarning(kNotInThisVersion, what); }
