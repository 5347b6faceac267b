/*
 * Turns numbers into text and back and fills patterns with placeholders. Fixed, grouped and masked
 * output goes through a Mask: FixedMask builds one, ParseMasks reads them from a mask text, and
 * Write applies one to the decimal digits that RoundedDigits yields. FloatToStr takes a shorter
 * way through PlainNumber for ordinary magnitudes. FormatList finds the placeholders and lets
 * FormatOne pick the routine by letter and argument type. For reading, the Try functions return
 * nothing on bad text, and the throwing and defaulting ones wrap them.
 */
#include "platform/base/format.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/base/exception.h"
#include "platform/base/variant.h"

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kMostDecimals = 30;

// A magnitude in decimal digits; `whole` has no leading zeros, so it is empty below one.
struct Digits {
  std::string whole;
  std::string fraction;

  bool IsZero() const { return whole.empty() && fraction.find_first_not_of('0') == std::string::npos; }
};

// Carries leftwards through the nines. If the carry runs out of digits, a 1 goes in front, so
// "999" becomes "1000" and an empty text becomes "1", which RoundedDigits relies on.
void AddOne(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  digits.insert(0, "1");
}

// With `all_digits` from the shortest text that reads back as the same double, which may have up to 17
// significant digits, rather than from fifteen.
Digits RoundedDigits(double value, int decimals, bool all_digits = false) {
  // std::to_chars writes no terminator; the zero fill is what ends the text for atoi.
  char text[40] = {};
  if (all_digits)
    std::to_chars(text, std::end(text), std::abs(value), std::chars_format::scientific);
  else
    std::to_chars(text, std::end(text), std::abs(value), std::chars_format::scientific,
                  kSignificantDigits - 1);
  // "d.ddde±xx", or "de±xx" for one digit
  std::string digits;
  digits.reserve(std::max(kSignificantDigits + 2, decimals + 20));
  const char* position = text;
  for (; *position != 'e'; ++position)
    if (*position != '.') digits += *position;
  const int exponent = std::atoi(position + 1);

  // Keep the digits of the integer |value| × 10^decimals.
  const int kept = exponent + 1 + decimals;
  // The digit after the last kept one decides. 2.675 with 2 decimals has the digits 2675 and
  // zeros, exponent 0 and kept 3, so digits[3] is 5 and 267 becomes 268. 0.006 has kept 0: nothing
  // is kept, but the 6 still rounds up to 1, giving 0.01. With a negative kept the value is below
  // a tenth of the last place and becomes zero.
  const bool round_up = kept >= 0 && kept < std::ssize(digits) && digits[kept] >= '5';
  digits.resize(std::max(kept, 0), '0');
  if (round_up) AddOne(digits);
  // For a zero nothing but zeros is found, and the npos erases them all, so that `whole` stays
  // empty as IsZero expects.
  digits.erase(0, digits.find_first_not_of('0'));
  // Pads small values so that the split below has enough digits: 0.05 with 2 decimals arrives as
  // "5" and becomes "05", an empty whole part and the fraction "05".
  if (std::ssize(digits) < decimals) digits.insert(0, decimals - digits.size(), '0');
  return {digits.substr(0, digits.size() - decimals), digits.substr(digits.size() - decimals)};
}

struct Mask {
  QString prefix;
  QString suffix;
  bool has_digits = true;
  bool grouped = false;
  int least_whole = 0;
  int least_decimals = 0;
  int most_decimals = 0;
};

// One mask for each section of the text.
QList<Mask> ParseMasks(const QString& text) {
  // There is always a first mask, even for an empty text, so callers may use masks[0] unchecked.
  QList<Mask> masks{{.has_digits = false}};
  QChar quote;
  bool in_fraction = false;
  for (const QChar c : text) {
    Mask& mask = masks.last();
    // Text before the first digit sign of a section is its prefix, later text its suffix, even
    // when it stands between digit signs.
    QString& literal = mask.has_digits ? mask.suffix : mask.prefix;
    if (!quote.isNull()) {
      if (c == quote)
        quote = {};
      else
        literal += c;
    } else if (c == u'\'' || c == u'"') {
      // Inside quotes a ";" or "0" is plain text. A quote that is never closed takes in the rest
      // of the mask.
      quote = c;
    } else if (c == u';') {
      masks.append(Mask{.has_digits = false});
      in_fraction = false;
    } else if (c == u',') {
      mask.grouped = true;
    } else if (c == u'.') {
      in_fraction = true;
    } else if (c != u'0' && c != u'#') {
      literal += c;
    } else {
      mask.has_digits = true;
      if (in_fraction && mask.most_decimals < kMostDecimals) ++mask.most_decimals;
      // The last "0" sets the least number of decimals, counting any "#" before it: ".0#" gives at
      // least 1 and at most 2, ".#0" exactly 2.
      if (in_fraction && c == u'0') mask.least_decimals = mask.most_decimals;
      // Once a "0" has been seen, each later sign counts, "#" too. In "#,##0" only the last one
      // does, so the least is 1.
      if (!in_fraction && (c == u'0' || mask.least_whole > 0)) ++mask.least_whole;
    }
  }
  return masks;
}

// A suffix needs no test, because it is only filled after a digit sign.
bool IsEmpty(const Mask& mask) { return !mask.has_digits && mask.prefix.isEmpty(); }

QString Write(const Mask& mask, double value, const TFormatSettings& settings, bool all_digits = false) {
  // This must come before RoundedDigits, which searches for an "e" that the texts "inf" and "nan"
  // do not have.
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF";
  if (!mask.has_digits) return mask.prefix;

  Digits digits = RoundedDigits(value, mask.most_decimals, all_digits);
  // Tested after rounding, so that -0.004 with two decimals is written without a minus, and before
  // the padding below, whose zeros would make IsZero false.
  const bool negative = value < 0 && !digits.IsZero();
  if (std::ssize(digits.whole) < mask.least_whole)
    digits.whole.insert(0, mask.least_whole - digits.whole.size(), '0');
  while (std::ssize(digits.fraction) > mask.least_decimals && digits.fraction.back() == '0')
    digits.fraction.pop_back();

  // Grids and statements write numbers by the thousand: the text is made in one piece.
  const bool grouped = mask.grouped && !settings.ThousandSeparator.isNull();
  const qsizetype whole = std::ssize(digits.whole);
  const qsizetype fraction = std::ssize(digits.fraction);
  QString text;
  text.reserve(1 + mask.prefix.size() + whole + (grouped ? whole / 3 : 0) + 1 + fraction +
               mask.suffix.size());
  if (negative) text += u'-';
  text += mask.prefix;
  for (qsizetype i = 0; i < whole; ++i) {
    // Counts from the right: of the seven digits of 1234567, those at index 1 and 4 have six and
    // three digits left and get a separator before them.
    if (grouped && i > 0 && (whole - i) % 3 == 0) text += settings.ThousandSeparator;
    text += QLatin1Char(digits.whole[i]);
  }
  if (fraction > 0) {
    text += settings.DecimalSeparator;
    text += QLatin1StringView(digits.fraction.data(), fraction);
  }
  text += mask.suffix;
  return text;
}

// Decimals out of range are brought to the nearest limit, so a negative count gives none.
// least_whole is 1 so that 0.5 keeps its leading zero.
Mask FixedMask(int decimals, bool grouped) {
  decimals = std::clamp(decimals, 0, kMostDecimals);
  return {.grouped = grouped, .least_whole = 1, .least_decimals = decimals, .most_decimals = decimals};
}

QString FormatOne(QChar kind, std::optional<int> precision, const QVariant& value,
                  const TFormatSettings& settings) {
  // An argument that is not a number is written as text whatever the letter asks for. A precision
  // shortens it only for %s.
  if (kind == u's' || !VarIsNumeric(value)) {
    const QString text = VarToStr(value, settings);
    return kind == u's' && precision ? text.left(*precision) : text;
  }
  const double number = value.toDouble();
  if (kind == u'f') return FloatToFixed(number, precision.value_or(2), settings);
  if (kind == u'n' || kind == u'm') return FloatToGrouped(number, precision.value_or(2), settings);
  // A double given to an integer placeholder keeps its fraction instead of being cut to a whole
  // number.
  if (kind == u'g' || value.typeId() == QMetaType::Double) return VarToStr(value, settings);

  QString digits = QString::number(value.toLongLong(), kind == u'x' ? 16 : 10).toUpper();
  const QString sign = digits.startsWith(u'-') ? "-" : "";
  // For integers the precision is the least number of digits. The sign is set aside first so that
  // the zeros go behind it: -42 with precision 5 becomes -00042.
  return sign + digits.mid(sign.size()).rightJustified(precision.value_or(0), u'0');
}

// A number from 1e-15 to below 1e15, or 0, written at 15 significant digits without the zeros after them, as
// Write writes it with FloatToStr's mask: its 30 decimals reach beyond the digits of such a number, so that
// nothing is left to round, and the text is written from the digits at once. Each number's text of a field
// or a value is made so.
QString PlainNumber(double value, QChar separator) {
  char scientific[32] = {};
  std::to_chars(scientific, std::end(scientific), std::abs(value), std::chars_format::scientific,
                kSignificantDigits - 1);
  // "d.dddddddddddddde±xx"
  std::array<char, kSignificantDigits> digits{};
  digits[0] = scientific[0];
  std::copy_n(scientific + 2, kSignificantDigits - 1, digits.begin() + 1);
  // One digit, the point and fourteen more digits fill 16 characters, and the "e" is the next, so
  // the exponent's sign stands at index 17.
  const int exponent = std::atoi(scientific + kSignificantDigits + 2);
  int significant = kSignificantDigits;
  while (significant > 0 && digits[significant - 1] == '0') --significant;
  // Returns before the sign is written, so a negative zero is "0" as well.
  if (significant == 0) return QStringLiteral("0");

  // The longest text is 32 characters: the sign, "0", the separator, 14 zeros and 15 digits.
  std::array<char16_t, 48> text{};
  qsizetype size = 0;
  if (value < 0) text[size++] = u'-';
  // 0.05 has exponent -2, so one zero follows the separator before the digit 5.
  if (exponent < 0) {
    text[size++] = u'0';
    text[size++] = separator.unicode();
    for (int zero = -1; zero > exponent; --zero) text[size++] = u'0';
    for (int i = 0; i < significant; ++i) text[size++] = digits[i];
  } else {
    // A number just below 1e15 may round up to 16 digits.
    for (int i = 0; i <= exponent; ++i) text[size++] = i < kSignificantDigits ? digits[i] : '0';
    // 1234.5 has exponent 3 and 5 significant digits, so one digit follows the separator. 100 has
    // exponent 2 and a single significant digit, so there is no separator.
    if (significant > exponent + 1) text[size++] = separator.unicode();
    for (int i = exponent + 1; i < significant; ++i) text[size++] = digits[i];
  }
  return QString(reinterpret_cast<const QChar*>(text.data()), size);
}

}  // namespace

QString FloatToStr(double value, const TFormatSettings& settings) {
  const double magnitude = std::abs(value);
  if (!std::isfinite(value))
    return Write({.least_whole = 1, .most_decimals = kMostDecimals}, value, settings);
  // Zero is excluded because it is below 1e-15 yet has a plain text. The others get an exponent
  // without its plus, such as 1E15.
  if (magnitude != 0 && (magnitude < 1e-15 || magnitude >= 1e15))
    return QString::number(value, 'G', kSignificantDigits)
        .remove(u'+')
        .replace(u'.', settings.DecimalSeparator);
  return PlainNumber(value, settings.DecimalSeparator);
}

QString FloatToFixed(double value, int decimals, const TFormatSettings& settings) {
  return Write(FixedMask(decimals, false), value, settings);
}

QString FloatToGrouped(double value, int decimals, const TFormatSettings& settings) {
  return Write(FixedMask(decimals, true), value, settings);
}

// Fifteen digits would turn 12345678901234.56 into 12345678901234.6 and show 60 as its decimals.
QString ExactFloatToGrouped(double value, int decimals, const TFormatSettings& settings) {
  return Write(FixedMask(decimals, true), value, settings, true);
}

QString FormatFloat(const QString& mask, double value, const TFormatSettings& settings) {
  const QList<Mask> masks = ParseMasks(mask);
  // An empty section falls through to the ones before it. The section is chosen by the unrounded
  // value, so only an exact zero takes the third.
  if (value == 0 && masks.size() > 2 && !IsEmpty(masks[2])) return Write(masks[2], 0, settings);
  // The negative section gets the magnitude, since its own text has to show the sign:
  // "0.00;(0.00)" writes -5 as 5.00 in brackets.
  if (value < 0 && masks.size() > 1 && !IsEmpty(masks[1])) return Write(masks[1], -value, settings);
  return IsEmpty(masks[0]) ? FloatToStr(value, settings) : Write(masks[0], value, settings);
}

std::optional<double> TryStrToFloat(const QString& text, const TFormatSettings& settings) {
  // With a decimal comma, "1.234" would otherwise be read as a little over one, although its
  // writer may mean a thousand and more.
  if (settings.DecimalSeparator != u'.' && text.contains(u'.')) return {};
  bool ok = false;
  const double value = QString(text).replace(settings.DecimalSeparator, u'.').toDouble(&ok);
  if (!ok || !std::isfinite(value)) return {};
  return value;
}

std::optional<int> TryStrToInt(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

std::optional<qint64> TryStrToInt64(const QString& text) {
  bool ok = false;
  // A number beyond 64 bits clears ok, so it is refused and not wrapped.
  const qint64 value = text.toLongLong(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

double StrToFloat(const QString& text, const TFormatSettings& settings) {
  if (const auto value = TryStrToFloat(text, settings)) return *value;
  throw EConvertError(QString("'%1' is not a valid floating point value").arg(text));
}

int StrToInt(const QString& text) {
  if (const auto value = TryStrToInt(text)) return *value;
  throw EConvertError(QString("'%1' is not a valid integer value").arg(text));
}

double StrToFloatDef(const QString& text, double fallback, const TFormatSettings& settings) {
  return TryStrToFloat(text, settings).value_or(fallback);
}

int StrToIntDef(const QString& text, int fallback) { return TryStrToInt(text).value_or(fallback); }

QString FormatList(const QString& pattern, const QVariantList& arguments, const TFormatSettings& settings) {
  // The groups are index, width, precision and letter. "%%" comes first so that both signs are
  // taken as one match.
  static const QRegularExpression kPlaceholder(
      R"(%%|%(?:(\d{1,2}):)?(-?\d{1,3})?(?:\.(\d{1,3}))?([sduxfnmgSD]))");
  QString result;
  qsizetype copied = 0;
  qsizetype next_argument = 0;
  for (const QRegularExpressionMatch& match : kPlaceholder.globalMatch(pattern)) {
    result += QStringView(pattern).sliced(copied, match.capturedStart() - copied);
    copied = match.capturedEnd();
    if (match.capturedView() == u"%%") {
      result += u'%';
      continue;
    }
    // An index also moves the running position: after "%1:s" a plain "%s" takes argument 2,
    // counted from 0.
    if (match.capturedLength(1) > 0) next_argument = match.captured(1).toInt();
    // A precision that is not given is an empty capture and becomes nullopt, distinct from ".0".
    // Beyond the end of the list, value() yields an invalid QVariant.
    const QString text = FormatOne(match.captured(4)[0].toLower(), TryStrToInt(match.captured(3)),
                                   arguments.value(next_argument++), settings);
    const int width = match.captured(2).toInt();
    // A width that is not given is 0 and pads nothing; a longer text is never cut. "%-8.2f" fills
    // up on the right.
    result += width < 0 ? text.leftJustified(-width) : text.rightJustified(width);
  }
  return result + pattern.mid(copied);
}
