#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

#include "platform/database/driver.h"
#include "suite/tsql/lexer.h"

namespace {

std::string Described(const tsql::TypedValue& value) {
  return std::to_string(int(value.value.kind)) + ":" + value.value.bytes + ":" +
         std::to_string(value.value.integer) + ":" + std::to_string(int(value.type.kind)) + "," +
         std::to_string(value.type.size) + "," + std::to_string(value.type.scale);
}

// A text with its values inline is taken apart in one pass of its own; it finds the slots that the lexer
// finds, with the same values.
TEST(ShapeTest, FindsTheSlotsThatTheLexerFinds) {
  const char* texts[] = {
      "SELECT 1",
      "select a, 'it''s', N'ş', n'x' FROM T WHERE B = NULL OR C IN (NULL, 2.50, .5, 1e3, 1E-2, 0x0aF)",
      "INSERT INTO T VALUES (NULL,NULL) -- 'no' 5\r\nSELECT 7 /* 8 /* nested 'x' */ 9 */ , 10",
      "SELECT [A 1], \"B 2\", [x]]y], S_YEDEK1, @V2, @@ROWCOUNT, #T1, ##T2 FROM T WHERE X=NULL AND Y = null",
      "UPDATE T SET A=-1, B = 3 - -2, C=D*4, E>=5, F<>6, G!=7 WHERE H IS NULL",
      "SELECT 'a''', '''', '', 12345678901, 123456789012345678901234567890, 00012.3400",
      "EXEC P 1,'x',NULL;NULL",
      "SELECT ':P', 'x?y', \xC3\xA7ok FROM T",
  };
  for (const char* text : texts) {
    const tsql::Shape shape = tsql::ShapeOf(text, {});
    const tsql::ShapeCache::Known known = tsql::ShapeCache::Read(text);
    EXPECT_EQ(*shape.text, *known.text) << text;
    ASSERT_EQ(shape.values.size(), known.parts.size()) << text;
    for (std::size_t i = 0; i < known.parts.size(); ++i)
      EXPECT_EQ(Described(shape.values[i]), Described(known.parts[i].literal)) << text << " #" << i;
  }
}

// A long text passes over the bytes between its slots that repeat those of some slots before; where what
// follows them starts otherwise, or the same bytes are other tokens, it finds the slots that the lexer finds.
TEST(ShapeTest, FindsTheSlotsOfRepeatedStatementsThatTheLexerFinds) {
  const char* units[] = {
      " SET @A = %1 SELECT X FROM T WHERE K = 'k%1' AND V = N'v' AND W IN (NULL, %1) ",
      " SELECT A-%1, B<%1, C = 'x' FROM T WHERE D = .5 AND E = N.5 ",
  };
  // Each change of a unit's text, in some of its repetitions: what the lexer makes of the bytes around a
  // slot.
  const std::pair<const char*, const char*> changes[] = {
      {"= 'k", "= k"},   {"= 'k", "= 5.5 + 'k"}, {"= 'k", "= NULL + 'k"},  {"= 'k", "= N'k"},
      {"= 'k", "= Nk"},  {"(NULL,", "(NULL ,"},  {"(NULL,", "(X NULL,"},   {"A-", "A--"},
      {"B<", "B<="},     {"B<", "B<>"},          {"N.5", "N'5'"},          {"N.5", "N5"},
      {"= .5", "= 0.5"}, {"= .5", "=.5"},        {"C = 'x'", "C = 'x''y'"}};
  for (const char* unit : units) {
    for (const auto& [from, to] : changes) {
      QString text;
      for (int i = 0; i < 40; ++i) {
        QString piece = QString(unit).arg(i * 37 % 1000);
        if (i % 7 == 3) piece.replace(from, to);
        text += piece + (piece.contains("--") ? "\n" : "");
      }
      const std::string sql = text.toStdString();
      std::vector<tsql::TypedValue> values;
      std::vector<tsql::SlotPlace> places;
      ASSERT_TRUE(tsql::FindSlots(sql, values, places)) << sql;
      std::string lexed, found;
      tsql::Lexer lexer(sql);
      for (tsql::Token token = lexer.Next(); token.kind != tsql::Token::Kind::End; token = lexer.Next()) {
        if (token.IsSlot())
          lexed += std::to_string(token.text.data() - sql.data()) + "+" + std::to_string(token.text.size()) +
                   "=" + Described(tsql::LiteralOf(token)) + " ";
      }
      for (std::size_t i = 0; i < places.size(); ++i)
        found += std::to_string(places[i].offset) + "+" + std::to_string(places[i].size) + "=" +
                 Described(values[i]) + " ";
      EXPECT_EQ(found, lexed) << sql;
    }
  }
}

// A decimal is read as the nearest double, with its digits and scale, however it is read.
TEST(ShapeTest, ReadsADecimalAsTheNearestDouble) {
  const std::tuple<const char*, int, int> cases[] = {{"18.0", 3, 1},
                                                     {"0.5", 1, 1},
                                                     {".5", 1, 1},
                                                     {"00012.3400", 6, 4},
                                                     {"2.675", 4, 3},
                                                     {"0.1", 1, 1},
                                                     {"123456789012.345", 15, 3},
                                                     {"999999999999999.9", 16, 1},
                                                     {"0.000000000000001", 15, 15},
                                                     {"1.000000000000001", 16, 15},
                                                     {"9007199254740.993", 16, 3}};
  for (const auto& [text, size, scale] : cases) {
    tsql::Lexer lexer(text);
    const tsql::TypedValue value = tsql::LiteralOf(lexer.Next());
    double expected = 0;
    std::from_chars(text, text + std::strlen(text), expected);
    EXPECT_EQ(value.value.kind, tsql::Value::Kind::Real) << text;
    EXPECT_EQ(value.value.real, expected) << text;
    EXPECT_EQ(value.type.kind, SqlType::Decimal) << text;
    EXPECT_EQ(value.type.size, size) << text;
    EXPECT_EQ(value.type.scale, scale) << text;
  }
}

// A text with its values inline that is much like the one before it is scanned from one of the slots that the
// two share: each text of the list, given after the one above it, has the shape that it has on its own.
TEST(ShapeTest, ShapesATextLikeTheOneBeforeAsItDoesOnItsOwn) {
  const char* texts[] = {
      "SELECT * FROM (SELECT A, 'x' B FROM T WHERE C = 1) K WHERE K.ID IN (12345)",
      "SELECT * FROM (SELECT A, 'x' B FROM T WHERE C = 1) K WHERE K.ID IN (12346)",
      "SELECT * FROM (SELECT A, 'x' B FROM T WHERE C = 1) K WHERE K.ID IN (7,NULL,12346)",
      "SELECT * FROM (SELECT A, 'x' B FROM T WHERE C = 1) K WHERE K.ID IN (7,NULLS)",
      "SELECT * FROM (SELECT A, 'x' B FROM T WHERE C = 1) K WHERE K.ID IN (7",
      "SELECT * FROM (SELECT A, 'xy' B FROM T WHERE C = 1) K WHERE K.ID IN (7)",
      "SELECT * FROM (SELECT A, 'xy''z' B FROM T WHERE C = 1) K WHERE K.ID IN (7)",
      "SELECT * FROM (SELECT A, 'xy' B FROM T WHERE C = 1e5) K WHERE K.ID IN (7)",
      "SELECT * FROM (SELECT A, 'xy' B FROM T WHERE C = 1e) K WHERE K.ID IN (7)",
      "SELECT * FROM (SELECT A, 'xy' B FROM T WHERE C = 1 -- 2\n) K WHERE K.ID IN (7)",
      "SELECT * FROM (SELECT A, 'xy' B FROM T WHERE C = 1 /* 2 */) K WHERE K.ID IN (7)",
      "SELECT * FROM (SELECT A, 'xy' B FROM T WHERE C = 1 /* 2 */) K WHERE K.ID IN (7)",
      "SELECT * FROM (SELECT A, 'xy' B FROM T WHERE C = 1 ) K WHERE K.ID IN (0x7F)",
      "SELECT * FROM (SELECT A, 'xy' B FROM T WHERE C = 1.",
      "SELECT 1",
      "SELECT 1, N'a'",
      "SELECT 1, NULL",
      "SELECT 1'a'",
      "SELECT 12'a'",
      "SELECT 1e+'a'",
      "SELECT 1e+5'a'",
  };
  tsql::ShapeCache cache;
  for (const char* text : texts) {
    const std::string utf8 = text;
    const tsql::Shape alone = tsql::ShapeOf(text, {});
    const tsql::Shape shape =
        cache.ShapeOf(QString::fromUtf8(text), {}, [&]() -> const std::string& { return utf8; });
    EXPECT_EQ(*shape.text, *alone.text) << text;
    ASSERT_EQ(shape.values.size(), alone.values.size()) << text;
    for (std::size_t i = 0; i < alone.values.size(); ++i)
      EXPECT_EQ(Described(shape.values[i]), Described(alone.values[i])) << text << " #" << i;
  }
}

TEST(ShapeTest, RefusesWhatTheLexerRefuses) {
  for (const char* text : {"SELECT 'open", "SELECT [open", "SELECT 1 /* open", "SELECT ?"})
    EXPECT_THROW(tsql::ShapeOf(text, {}), EDriverError) << text;
}

}  // namespace
