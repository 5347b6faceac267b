#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database/driver.h"

namespace tsql {

struct Type {
  SqlType kind = SqlType::Unknown;
  // Characters of a text, digits of a decimal or of an integer literal, kSmallDateTime for that type.
  int size = 0;
  int scale = 0;

  bool IsText() const { return kind >= SqlType::Char && kind <= SqlType::Memo; }
  bool IsInteger() const { return kind >= SqlType::Bit && kind <= SqlType::BigInt; }
  bool IsNumber() const { return kind >= SqlType::Bit && kind <= SqlType::Float; }
  bool IsDate() const { return kind >= SqlType::Date; }
  bool operator==(const Type&) const = default;

  // "varchar"
  std::string Name() const;
  // The type as one number, as it is stored and handed to SQLite functions.
  int Code() const { return size << 16 | scale << 8 | static_cast<int>(kind); }
  static Type FromCode(int code) { return {static_cast<SqlType>(code & 0xFF), code >> 16, code >> 8 & 0xFF}; }
};

constexpr int kLongestText = 8000;
constexpr int kMostDigits = 38;
constexpr int kSmallDateTime = 16;
constexpr Type kInt{SqlType::Int};
constexpr Type kFloat{SqlType::Float};
constexpr Type kDateTime{SqlType::DateTime};
constexpr Type kText{SqlType::VarChar, kLongestText};

// A VARCHAR of that many characters, or a memo if there are too many.
Type TextType(std::size_t characters);
// An integer type as the decimal that holds it; a decimal as it is.
Type AsDecimal(Type type);
// The type of a CASE or UNION whose branches have these two.
Type CommonType(Type left, Type right);

// A value as SQLite holds it. Dates are integers (calendar.h), decimals are reals (decimal.h).
struct Value {
  enum class Kind : char { Null, Integer, Real, Text, Blob };

  static Value Integer(std::int64_t number) { return {Kind::Integer, number}; }
  static Value Real(double number) { return {Kind::Real, 0, number}; }
  static Value Text(std::string_view text) { return {Kind::Text, 0, 0, std::string(text)}; }

  bool IsNull() const { return kind == Kind::Null; }
  bool HasBytes() const { return kind >= Kind::Text; }
  std::int64_t AsInteger() const {
    return kind == Kind::Integer ? integer : kind == Kind::Real ? Truncated(real) : 0;
  }
  // Toward zero, and to the nearest end for a real beyond the integers (no integer for NaN).
  static std::int64_t Truncated(double number) {
    if (std::isnan(number)) return 0;
    if (number >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
    if (number < -0x1p63) return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(number);
  }
  double AsReal() const { return kind == Kind::Real ? real : kind == Kind::Integer ? double(integer) : 0; }
  // Exactly the same, case and blanks included.
  bool operator==(const Value& other) const;

  Kind kind = Kind::Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string bytes;
};
using Row = std::vector<Value>;

struct TypedValue {
  Value value;
  Type type;
};

// What becomes of a text that is too long for its new type.
enum class Overflow { Keep, Cut, Refuse };

// Converts as the server does; `style` is that of CONVERT.
Value Convert(const Value& value, Type from, Type to, Overflow overflow, int style = 0);
Value Convert(const TypedValue& from, Type to, Overflow overflow);
// The same, taking the bytes of a text rather than copying them.
Value Convert(TypedValue&& from, Type to, Overflow overflow);
// The same into `into`, a text into the memory that it holds.
void ConvertInto(const TypedValue& from, Type to, Overflow overflow, Value& into);

TypedValue FromVariant(const QVariant& variant);
// The same into `into`, whose memory it uses.
void FromVariantInto(const QVariant& variant, TypedValue& into);
QVariant ToVariant(const Value& value, Type type);
double ToDateTime(const Value& date);

}  // namespace tsql
