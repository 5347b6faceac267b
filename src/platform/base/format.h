#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <type_traits>

#include "platform/base/format_settings.h"

// Numbers as text and back. Rounding is done on the number's fifteen significant decimal digits, half away
// from zero, so that 2.675 gives 2.68 as it does on paper.

// The shortest text of at most fifteen significant digits, without thousands separators.
QString FloatToStr(double value, const TFormatSettings& settings = FormatSettings());
// Exactly that many decimals, without thousands separators.
QString FloatToFixed(double value, int decimals, const TFormatSettings& settings = FormatSettings());
// Exactly that many decimals, with thousands separators.
QString FloatToGrouped(double value, int decimals, const TFormatSettings& settings = FormatSettings());
// The same from all the digits of the double's shortest exact text, so that 12345678901234.56 keeps its
// cents.
QString ExactFloatToGrouped(double value, int decimals, const TFormatSettings& settings = FormatSettings());

// By a mask such as "#,##0.00": "0" is a digit, "#" a digit unless it is an idle zero, "." the decimal
// separator, and "," anywhere asks for thousands separators. Other and quoted text around the digits stands
// as it is. After a ";" come the masks for negative numbers and for zero.
QString FormatFloat(const QString& mask, double value, const TFormatSettings& settings = FormatSettings());

// These accept blanks around the number, but no thousands separators, infinity or NaN.
std::optional<double> TryStrToFloat(const QString& text, const TFormatSettings& settings = FormatSettings());
std::optional<int> TryStrToInt(const QString& text);
std::optional<qint64> TryStrToInt64(const QString& text);
// These throw EConvertError.
double StrToFloat(const QString& text, const TFormatSettings& settings = FormatSettings());
int StrToInt(const QString& text);
double StrToFloatDef(const QString& text, double fallback,
                     const TFormatSettings& settings = FormatSettings());
int StrToIntDef(const QString& text, int fallback);

// Fills %s, %d, %u, %x, %f, %n, %m and %g, each with optional index, width and precision ("%1:-8.2f"). It
// never fails: an argument of another type is written as its text, a missing one as nothing, and a "%" that
// starts no placeholder stays.
QString FormatList(const QString& pattern, const QVariantList& arguments,
                   const TFormatSettings& settings = FormatSettings());

template <typename Value>
QVariant FormatArgument(const Value& value) {
  if constexpr (std::is_enum_v<Value> || (std::is_integral_v<Value> && !std::is_same_v<Value, char>))
    return static_cast<qlonglong>(value);
  else if constexpr (std::is_floating_point_v<Value> || std::is_same_v<Value, QVariant>)
    return QVariant(value);
  else if constexpr (std::is_same_v<Value, char>)
    return QString(QLatin1Char(value));
  else
    return QString(value);
}

template <typename... Arguments>
QString Format(const QString& pattern, const Arguments&... arguments) {
  return FormatList(pattern, QVariantList{FormatArgument(arguments)...});
}
