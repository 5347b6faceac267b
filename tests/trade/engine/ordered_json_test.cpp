/*
 * Checks the JSON text writer: members stay in the order they were added, and strings and numbers
 * come out in one fixed form.
 */
#include "trade/engine/ordered_json.h"

#include <gtest/gtest.h>

namespace {

TEST(OrderedJson, KeepsItsKeyOrderAndTheStoredEscapes) {
  TJsonObject object;
  object.Add("z", 1).Add("a", TJsonArray{}).Add("m", TJsonObject());
  object.Add("text", QString("a\"b\\c/d\te\nİ\x01"));
  object.Add("yes", true).Add("letter", QChar());

  EXPECT_EQ(object.ToText(),
            R"({"z":1,"a":[],"m":{},"text":"a\"b\\c\/d\te\n\u0130\u0001","yes":true,"letter":""})");
}

TEST(OrderedJson, WritesNumbersWithAPointAndFifteenDigits) {
  // 1.0 / 3 is cut to fifteen digits, and 1e20, too long for them, turns to exponent form.
  const std::vector<std::pair<double, QString>> cases = {
      {490, "490"},         {0.1, "0.1"}, {-590, "-590"},  {1.0 / 3, "0.333333333333333"},
      {46082.5, "46082.5"}, {0, "0"},     {1e20, "1e+20"}, {-693594, "-693594"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(JsonNumber(value), text) << value;
}

}  // namespace
