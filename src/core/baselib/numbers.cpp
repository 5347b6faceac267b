#include "core/baselib/numbers.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/variant.h"

namespace {

using Wide = unsigned __int128;

constexpr int kMostDecimals = 8;
constexpr int kLongestMaskFraction = 15;
constexpr double kPowersOfTen[kMostDecimals + 1] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
constexpr double kFifteenDigits = 1e15;
constexpr double kWholeFrom = 9007199254740992.0;

Wide PowerOfTen(int exponent) {
  Wide power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

// Drops that many digits from the right, rounding half up.
Wide DropDigits(Wide number, int digits) {
  const Wide divisor = PowerOfTen(digits);
  return (number + divisor / 2) / divisor;
}

// The number as its shortest exact text reads, in units of the eighth decimal.
Wide InSmallestUnits(double magnitude) {
  std::array<char, 32> text{};
  std::to_chars(text.data(), &text.back(), magnitude, std::chars_format::scientific);
  Wide digits = 0;
  int count = 0;
  const char* position = text.data();
  for (; *position != 'e'; ++position)
    if (*position != '.') digits = digits * 10 + (*position - '0'), ++count;
  const int shift = std::atoi(position + 1) - (count - 1) + kMostDecimals;
  return shift >= 0 ? digits * PowerOfTen(shift) : DropDigits(digits, -shift);
}

QString WithoutThousands(QString text) { return text.remove(FormatSettings().ThousandSeparator); }

constexpr int kExactDigits = 15;
constexpr double kExactPowersOfTen[kExactDigits + 1] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The plain form that fields and edits write, such as "-1.234,56": a minus sign, digits, at most one decimal
// separator with digits on both sides, and thousands separators anywhere, which are skipped as
// WithoutThousands drops them. At most fifteen digits are exact in a double, and so is ten to the power of
// the decimals, so their quotient is the nearest double to the text's number, which is what the general
// reading gives. Any other text, and a decimal separator that could be taken for a digit or the sign, gives
// nothing here.
std::optional<double> ReadPlainNumber(const QString& text) {
  const TFormatSettings& settings = FormatSettings();
  const char16_t thousands = settings.ThousandSeparator.unicode();
  const char16_t point = settings.DecimalSeparator.unicode();
  if ((point >= u'0' && point <= u'9') || point == u'-') return {};
  bool negative = false;
  bool started = false;
  int digits = 0;
  int decimals = -1;
  quint64 number = 0;
  for (const QChar each : text) {
    const char16_t c = each.unicode();
    if (c == thousands) continue;
    if (c >= u'0' && c <= u'9') {
      if (++digits > kExactDigits) return {};
      number = number * 10 + (c - u'0');
      if (decimals >= 0) ++decimals;
    } else if (c == u'-' && !started) {
      negative = true;
    } else if (c == point && digits > 0 && decimals < 0) {
      decimals = 0;
    } else {
      return {};
    }
    started = true;
  }
  if (digits == 0 || decimals == 0) return {};
  const double magnitude =
      decimals > 0 ? static_cast<double>(number) / kExactPowersOfTen[decimals] : static_cast<double>(number);
  return negative ? -magnitude : magnitude;
}

}  // namespace

double RoundDecimal(int decimals, double value) {
  const double magnitude = std::abs(value);
  // From 2^53 on every double is a whole number.
  if (!std::isfinite(value) || magnitude >= kWholeFrom) return value;
  if (magnitude < 1e-9) return 0;

  decimals = std::clamp(decimals, 0, kMostDecimals);
  // A value that already is the nearest double of a number of at most fifteen digits with no more decimals
  // than asked for, as most amounts are, reads as that number and comes back unchanged.
  const double power = kPowersOfTen[decimals];
  if (const double scaled = std::round(magnitude * power);
      scaled < kFifteenDigits && scaled / power == magnitude)
    return value;
  Wide units = DropDigits(InSmallestUnits(magnitude), kMostDecimals - decimals);
  if (units == 0) return 0;
  // The nearest double of the rounded number, read from its digits.
  std::string text;
  for (; units > 0 || std::ssize(text) <= decimals; units /= 10)
    text.insert(text.begin(), char('0' + int(units % 10)));
  if (decimals > 0) text.insert(text.end() - decimals, '.');
  double rounded = 0;
  std::from_chars(text.data(), text.data() + text.size(), rounded);
  return std::copysign(rounded, value);
}

double StrToFloatSafe(const QString& text) {
  if (const auto plain = ReadPlainNumber(text)) return *plain;
  return StrToFloatDef(WithoutThousands(text), 0);
}

int StrToIntSafe(const QString& text) { return StrToInt(WithoutThousands(text)); }

bool IsIntegerText(const QString& text) { return TryStrToInt(text).has_value(); }

QString FloatToStrDec(int decimals, bool trim, double value) {
  QString text = ExactFloatToGrouped(value, decimals < 0 ? kMostDecimals : decimals);
  const QChar point = FormatSettings().DecimalSeparator;
  if ((trim || decimals == -1) && text.contains(point)) {
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith(point)) text.chop(1);
  }
  return text;
}

QString FormatAmount(int decimals, bool show_zero, bool fixed, double value) {
  if (!std::isfinite(value)) return "0";
  if (decimals == -1) return FormatFloat("#,##0.#########", value);
  if (decimals <= 0) return FormatFloat(show_zero && decimals == 0 ? "#,##0" : "#,##", value);
  return FormatFloat("#,##0." + QString(std::min(decimals, kLongestMaskFraction), fixed ? '0' : '#'), value);
}

int VarToIntDef(const QVariant& value) {
  if (!VarIsNumeric(value) && !TryStrToFloat(VarToStr(value))) return 0;
  try {
    return VarToInt(value);
  } catch (const EConvertError&) {
    return -1;
  }
}

double VarToFloatDef(const QVariant& value) { return StrToFloatSafe(VarToStr(value)); }
