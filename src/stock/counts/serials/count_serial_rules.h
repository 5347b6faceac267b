#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "stock/serials/serial_list.h"

// The checks and numbers of the serials that a count line lists.

// The next automatic serial of the prefix: the prefix, the parts that SERIPARAM asks for, and the prefix's
// counter in SERINUM, which advances under a row lock in the caller's transaction.
QString CountSerialNumber(const QString& prefix, const QString& stock, TDateTime date);

// What is left of the serial counted on that day in the warehouse: entries minus exits of SAYIMSERI.
double CountedSerialBalance(const QString& serial, const QString& stock, const QString& variant,
                            int warehouse, TDateTime date);

// The serials of a quick range: from `first` to `last` (or so many), each padded to the width of `first`.
QStringList SerialRange(const QString& prefix, const QString& first, const QString& last, int count);
