#pragma once

#include <QString>

// Stops the operation with a warning that this version lacks what it needs.
[[noreturn]] void NotAvailable(const QString& what);
