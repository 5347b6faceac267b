#pragma once

#include <QVariant>

#include "platform/base/date_time.h"

// A variant is a QVariant. An invalid one is NULL, a QByteArray is a blob, and a date is a QDateTime made by
// VarFromDateTime, since a bare TDateTime would be taken for a number.

QVariant VarFromDateTime(TDateTime value);

// An empty text is not NULL.
bool VarIsNull(const QVariant& value);
bool VarIsNumeric(const QVariant& value);
bool VarIsDate(const QVariant& value);

// NULL gives the empty text; numbers and dates are written as the user reads them.
QString VarToStr(const QVariant& value, const TFormatSettings& settings = FormatSettings());

// NULL and a blank text give 0. Another text that cannot be read throws EConvertError.
double VarToFloat(const QVariant& value, const TFormatSettings& settings = FormatSettings());
// Rounds a fraction; a number out of range throws EConvertError.
int VarToInt(const QVariant& value);
TDateTime VarToDateTime(const QVariant& value, const TFormatSettings& settings = FormatSettings());

// NULL comes first. Numbers and dates are ordered by value, anything else as Turkish text with case ignored.
int CompareVariants(const QVariant& left, const QVariant& right);
