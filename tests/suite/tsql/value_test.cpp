#include <gtest/gtest.h>

#include <cmath>

#include "suite/tsql/decimal.h"
#include "suite/tsql/value.h"

namespace {

using tsql::Convert;
using tsql::Overflow;
using tsql::Type;
using tsql::Value;

constexpr Type kFloat{SqlType::Float};
constexpr Type kMoney{SqlType::Decimal, 28, 8};
constexpr Type kSmall{SqlType::SmallInt};

// Stored numbers mostly need no rounding: a whole number comes out of a decimal's rounding as it went in, at
// every scale and below 15 digits, so it may be stored without it.
TEST(ValueTest, RoundingLeavesWholeNumbersAsTheyAre) {
  for (const double magnitude :
       {1.0, 7.0, 99.0, 12345.0, 4294967297.0, 123456789012345.0, 999999999999999.0}) {
    for (const int scale : {0, 1, 2, 4, 6, 8, 12, 18, 22, 30}) {
      for (const double number : {magnitude, -magnitude}) {
        EXPECT_EQ(tsql::RoundToScale(number, scale), number) << number << " at scale " << scale;
      }
    }
  }
}

// Each number converted into a type as the server stores it: those that only need a check, and those that
// need more, which are rounded, cut or refused as before.
TEST(ValueTest, ConvertsNumbersIntoTheColumnsType) {
  struct Case {
    Value value;
    Type from, to;
    Value stored;
  };
  const Case cases[] = {
      {Value::Real(3), kFloat, kMoney, Value::Real(3)},
      {Value::Real(-250), kMoney, kMoney, Value::Real(-250)},
      {Value::Real(2.675), kFloat, {SqlType::Decimal, 10, 2}, Value::Real(2.68)},
      {Value::Real(0.125), kMoney, {SqlType::Decimal, 10, 2}, Value::Real(0.13)},
      {Value::Real(1e15 + 2), kFloat, {SqlType::Decimal, 38, 0}, Value::Real(1e15 + 2)},
      {Value::Integer(42), tsql::kInt, kMoney, Value::Real(42)},
      {Value::Integer(42), tsql::kInt, kFloat, Value::Real(42)},
      {Value::Real(2.5), kMoney, kFloat, Value::Real(2.5)},
      {Value::Integer(-32768), tsql::kInt, kSmall, Value::Integer(-32768)},
      {Value::Integer(1), tsql::kInt, {SqlType::Bit}, Value::Integer(1)},
      {Value::Integer(7), tsql::kInt, {SqlType::Bit}, Value::Integer(1)},
      {Value::Real(7.6), kFloat, tsql::kInt, Value::Integer(7)},
      {Value::Text("12"), {SqlType::VarChar, 2}, kMoney, Value::Real(12)},
  };
  for (const Case& each : cases) {
    const Value stored = Convert(each.value, each.from, each.to, Overflow::Refuse);
    EXPECT_EQ(stored, each.stored) << each.value.AsReal() << " into " << each.to.Name();
  }
  // A negative zero is stored as zero.
  EXPECT_FALSE(std::signbit(Convert(Value::Real(-0.0), kFloat, kMoney, Overflow::Refuse).real));
  // Numbers beyond the type are refused.
  const Case refused[] = {
      {Value::Real(100000), kFloat, {SqlType::Decimal, 7, 3}, {}},
      {Value::Integer(100000), tsql::kInt, {SqlType::Decimal, 5, 0}, {}},
      {Value::Integer(32768), tsql::kInt, kSmall, {}},
      {Value::Integer(256), tsql::kInt, {SqlType::TinyInt}, {}},
      {Value::Integer(-1), tsql::kInt, {SqlType::TinyInt}, {}},
      {Value::Integer(std::int64_t(1) << 40), {SqlType::BigInt}, tsql::kInt, {}},
  };
  for (const Case& each : refused) {
    try {
      Convert(each.value, each.from, each.to, Overflow::Refuse);
      ADD_FAILURE() << each.value.AsReal() << " was stored into " << each.to.Name();
    } catch (const EDriverError& error) {
      EXPECT_EQ(error.NativeError(), 8115);
    }
  }
}

}  // namespace
