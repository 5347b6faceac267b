/*
 * Converts single values between SQL types with the server's rules, and carries them to and from
 * QVariant. Convert is the hub: NULL leaves first, then plain numbers by a short path, then a
 * helper chosen by the target type does the rest. Results for text targets pass through Fit, which
 * cuts, pads or refuses by the Overflow mode. Dates travel as integer counts with kDay to the day,
 * decimals as doubles rounded to their scale. Several tests rest on the order of the SqlType
 * enumerators, which runs from texts through integers, decimal and float to dates.
 */
#include "suite/tsql/value.h"

#include <charconv>
#include <cmath>

#include "platform/base/variant.h"
#include "suite/tsql/calendar.h"
#include "suite/tsql/decimal.h"
#include "suite/tsql/error.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

// The TDateTime of 1900-01-01.
constexpr int kFirstDay = 2;

[[noreturn]] void FailOverflow(Type to) {
  Fail(8115, "Arithmetic overflow error converting expression to data type " + to.Name() + ".");
}

// Integer targets have an error number of their own. The message says varchar whatever text type
// the value had.
[[noreturn]] void FailConversion(const Value& text, Type to) {
  Fail(to.IsInteger() ? 245 : 8114, "Conversion failed when converting the varchar value '" + text.bytes +
                                        "' to data type " + to.Name() + ".");
}

// `format` is empty for an integer and a std::chars_format for a double. The whole trimmed text
// must be a number: "12 " gives 12, while "1.5" into an int stops at the point and fails.
template <class Number, class... Format>
Number ParseNumber(const Value& text, Type to, Format... format) {
  std::string_view digits = TrimLeft(TrimRight(text.bytes));
  // std::from_chars takes a leading minus but no plus.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  // A blank text counts as 0, except for a decimal, where from_chars then finds no digits and the
  // conversion fails.
  if (digits.empty() && to.kind != SqlType::Decimal) return 0;
  Number number{};
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, number, format...);
  // from_chars also reads "inf" and "nan", which no SQL number can hold, so the result must be
  // finite too. A number out of range is reported as a failed conversion, not as an overflow.
  if (error != std::errc() || stop != end || !std::isfinite(number)) FailConversion(text, to);
  return number;
}

// A date becomes its days since 1900-01-01 with the time as a fraction. Text may have an exponent
// only for a float: "1e3" is 1000 there, but for a decimal the parser stops at the "e" and the
// conversion fails.
double ToReal(const Value& value, Type from, Type to) {
  if (from.IsDate()) return value.AsReal() / kDay;
  if (!from.IsText()) return value.AsReal();
  return ParseNumber<double>(
      value, to, to.kind == SqlType::Float ? std::chars_format::general : std::chars_format::fixed);
}

// The number is tested as a real, before any truncation, so 0.5 gives 1. A text may be TRUE or
// FALSE in either case; another must be an integer, and "2" gives 1.
std::int64_t ToBit(const Value& value, Type from, Type to) {
  if (!from.IsText()) return value.AsReal() != 0;
  const std::string word = KeyOf(TrimRight(value.bytes));
  return word == "TRUE" || (word != "FALSE" && ParseNumber<std::int64_t>(value, to) != 0);
}

std::int64_t ToInteger(const Value& value, Type from, Type to) {
  if (to.kind == SqlType::Bit) return ToBit(value, from, to);
  // AsInteger would quietly clamp a real beyond 64 bits, so the range is checked first. The
  // negated comparison also catches NaN.
  if (value.kind == Value::Kind::Real && !(std::fabs(value.real) < 0x1p63)) FailOverflow(to);
  // A date goes to the nearest day, noon counting as the next: 1.75 days plus a half is 2.25,
  // whose day starts at 2.
  const std::int64_t number = from.IsText()   ? ParseNumber<std::int64_t>(value, to)
                              : from.IsDate() ? StartOfDay(value.integer + kDay / 2) / kDay
                                              : value.AsInteger();
  // A number fits if it survives the cast to the narrower type: 300 as a std::uint8_t is 44, so it
  // overflows a tinyint.
  if ((to.kind == SqlType::TinyInt && number != std::uint8_t(number)) ||
      (to.kind == SqlType::SmallInt && number != std::int16_t(number)) ||
      (to.kind == SqlType::Int && number != std::int32_t(number))) {
    FailOverflow(to);
  }
  return number;
}

// `size` counts all digits, so size - scale are left before the point. The limit is checked after
// rounding, which may add a digit: 99.996 as decimal(4,2) becomes 100.00, not below 100, and
// fails.
double ToDecimal(const Value& value, Type from, Type to) {
  const double number = RoundToScale(ToReal(value, from, to), to.scale);
  if (!(std::fabs(number) < PowerOfTen(to.size - to.scale))) FailOverflow(to);
  return number;
}

Moment ToMoment(const Value& value, Type from, Type to, int style) {
  const Moment moment = from.IsText()   ? ParseMoment(value.bytes, style)
                        : from.IsDate() ? value.AsInteger()
                                        : std::llround(value.AsReal() * kDay);
  // The time is dropped before the rounding to datetime's precision, which could carry a moment
  // just before midnight into the next day.
  if (to.kind == SqlType::Date) return StartOfDay(moment);
  const Moment rounded = RoundToDateTime(moment);
  if (to.size != kSmallDateTime) return rounded;
  const Moment day = StartOfDay(rounded);
  // Rounds to the nearest minute, half a minute going up: 12:30:30 becomes 12:31. Counting from
  // the start of the day keeps the dividend from being negative, since integer division truncates
  // toward zero; 23:59:30 ends as midnight of the next day.
  return day + (rounded - day + kMinute / 2) / kMinute * kMinute;
}

// The shortest fixed form is filled up with zeros to the scale: at scale 2, 2.5 becomes "2.50" and
// 3 becomes "3.00". The buffer has room for the longest double written without an exponent, over
// 300 characters.
std::string DecimalText(double number, int scale) {
  char buffer[400];
  std::string text(
      buffer,
      std::to_chars(buffer, std::end(buffer), RoundToScale(number, scale), std::chars_format::fixed).ptr);
  if (scale == 0) return text;
  if (text.find('.') == text.npos) text += '.';
  text.resize(text.find('.') + 1 + scale, '0');
  return text;
}

// Six digits, and an exponent of three: 1.23457e+006.
std::string FloatText(double number) {
  char buffer[32];
  std::string text(buffer,
                   std::to_chars(buffer, std::end(buffer), number, std::chars_format::general, 6).ptr);
  // to_chars writes at least two exponent digits. Four characters from the "e" on, as in "e+06",
  // mean exactly two, and a zero goes in after the sign; "e+100" stays as it is.
  if (const auto exponent = text.find('e'); exponent != text.npos && text.size() - exponent == 4) {
    text.insert(exponent + 2, "0");
  }
  return text;
}

// `from` decides how a number reads, since a date is held as an integer and a decimal as a real.
// Style 0 on a date type means the ISO form, while a datetime passes its 0 on to FormatMoment.
std::string TextOf(const Value& value, Type from, int style) {
  constexpr int kIsoDateStyle = 23;
  if (value.HasBytes()) return value.bytes;
  if (from.kind == SqlType::Date && style == 0) style = kIsoDateStyle;
  if (from.IsDate()) return FormatMoment(value.AsInteger(), style);
  if (from.kind == SqlType::Decimal) return DecimalText(value.AsReal(), from.scale);
  return from.kind == SqlType::Float ? FloatText(value.AsReal()) : std::to_string(value.AsInteger());
}

// Fit calls this when the bytes outnumber the characters allowed, which need not mean too many
// characters: three two-byte letters are 6 bytes, yet fit a varchar(4).
void Shorten(std::string& text, Type from, Type to, Overflow overflow) {
  const std::size_t limit = SkipCharacters(text, to.size);
  if (limit == text.size()) return;
  if (from.IsNumber()) {
    // Integers up to int turn into a single asterisk when too long, in Refuse mode as well;
    // bigint, decimal and float fail. So 1234 as varchar(3) is "*".
    if (from.kind > SqlType::Int) FailOverflow(to);
    text = "*";
    return;
  }
  // Blanks at the end may be lost even in Refuse mode: "ab" with two blanks after it goes into a
  // varchar(2) without an error.
  if (overflow == Overflow::Refuse && TrimRight(text).size() > limit) {
    Fail(8152, "String or binary data would be truncated.");
  }
  text.resize(limit);
}

// Cuts or pads a text to its new type.
void Fit(std::string& text, Type from, Type to, Overflow overflow) {
  if (to.kind == SqlType::Memo || overflow == Overflow::Keep) return;
  if (text.size() > std::size_t(to.size)) Shorten(text, from, to, overflow);
  if (to.kind == SqlType::Char) {
    if (const std::size_t characters = CountCharacters(text); characters < std::size_t(to.size))
      text.append(to.size - characters, ' ');
  }
}

Value ToText(std::string text, Type from, Type to, Overflow overflow) {
  Value result{Value::Kind::Text, 0, 0, std::move(text)};
  Fit(result.bytes, from, to, overflow);
  return result;
}

}  // namespace

// Indexed by SqlType, so the names must stay in the enumerators' order; Unknown is called int.
std::string Type::Name() const {
  static constexpr const char* kNames[] = {"int",     "varbinary", "char",     "varchar", "text",
                                           "bit",     "tinyint",   "smallint", "int",     "bigint",
                                           "decimal", "float",     "date",     "datetime"};
  return kNames[static_cast<int>(kind)];
}

// An empty text gets size 1. The length is compared before it is narrowed to int.
Type TextType(std::size_t characters) {
  if (characters > kLongestText) return {SqlType::Memo};
  return {SqlType::VarChar, std::max(1, static_cast<int>(characters))};
}

// The digits are those of the largest value of each type from bit to bigint, as 3 for 255. A
// literal brings its own count in `size`, so 12 becomes decimal(2,0).
Type AsDecimal(Type type) {
  static constexpr int kDigits[] = {1, 3, 5, 10, 19};
  if (!type.IsInteger()) return type;
  return {SqlType::Decimal, type.size > 0 ? type.size : kDigits[int(type.kind) - int(SqlType::Bit)]};
}

Type CommonType(Type left, Type right) {
  // After the swap `left` has the higher kind, which is the one that wins: a varchar with an int
  // gives int.
  if (left.kind < right.kind) std::swap(left, right);
  if (left.kind == SqlType::Decimal && right.IsNumber()) {
    right = AsDecimal(right);
    // Whole digits and scale are widened apart: decimal(5,2) with int, taken as decimal(10,0),
    // gives 10 whole digits and scale 2, so decimal(12,2). Over kMostDigits the scale is kept and
    // whole digits are given up.
    const int whole = std::max(left.size - left.scale, right.size - right.scale);
    const int scale = std::max(left.scale, right.scale);
    return {SqlType::Decimal, std::min(whole + scale, kMostDigits), scale};
  }
  if (left.kind == SqlType::Char || left.kind == SqlType::VarChar)
    return {left.kind, std::max(left.size, right.size)};
  // Other kinds lose their size, so a literal's digit count or the smalldatetime mark does not
  // reach the result.
  return left.kind == SqlType::Decimal ? left : Type{left.kind};
}

// Two NULLs are equal here, unlike in SQL, and an integer 1 differs from a real 1. Integers are
// compared as such because neighbours above 2 to the 53rd can share a double.
bool Value::operator==(const Value& other) const {
  if (kind != other.kind) return false;
  return HasBytes() ? bytes == other.bytes : AsInteger() == other.AsInteger() && AsReal() == other.AsReal();
}

namespace {

// A number that the conversion only checks, or whose kind alone changes: an integer into an integer type or
// a float, a float or decimal into a float, and a whole number into a decimal, which rounding leaves as it
// is. False where the conversion has more to do; then `into` is untouched.
bool ConvertPlainNumber(const Value& value, Type from, Type to, Value& into) {
  // Both the declared type and the kind actually held must agree; a mismatch takes the long way.
  const bool from_integer = from.IsInteger() && value.kind == Value::Kind::Integer;
  const bool from_real =
      (from.kind == SqlType::Float || from.kind == SqlType::Decimal) && value.kind == Value::Kind::Real;
  if (!from_integer && !from_real) return false;
  switch (to.kind) {
    case SqlType::Bit:
      if (!from_integer || (value.integer != 0 && value.integer != 1)) return false;
      break;
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Int:
    case SqlType::BigInt: {
      const std::int64_t number = value.integer;
      if (!from_integer || (to.kind == SqlType::TinyInt && number != std::uint8_t(number)) ||
          (to.kind == SqlType::SmallInt && number != std::int16_t(number)) ||
          (to.kind == SqlType::Int && number != std::int32_t(number))) {
        // The long way then raises the overflow error.
        return false;
      }
      break;
    }
    case SqlType::Float:
      into = Value::Real(value.AsReal());
      return true;
    case SqlType::Decimal: {
      // Below 1e15 a whole number has an exact double at every scale; a negative zero is rounded to zero.
      const double number = value.AsReal();
      const double magnitude = std::fabs(number);
      // The magnitude comes first: it keeps NaN and huge values from the cast to std::int64_t,
      // which is undefined for them.
      if (!(magnitude < 1e15) || number != double(std::int64_t(number)) ||
          std::signbit(number) != (number < 0) || to.scale < 0 ||
          !(magnitude < PowerOfTen(to.size - to.scale))) {
        return false;
      }
      into = Value::Real(number);
      return true;
    }
    default:
      return false;
  }
  into = Value::Integer(value.integer);
  return true;
}

}  // namespace

// The order matters. NULL passes before the type checks, so it converts between any two types, and
// text targets come before the blob check, so a blob may become text.
Value Convert(const Value& value, Type from, Type to, Overflow overflow, int style) {
  if (value.IsNull()) return {};
  if (Value number; ConvertPlainNumber(value, from, to, number)) return number;
  if (to.IsText()) return ToText(TextOf(value, from, style), from, to, overflow);
  if ((from.kind == SqlType::Blob && to.kind != SqlType::Blob) ||
      (to.kind == SqlType::Blob && !value.HasBytes())) {
    Unsupported("converting " + from.Name() + " to " + to.Name());
  }
  if (to.IsInteger()) return Value::Integer(ToInteger(value, from, to));
  if (to.IsDate()) return Value::Integer(ToMoment(value, from, to, style));
  if (to.kind == SqlType::Decimal) return Value::Real(ToDecimal(value, from, to));
  if (to.kind == SqlType::Float) return Value::Real(ToReal(value, from, to));
  // What is left is a text or blob into a blob, or a target of unknown type, which gets the value
  // unchanged.
  return to.kind == SqlType::Blob ? Value{Value::Kind::Blob, 0, 0, value.bytes} : value;
}

Value Convert(const TypedValue& from, Type to, Overflow overflow) {
  return Convert(from.value, from.type, to, overflow);
}

// Only a text or blob going into a text gives up its bytes; `from` must not be read for them
// afterwards.
Value Convert(TypedValue&& from, Type to, Overflow overflow) {
  if (to.IsText() && from.value.HasBytes())
    return ToText(std::move(from.value.bytes), from.type, to, overflow);
  return Convert(from.value, from.type, to, overflow);
}

void ConvertInto(const TypedValue& from, Type to, Overflow overflow, Value& into) {
  if (!to.IsText() || !from.value.HasBytes()) {
    into = Convert(from, to, overflow);
    return;
  }
  // `into` may hold an earlier value of another kind, so each field is set; assign can reuse the
  // string's capacity.
  into.kind = Value::Kind::Text;
  into.integer = 0;
  into.real = 0;
  into.bytes.assign(from.value.bytes);
  Fit(into.bytes, from.type, to, overflow);
}

TypedValue FromVariant(const QVariant& variant) {
  TypedValue value;
  FromVariantInto(variant, value);
  return value;
}

void FromVariantInto(const QVariant& variant, TypedValue& into) {
  Value& value = into.value;
  const auto number = [&](Value::Kind kind, std::int64_t integer, double real, Type type) {
    value.kind = kind;
    value.integer = integer;
    value.real = real;
    value.bytes.clear();
    into.type = type;
  };
  const auto text = [&](const QString& given) {
    value.kind = Value::Kind::Text;
    value.integer = 0;
    value.real = 0;
    FromClient(given, value.bytes);
    // The size counts the UTF-16 units of the QString, not the UTF-8 bytes just stored.
    into.type = TextType(given.size());
  };
  // The commonest kinds are read where the variant holds them, without its conversions. An invalid variant
  // is of no type.
  const int type = variant.typeId();
  // A null QString still has a type and goes in as a text, not as NULL.
  if (type == QMetaType::UnknownType) return number(Value::Kind::Null, 0, 0, {});
  const void* const held = variant.constData();
  switch (type) {
    case QMetaType::QString:
      return text(*static_cast<const QString*>(held));
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
      // TDateTime 2.25 is a quarter of a day after 1900-01-01, so kDay / 4. A QDate becomes a
      // datetime too.
      const Moment moment = std::llround((VarToDateTime(variant) - kFirstDay) * kDay);
      return number(Value::Kind::Integer, RoundToDateTime(moment), 0, kDateTime);
    }
    case QMetaType::Bool:
      return number(Value::Kind::Integer, *static_cast<const bool*>(held), 0, {SqlType::Bit});
    case QMetaType::Int:
      return number(Value::Kind::Integer, *static_cast<const int*>(held), 0, kInt);
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
      return number(Value::Kind::Integer, variant.toInt(), 0, kInt);
    // An unsigned int may exceed the SQL int, so these go in as bigint.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return number(Value::Kind::Integer, variant.toLongLong(), 0, {SqlType::BigInt});
    case QMetaType::Double: {
      const double real = *static_cast<const double*>(held);
      if (!std::isfinite(real)) FailOverflow(kFloat);
      return number(Value::Kind::Real, 0, real, kFloat);
    }
    case QMetaType::Float:
      if (!std::isfinite(variant.toDouble())) FailOverflow(kFloat);
      return number(Value::Kind::Real, 0, variant.toDouble(), kFloat);
    case QMetaType::QByteArray: {
      const QByteArray bytes = variant.toByteArray();
      // The fields are set first, since `number` clears the bytes.
      number(Value::Kind::Blob, 0, 0, {SqlType::Blob});
      value.bytes.assign(bytes.constData(), std::size_t(bytes.size()));
      return;
    }
    default:
      break;
  }
  text(variant.toString());
}

QVariant ToVariant(const Value& value, Type type) {
  if (value.IsNull()) return {};
  if (type.IsText()) return ToQString(value.bytes);
  if (type.IsDate()) return VarFromDateTime(ToDateTime(value));
  switch (type.kind) {
    case SqlType::Blob:
      return QByteArray::fromStdString(value.bytes);
    case SqlType::Bit:
      return value.AsInteger() != 0;
    case SqlType::BigInt:
      return qlonglong(value.AsInteger());
    case SqlType::Decimal:
    case SqlType::Float:
      return value.AsReal();
    default:
      return int(value.AsInteger());
  }
}

// The days are added before the division, so the result is rounded once: kDay / 2, noon of
// 1900-01-01, gives 2.5.
double ToDateTime(const Value& date) { return double(date.AsInteger() + kFirstDay * kDay) / kDay; }

}  // namespace tsql
