#pragma once

#include <QString>

#include "platform/base/date_time.h"

// Between the Gregorian and the Persian calendar, with texts in the user's short date format.

// Refuses a day that does not exist with a warning.
TDateTime PersianTextToDate(const QString& text);
// What is no date stays as it is.
QString DateTextToPersian(const QString& text);
