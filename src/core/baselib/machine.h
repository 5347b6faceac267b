#pragma once

#include <QtGlobal>

// The bytes of memory that the process holds now.
qint64 GetWorkingSetSize();

// Whether the provider for newer Excel workbooks is registered.
bool IsACEOLEDBInstalled();
