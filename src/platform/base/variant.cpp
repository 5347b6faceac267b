/*
 * Sorts what a QVariant holds into null, number, date or text, and converts by that sorting.
 * VarToFloat is the hub: VarToInt rounds its result, while VarToDateTime and CompareVariants read
 * numbers and dates through it, since a date also has a value as a number. Only text is parsed,
 * with the user's format settings.
 */
#include "platform/base/variant.h"

#include <cmath>
#include <limits>

#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

// Text is what remains once the other kinds are ruled out, so a blob counts as text here.
bool IsText(const QVariant& value) { return !VarIsNull(value) && !VarIsNumeric(value) && !VarIsDate(value); }

}  // namespace

QVariant VarFromDateTime(TDateTime value) { return ToQDateTime(value); }

bool VarIsNull(const QVariant& value) { return !value.isValid() || value.typeId() == QMetaType::Nullptr; }

bool VarIsNumeric(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

bool VarIsDate(const QVariant& value) {
  return value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate;
}

QString VarToStr(const QVariant& value, const TFormatSettings& settings) {
  if (VarIsDate(value)) return DateTimeToStr(VarToDateTime(value), settings);
  switch (value.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
      return FloatToStr(value.toDouble(), settings);
    case QMetaType::Bool:
      return value.toBool() ? "True" : "False";
    default:
      return value.toString();
  }
}

double VarToFloat(const QVariant& value, const TFormatSettings& settings) {
  // The kinds that fields hold are taken as they lie, without the variant's conversions.
  switch (value.typeId()) {
    case QMetaType::Double:
      return *static_cast<const double*>(value.constData());
    case QMetaType::Int:
      return *static_cast<const int*>(value.constData());
    case QMetaType::QDateTime:
      return FromQDateTime(*static_cast<const QDateTime*>(value.constData()));
    default:
      break;
  }
  if (VarIsDate(value)) return FromQDateTime(value.toDateTime());
  // NULL comes this way too and gives 0.
  if (!IsText(value)) return value.toDouble();
  const QString text = value.toString().trimmed();
  return text.isEmpty() ? 0 : StrToFloat(text, settings);
}

int VarToInt(const QVariant& value) {
  const double number = std::round(VarToFloat(value));
  // The range test is negated so that a NaN, which fails both comparisons, throws as well. The
  // cast below is undefined outside the range of int.
  if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
    throw EConvertError(QString("'%1' is not a valid integer value").arg(VarToStr(value)));
  return static_cast<int>(number);
}

TDateTime VarToDateTime(const QVariant& value, const TFormatSettings& settings) {
  if (!IsText(value)) return VarToFloat(value);
  const QString text = value.toString().trimmed();
  return text.isEmpty() ? 0 : StrToDateTime(text, settings);
}

int CompareVariants(const QVariant& left, const QVariant& right) {
  // With NULL on the left only this is 0 - 1 = -1, and with NULL on both sides 0.
  if (VarIsNull(left) || VarIsNull(right)) return VarIsNull(right) - VarIsNull(left);
  // One text is enough to compare both as text: the number 10 and the text "9" are compared as
  // "10" and "9".
  if (IsText(left) || IsText(right)) return CompareTurkish(VarToStr(left), VarToStr(right));
  const double a = VarToFloat(left), b = VarToFloat(right);
  return (a > b) - (a < b);
}
