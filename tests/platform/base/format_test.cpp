/*
 * Checks how numbers, variants and lists turn into text and back, mostly under default settings
 * with a decimal comma and dots between thousands. Tables and short calls pin down rounding,
 * refused input, and the quoting that lets a list survive a round trip.
 */
#include "platform/base/format.h"

#include <gmock/gmock.h>

#include "platform/base/exception.h"
#include "platform/base/string_list.h"
#include "platform/base/variant.h"

TEST(FormatFloat, FollowsItsMask) {
  // Halves round by their decimal digits, so 2.675 gives 2,68 although its binary value lies just
  // below. A result of zero loses its minus sign. Three sections serve positive, negative and zero
  // values. An empty mask keeps 15 significant digits, so 0.1 + 0.2 gives 0,3.
  const struct {
    QString mask;
    double value;
    QString text;
  } cases[] = {
      {"#,##0.00", 12345.5, "12.345,50"},
      {"#,##0.00", 2.675, "2,68"},
      {"#,##0.00", -999999.995, "-1.000.000,00"},
      {"#,##0.00", -0.001, "0,00"},
      {"0.00", 0.005, "0,01"},
      {"#,##0.###", 7, "7"},
      {"#,##", 0, ""},
      {"#.##", 0.5, ",5"},
      {"000", 7, "007"},
      {"0", 1e20, "100000000000000000000"},
      {"0.0 'TL.';(0.0);-", 3, "3,0 TL."},
      {"0.0 'TL.';(0.0);-", -3, "(3,0)"},
      {"0.0 'TL.';(0.0);-", 0, "-"},
      {"", 0.1 + 0.2, "0,3"},
      {"", 0.00000123, "0,00000123"},
      {"", -0.0, "0"},
      {"", -123456789012345.6, "-123456789012346"},
      {"", 999999999999999.9, "1000000000000000"},
      {"", 1e-15, "0,000000000000001"},
      {"", 1e15, "1E15"},
  };
  for (const auto& [mask, value, text] : cases)
    EXPECT_EQ(FormatFloat(mask, value), text) << mask << " " << value;
}

TEST(ReadingNumbers, TakesOnlyTheSettingsOwnSeparator) {
  EXPECT_EQ(TryStrToFloat(" -12,5 "), -12.5);
  EXPECT_EQ(TryStrToFloat("12.5", TFormatSettings::Invariant()), 12.5);
  // A dot is refused here, not skipped as a thousands mark, so "12.5" cannot turn into 125.
  for (const QString text : {"", "12.5", "1,2,3", "inf", "nan", "1e999", "1;DROP"})
    EXPECT_FALSE(TryStrToFloat(text)) << text;
  EXPECT_FALSE(TryStrToFloat("1,5", TFormatSettings::Invariant()));
  EXPECT_THROW(StrToInt("3000000000"), EConvertError);
}

TEST(Format, SurvivesWrongArguments) {
  EXPECT_EQ(Format("%s: %.3d [%-4s] %.1f %n", "Depo", -7, "a", 1.25, 1234), "Depo: -007 [a   ] 1,3 1.234,00");
  EXPECT_EQ(Format("%1:s %0:s", "a", "b"), "b a");
  // A text given to %d is written as it is, and a missing argument leaves nothing.
  EXPECT_EQ(Format("%d %s|%s", "text", 1.5), "text 1,5|");
  // An argument's own %s is not expanded again.
  EXPECT_EQ(Format("100%% %s % ", "%s"), "100% %s % ");
}

TEST(Variants, ConvertAndCompareByType) {
  const QVariant day = VarFromDateTime(EncodeDate(2025, 3, 15));
  EXPECT_EQ(VarToStr(day), "15.03.2025");
  EXPECT_EQ(VarToDateTime("15.03.2025"), VarToFloat(day));
  EXPECT_EQ(VarToFloat({}), 0);
  EXPECT_THROW(VarToFloat("abc"), EConvertError);
  EXPECT_THROW(VarToInt(1e12), EConvertError);
  // Null sorts before -1, so it is not compared as the 0 that VarToFloat makes of it.
  EXPECT_LT(CompareVariants({}, -1), 0);
  // Compared as numbers; as texts, "9" would come after "10".
  EXPECT_LT(CompareVariants(9, 10.0), 0);
  EXPECT_EQ(CompareVariants("ışık", "IŞIK"), 0);
}

TEST(StringLists, DelimitedTextComesBackAsItWas) {
  // Blanks separate items too unless kept, a doubled quote stands for one, and a trailing comma
  // adds an empty item.
  EXPECT_EQ(SplitDelimited(R"( a b , "c,""d",,e,)"), QStringList({"a", "b", "c,\"d", "", "e", ""}));
  EXPECT_EQ(SplitDelimited("a b;c", ';', Blanks::kKeep), QStringList({"a b", "c"}));
  for (const QStringList& items : QList<QStringList>{{}, {""}, {"", ""}, {"a b", "\"", "c,d", ""}})
    EXPECT_EQ(SplitDelimited(JoinDelimited(items)), items);
}

TEST(StringLists, KeepNamedValues) {
  QStringList lines{"Title=a=b", "plain"};
  EXPECT_EQ(ValueOfName(lines, "TITLE"), "a=b");
  SetValueOfName(lines, "Size", "3");
  // An empty value removes the line, and names match without regard to case.
  SetValueOfName(lines, "title", "");
  EXPECT_EQ(lines, QStringList({"plain", "Size=3"}));
}
