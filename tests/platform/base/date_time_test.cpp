#include "platform/base/date_time.h"

#include <gmock/gmock.h>

#include "platform/base/exception.h"

TEST(DateTime, CountsDaysFromTheEndOf1899) {
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2024, 2, 29), 45351);
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_EQ(DateTimeToStr(-1.25), "29.12.1899 06:00:00");
  EXPECT_EQ(DateTimeToStr(45351.9999999999), "01.03.2024");
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31) + 0.5, 1), 45351.5);
  EXPECT_EQ(LastDayOfTheMonth(EncodeDate(2024, 2, 3) + 0.5), 45351);
}

// A value goes into a variant as a UTC moment and back through its milliseconds: the same day and time of
// day as its date and its time give, on either side of 1970 and of the day that the count starts from.
TEST(DateTime, PassesThroughQtsMomentUnchanged) {
  for (const TDateTime value : {0.0, 0.25, -1.25, -0.5, 1.0 / 86'400'000, 25568.999, 25569.0, 25569.5,
                                45351.75, 45351.9999999999, -693593.0, 2958465.5, kNoDate}) {
    SCOPED_TRACE(value);
    const QDateTime moment = ToQDateTime(value);
    EXPECT_EQ(moment, QDateTime(ToQDate(value), ToQTime(value), Qt::UTC));
    EXPECT_EQ(moment.timeSpec(), Qt::UTC);
    EXPECT_EQ(FromQDateTime(moment), FromQDate(moment.date(), moment.time()));
  }
  const QDateTime local(QDate(2025, 2, 3), QTime(4, 5), Qt::LocalTime);
  EXPECT_EQ(FromQDateTime(local), EncodeDate(2025, 2, 3) + EncodeTime(4, 5));
  EXPECT_EQ(FromQDateTime(QDateTime()), 0);
}

TEST(DateTime, IsWrittenByItsFormat) {
  const TDateTime moment = EncodeDate(2025, 2, 3) + EncodeTime(4, 5, 6, 70);
  EXPECT_EQ(FormatDateTime("YYYY-MM-DD HH:MM:SS.zzz", moment), "2025-02-03 04:05:06.070");
  EXPECT_EQ(FormatDateTime("d mmmm yy dddd 'saat' h", moment), "3 Şubat 25 Pazartesi saat 4");
  EXPECT_EQ(FormatDateTime("mm/dd/yyyy", moment), "02.03.2025");
  EXPECT_EQ(DateToStr(moment, TFormatSettings::Invariant()), "02/03/2025");
}

TEST(DateTime, IsWrittenByEachOfManyFormatsInTurn) {
  const TDateTime moment = EncodeDate(2025, 2, 3) + EncodeTime(4, 5, 6, 70);
  const std::pair<const char*, const char*> cases[] = {{"yyyy", "2025"},     {"dd/mm", "03.02"},
                                                       {"h:m:s", "4:5:6"},   {"'d' d", "d 3"},
                                                       {"yy-M-D", "25-2-3"}, {"mmmm", "Şubat"}};
  for (int round = 0; round < 2; ++round)
    for (const auto& [format, text] : cases) EXPECT_EQ(FormatDateTime(format, moment), text) << format;
}

TEST(DateTime, IsReadInTheOrderOfTheSettings) {
  const TDateTime day = EncodeDate(2025, 2, 3);
  EXPECT_EQ(TryStrToDate("3.2.25"), day);
  EXPECT_EQ(TryStrToDate("02/03/2025", TFormatSettings::Invariant()), day);
  EXPECT_EQ(TryStrToDateTime("2025-02-03T12:00:00"), day + 0.5);
  EXPECT_EQ(TryStrToDateTime("03.02.2025 06:00"), day + 0.25);
  for (const QString text : {"", "45.01.2025", "1.13.2025", "3", "03.02.2025 25:00", "  .  .    "})
    EXPECT_FALSE(TryStrToDateTime(text)) << text;
}
