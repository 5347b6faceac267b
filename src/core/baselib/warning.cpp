#include "core/baselib/warning.h"

void RaiseWarning(const QString& message) { throw EKavrelWarning(message); }
