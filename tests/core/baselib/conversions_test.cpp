#include <gmock/gmock.h>

#include "core/baselib/numbers.h"
#include "core/baselib/periods.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "platform/base/exception.h"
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
               {2, 1e-30, 0}};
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
  EXPECT_EQ(FormatAmount(2, false, true, 1234.5), "1.234,50");
  EXPECT_EQ(FormatAmount(0, false, false, 0), "");
  EXPECT_EQ(VarToIntDef("x"), 0);
  EXPECT_EQ(VarToIntDef(1e12), -1);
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
