#include <gmock/gmock.h>

#include <bit>
#include <random>

#include "core/baselib/numbers.h"
#include "core/baselib/periods.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/variant.h"

namespace {

TEST(Numbers, RoundAsOnPaper) {
  const struct {
    int decimals;
    double value;
    double rounded;
  } cases[] = {{2, 2.675, 2.68},
               {2, -2.675, -2.68},
               {2, 0.125, 0.13},
               {2, 1.005, 1.01},
               {0, 999.5, 1000},
               {2, 0.004999999999, 0.01},
               {2, 0.00499999, 0},
               {12, 0.123456789, 0.12345679},
               {8, 123456789012.34, 123456789012.34},
               {2, 1e20, 1e20},
               {2, 1234.56, 1234.56},
               {2, -1000, -1000},
               {4, 99999999999.9999, 99999999999.9999},
               {2, 0.1 + 0.2, 0.3},
               {3, 0.1 + 0.2, 0.3},
               {2, 1e-30, 0},
               {2, 12345678901234.56, 12345678901234.56},
               {2, 99999999999999.99, 99999999999999.99},
               {0, 1234567890123456.5, 1234567890123457}};
  for (const auto& each : cases)
    EXPECT_EQ(RoundDecimal(each.decimals, each.value), each.rounded) << each.value;
  EXPECT_FALSE(std::signbit(RoundDecimal(2, -0.001)));
}

TEST(Numbers, ReadAndWriteInTheUsersFormat) {
  EXPECT_EQ(StrToFloatSafe(" 1.234,5 "), 1234.5);
  EXPECT_EQ(StrToFloatSafe("abc"), 0);
  EXPECT_EQ(FloatToStrDec(-1, false, 1.5), "1,5");
  EXPECT_EQ(FloatToStrDec(2, false, 1.5), "1,50");
  EXPECT_EQ(FloatToStrDec(2, true, 1000), "1.000");
  // All the digits of the number's shortest exact text count, up to the 17th.
  EXPECT_EQ(FloatToStrDec(2, false, 12345678901234.56), "12.345.678.901.234,56");
  EXPECT_EQ(FloatToStrDec(2, false, 99999999999999.99), "99.999.999.999.999,98");
  EXPECT_EQ(FloatToStrDec(-1, false, 1234567.123456789), "1.234.567,12345679");
  EXPECT_EQ(FormatAmount(2, false, true, 1234.5), "1.234,50");
  EXPECT_EQ(FormatAmount(0, false, false, 0), "");
  EXPECT_EQ(VarToIntDef("x"), 0);
  EXPECT_EQ(VarToIntDef(1e12), -1);
}

// StrToFloatSafe as it read every text before the plain form got a reader of its own.
double GeneralReading(const QString& text) {
  return StrToFloatDef(QString(text).remove(FormatSettings().ThousandSeparator), 0);
}

TEST(Numbers, ReadPlainAndOtherTexts) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"0", 0},
               {"7", 7},
               {"-12,5", -12.5},
               {"1.234.567,89", 1234567.89},
               {"1.2.3,4", 123.4},
               {"007,10", 7.1},
               {"0,1", 0.1},
               {"999.999.999.999.999", 999999999999999},
               {"0,000000000000001", 1e-15},
               {"1234567890123456", 1234567890123456},
               {"12345678901234567890", 12345678901234567890.0},
               {" 1.234,5 ", 1234.5},
               {"+5", 5},
               {"1e3", 1000},
               {"-1,5E-2", -0.015},
               {",5", 0.5},
               {"5,", 5},
               {"1,2,3", 0},
               {"1.5.", 15},
               {"--5", 0},
               {"5-", 0},
               {"-", 0},
               {"", 0},
               {"1 234", 0},
               {"12a", 0},
               {"inf", 0},
               {"1e400", 0}};
  for (const auto& each : cases) {
    EXPECT_EQ(std::bit_cast<quint64>(StrToFloatSafe(each.text)), std::bit_cast<quint64>(each.value))
        << each.text;
    EXPECT_EQ(std::bit_cast<quint64>(StrToFloatSafe(each.text)),
              std::bit_cast<quint64>(GeneralReading(each.text)))
        << each.text;
  }
  EXPECT_TRUE(std::signbit(StrToFloatSafe("-0,00")));
}

// Many generated texts, plain numbers and other ones, read under several settings, give the same double to
// the last bit as the general reading does.
TEST(Numbers, ReadEveryTextAsTheGeneralReadingDoes) {
  const TFormatSettings turkish = TFormatSettings::Turkish();
  TFormatSettings blanks = turkish;
  blanks.ThousandSeparator = u' ';
  TFormatSettings same = TFormatSettings::Invariant();
  same.ThousandSeparator = u'.';
  const TFormatSettings settings[] = {turkish, TFormatSettings::Invariant(), blanks, same};
  const QString pieces[] = {"0", "1", "5", "9", "0", "7",  ",", ".",
                            "-", "+", " ", "e", "E", "\t", "x", "\u0661"};
  std::mt19937 random(37);
  for (const TFormatSettings& each : settings) {
    SetFormatSettings(each);
    const QString point = each.DecimalSeparator;
    const QString thousands = each.ThousandSeparator;
    for (int round = 0; round < 40000; ++round) {
      QString text;
      if (round % 2 == 0) {
        for (int length = random() % 12; length > 0; --length) text += pieces[random() % std::size(pieces)];
      } else {
        // A plain number of up to seventeen digits, its point and thousands separators anywhere.
        if (random() % 3 == 0) text += u'-';
        const int digits = 1 + random() % 17;
        const int point_at = random() % (digits + 1);
        for (int i = 0; i < digits; ++i) {
          if (i == point_at && i > 0) text += point;
          if (random() % 6 == 0) text += thousands;
          text += QChar(static_cast<char16_t>(u'0' + random() % 10));
        }
      }
      ASSERT_EQ(std::bit_cast<quint64>(StrToFloatSafe(text)), std::bit_cast<quint64>(GeneralReading(text)))
          << text.toStdString() << " with " << point.toStdString() << " and " << thousands.toStdString();
    }
  }
  SetFormatSettings(turkish);
}

TEST(Periods, BoundsAndSteps) {
  EXPECT_EQ(GetPeriodStart(ptWeek, 2021, 1), EncodeDate(2021, 1, 4));
  EXPECT_EQ(GetPeriodEnd(ptWeek, 2020, 1), EncodeDate(2020, 1, 5));
  EXPECT_EQ(GetPeriodEnd(ptQuarter, 2024, 1), EncodeDate(2024, 3, 31));
  EXPECT_EQ(GetPeriodEnd(ptDay, 2024, 60), EncodeDate(2024, 2, 29));
  EXPECT_EQ(IncPeriod(ptMonth, 0, 1, EncodeDate(2024, 1, 31) + 0.5), EncodeDate(2024, 2, 29));
  EXPECT_EQ(IncPeriod(ptQuarter, 2024, 2, 0), EncodeDate(2024, 4, 1));
  EXPECT_EQ(DiffInMinutes(EncodeTime(10, 0, 31), EncodeTime(10, 0)), 1);
  EXPECT_EQ(DiffInMinutes(EncodeTime(10, 0), EncodeTime(10, 0, 31)), 0);
  EXPECT_EQ(VarToDateDef(VarFromDateTime(EncodeDate(2001, 6, 15))), 2);
  EXPECT_EQ(VarToDateDef("02.01.2002"), EncodeDate(2002, 1, 2));
}

TEST(Periods, FiscalYearAroundTheEntryDate) {
  TBasisClass session;
  session.Internal_Ent_Kayit_Tar = EncodeDate(2024, 2, 10);
  EXPECT_EQ(GetFiscalYearStart(4), EncodeDate(2023, 4, 1));
  EXPECT_EQ(GetFiscalYearEnd(4), EncodeDate(2024, 3, 31));
  EXPECT_EQ(GetFiscalYearEnd(0), EncodeDate(2024, 12, 31));
  EXPECT_EQ(GetFiscalYearStart(1, EncodeDate(2023, 12, 1)), EncodeDate(2023, 1, 1));
}

TEST(Texts, PackedListsAndEncodings) {
  EXPECT_EQ(SplitPipeHash("a|#||#|b|#|"), (QStringList{"a", "", "b"}));
  EXPECT_EQ(SplitPipeHash(""), QStringList());
  EXPECT_EQ(SplitHashDollar(JoinHashDollar({"", "a b", "", "c;d"})), (QStringList{"a b", "", "c", "d"}));
  EXPECT_EQ(SplitArrowBracketed("{<-a;b c->}"), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(RemoveText("İ", "işçİ"), "şç");
  EXPECT_EQ(TextCRC32("123456789"), "3421780262");
  EXPECT_EQ(ColorToHex(HexToColor("ff0010")), "FF0010");
  EXPECT_THROW(HexToColor("red"), EConvertError);
}

}  // namespace
