/*
 * Checks the conversions between a day count, Qt's dates and text; the whole part counts days from
 * 30 December 1899 and the fraction is the time of day. Several tests are tables of fixed values,
 * and the last one compares the readers with regular expressions on random text. For that,
 * DateTimeByExpression combines DateByExpression and TimeByExpression, and each of the three is
 * the yardstick for one TryStrTo function. Where no settings are passed, dates are expected day
 * first, with dots.
 */
#include "platform/base/date_time.h"

#include <gmock/gmock.h>

#include <QRegularExpression>
#include <random>

#include "platform/base/exception.h"

TEST(DateTime, CountsDaysFromTheEndOf1899) {
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2024, 2, 29), 45351);
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  // The fraction runs forward from midnight even before day 0: -1 is 29.12.1899, and .25 adds six
  // hours to it.
  EXPECT_EQ(DateTimeToStr(-1.25), "29.12.1899 06:00:00");
  // The value is about 9 microseconds short of midnight, so rounding to milliseconds carries it
  // into the next day; a time of midnight is not written.
  EXPECT_EQ(DateTimeToStr(45351.9999999999), "01.03.2024");
  // 31 January plus a month has no day 31 to land on, so it stops at 29 February and keeps its
  // noon.
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31) + 0.5, 1), 45351.5);
  EXPECT_EQ(LastDayOfTheMonth(EncodeDate(2024, 2, 3) + 0.5), 45351);
}

// A value goes into a variant as a UTC moment and back through its milliseconds: the same day and time of
// day as its date and its time give, on either side of 1970 and of the day that the count starts from.
TEST(DateTime, PassesThroughQtsMomentUnchanged) {
  // The values include one millisecond, both sides of 25569 (1 January 1970), the first day of
  // year 1 (-693593) and noon on the last day of 9999.
  for (const TDateTime value : {0.0, 0.25, -1.25, -0.5, 1.0 / 86'400'000, 25568.999, 25569.0, 25569.5,
                                45351.75, 45351.9999999999, -693593.0, 2958465.5, kNoDate}) {
    SCOPED_TRACE(value);
    const QDateTime moment = ToQDateTime(value);
    EXPECT_EQ(moment, QDateTime(ToQDate(value), ToQTime(value), Qt::UTC));
    EXPECT_EQ(moment.timeSpec(), Qt::UTC);
    EXPECT_EQ(FromQDateTime(moment), FromQDate(moment.date(), moment.time()));
  }
  // A local moment is taken by its clock reading, without a shift to UTC, so 04:05 stays 04:05 in
  // whatever zone the test runs.
  const QDateTime local(QDate(2025, 2, 3), QTime(4, 5), Qt::LocalTime);
  EXPECT_EQ(FromQDateTime(local), EncodeDate(2025, 2, 3) + EncodeTime(4, 5));
  EXPECT_EQ(FromQDateTime(QDateTime()), 0);
}

TEST(DateTime, IsWrittenByItsFormat) {
  const TDateTime moment = EncodeDate(2025, 2, 3) + EncodeTime(4, 5, 6, 70);
  // MM means the month after YYYY but the minutes after HH, so the same letters give 02 and then
  // 05.
  EXPECT_EQ(FormatDateTime("YYYY-MM-DD HH:MM:SS.zzz", moment), "2025-02-03 04:05:06.070");
  EXPECT_EQ(FormatDateTime("d mmmm yy dddd 'saat' h", moment), "3 Şubat 25 Pazartesi saat 4");
  // The slash stands for the settings' date separator, hence dots here and slashes under the
  // invariant settings.
  EXPECT_EQ(FormatDateTime("mm/dd/yyyy", moment), "02.03.2025");
  EXPECT_EQ(DateToStr(moment, TFormatSettings::Invariant()), "02/03/2025");
}

TEST(DateTime, IsWrittenByEachOfManyFormatsInTurn) {
  const TDateTime moment = EncodeDate(2025, 2, 3) + EncodeTime(4, 5, 6, 70);
  const std::pair<const char*, const char*> cases[] = {{"yyyy", "2025"},     {"dd/mm", "03.02"},
                                                       {"h:m:s", "4:5:6"},   {"'d' d", "d 3"},
                                                       {"yy-M-D", "25-2-3"}, {"mmmm", "Şubat"}};
  // The second round asks for each format again after all the others, so a result mixed up with an
  // earlier format's would show.
  for (int round = 0; round < 2; ++round)
    for (const auto& [format, text] : cases) EXPECT_EQ(FormatDateTime(format, moment), text) << format;
}

TEST(DateTime, IsReadInTheOrderOfTheSettings) {
  const TDateTime day = EncodeDate(2025, 2, 3);
  EXPECT_EQ(TryStrToDate("3.2.25"), day);
  EXPECT_EQ(TryStrToDate("02/03/2025", TFormatSettings::Invariant()), day);
  EXPECT_EQ(TryStrToDateTime("2025-02-03T12:00:00"), day + 0.5);
  EXPECT_EQ(TryStrToDateTime("03.02.2025 06:00"), day + 0.25);
  // These fail on a day or month out of range, a lone number, an hour of 25, or separators with no
  // digits between them.
  for (const QString text : {"", "45.01.2025", "1.13.2025", "3", "03.02.2025 25:00", "  .  .    "})
    EXPECT_FALSE(TryStrToDateTime(text)) << text;
}

TEST(DateTime, ReadsExactlyItsPattern) {
  const TDateTime day = EncodeDate(2025, 2, 3);
  TFormatSettings dotted_time;
  dotted_time.TimeSeparator = u'.';
  TFormatSettings year_first;
  year_first.ShortDateFormat = "yyyy/mm/dd";
  // Each case refers to its settings instead of copying them, so the two local ones must be
  // declared before the table and outlive it. The cases show that four digits are a literal year
  // (0025 is year 25), that a leading four-digit number is the year even in day-first settings,
  // and that a fraction is cut to milliseconds, not rounded: .1239 gives 123.
  const struct {
    const char16_t* text;
    const TFormatSettings& settings;
    std::optional<TDateTime> read;
  } cases[] = {
      {u" \t3 . 2 - 2025\n", FormatSettings(), day},
      {u"3/2/0025", FormatSettings(), EncodeDate(25, 2, 3)},
      {u"2025-2-3", year_first, day},
      {u"25.2.3", year_first, day},
      {u"2025.2.3 12:00", FormatSettings(), day + 0.5},
      {u"03.02.2025T6:0:0,5", FormatSettings(), day + 0.25 + EncodeTime(0, 0, 0, 500)},
      {u"6:00:00.1239", FormatSettings(), EncodeTime(6, 0, 0, 123)},
      {u"6.00.00.012", dotted_time, EncodeTime(6, 0, 0, 12)},
      {u"3.2.2025 6.00", dotted_time, day + 0.25},
      {u"\u00a03.2.2025\u00a0", FormatSettings(), std::nullopt},
      {u"\u0663.2.2025", FormatSettings(), std::nullopt},
      {u"3.2.20251", FormatSettings(), std::nullopt},
      {u"3.123.2025", FormatSettings(), std::nullopt},
      {u"3..2025", FormatSettings(), std::nullopt},
      {u"3.2.", FormatSettings(), std::nullopt},
      {u"3.2 x", FormatSettings(), std::nullopt},
      {u"6:00:", FormatSettings(), std::nullopt},
      {u"6:00:00.", FormatSettings(), std::nullopt},
      {u"6:00:00.1234567890", FormatSettings(), std::nullopt},
      {u" 6 :00", FormatSettings(), std::nullopt},
      {u"3.2.2025  6:00", FormatSettings(), day + 0.25},
      {u"3.2.2025 6:00 x", FormatSettings(), std::nullopt},
  };
  for (const auto& [text, settings, read] : cases)
    EXPECT_EQ(TryStrToDateTime(QString::fromUtf16(text), settings), read) << QString::fromUtf16(text);
}

namespace {

// The readers of dates and times as regular expressions, as they were written before they were read by hand.
std::optional<TDateTime> DateByExpression(const QString& text, const TFormatSettings& settings) {
  static const QRegularExpression kDate(R"(^\s*(\d{1,4})\s*[./-]\s*(\d{1,2})(?:\s*[./-]\s*(\d{1,4}))?\s*$)");
  const auto match = kDate.match(text);
  if (!match.hasMatch()) return {};
  const QString first = match.captured(1), third = match.captured(3);
  const int second = match.captured(2).toInt();
  // Only the first letter of the short date format decides the order: d, y, or otherwise month
  // first. An empty format counts as day first.
  const QChar order = settings.ShortDateFormat.isEmpty() ? u'd' : settings.ShortDateFormat[0].toLower();
  // One or two digits fall into the hundred years that begin 50 years before the current one. If
  // that is 1975, 25 gives 1975 + (25 - 75 + 100) % 100 = 2025, 75 gives 1975 and 74 gives 2074.
  // Three or four digits are taken as they are.
  const auto full_year = [](const QString& digits) {
    const int year = digits.toInt();
    if (digits.size() > 2) return year;
    const int earliest = QDate::currentDate().year() - 50;
    return earliest + (year - earliest % 100 + 100) % 100;
  };
  // A four-digit first number is the year whatever the settings say. Without a third number the
  // day becomes 0, which is no valid date, so "2025.2" is not read.
  if (first.size() == 4 || (order == u'y' && !third.isEmpty()))
    return TryEncodeDate(full_year(first), second, third.toInt());
  // Two numbers alone are a day and a month of the current year. Year-first settings also come
  // here in that case and read the month first.
  const int year = third.isEmpty() ? QDate::currentDate().year() : full_year(third);
  return order == u'd' ? TryEncodeDate(year, second, first.toInt())
                       : TryEncodeDate(year, first.toInt(), second);
}

std::optional<TDateTime> TimeByExpression(const QString& text, const TFormatSettings& settings) {
  static const QRegularExpression kTime(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:[.,:](\d{1,9}))?)?\s*$)");
  // Turning the settings' separator into a colon lets one expression serve them all. With a dot as
  // separator, the dot before the fraction turns too, which is why the expression also accepts a
  // colon there.
  const auto match = kTime.match(QString(text).replace(settings.TimeSeparator, u':'));
  if (!match.hasMatch()) return {};
  // The fraction is padded or cut to three digits: "5" becomes 500, "1239" becomes 123, and a
  // missing one 000. Missing seconds read as 0.
  const QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                   match.captured(4).leftJustified(3, u'0', true).toInt());
  if (!time.isValid()) return {};
  return static_cast<double>(time.msecsSinceStartOfDay()) / 86'400'000;
}

std::optional<TDateTime> DateTimeByExpression(const QString& text, const TFormatSettings& settings) {
  static const QRegularExpression kGap("[ T]");
  // The whole text is tried as a date first, because a date may hold blanks of its own, as "3 . 2
  // - 2025" does, and would be torn apart at the last one.
  if (const auto date = DateByExpression(text, settings)) return date;
  const QString trimmed = text.trimmed();
  const qsizetype gap = trimmed.lastIndexOf(kGap);
  const auto time = TimeByExpression(trimmed.mid(gap + 1), settings);
  // Without a gap, mid(0) has handed over the whole text, so the time alone is the answer.
  if (!time || gap < 0) return time;
  const auto date = DateByExpression(trimmed.left(gap), settings);
  if (!date) return {};
  return *date + *time;
}

}  // namespace

// Texts of dates and times, each piece at times replaced by any other (Unicode's spaces and digits among
// them, which \s and \d do not match), read as the regular expressions read them, under four settings.
TEST(DateTime, ReadsAsItsRegularExpressionsRead) {
  const std::vector<std::vector<const char16_t*>> kinds = {
      {u"3", u"12", u"2025", u"1", u"25", u"06", u"0", u"123", u"99999", u"1234567890", u"\u0663", u"\uff11",
       u"\U0001d7d9"},
      {u"", u" ", u"\t", u"\n", u"\v", u"\r", u"  ", u"\u00a0", u"\u2003"},
      {u".", u"/", u"-", u":", u","},
      {u":", u".", u",", u"x"},
      {u" ", u"T", u"  ", u"x", u"\n"},
  };
  // The values index `kinds`, so both must keep the same order.
  enum Kind { kDigits, kSpace, kDateMark, kTimeMark, kGap };
  const std::vector<std::vector<Kind>> shapes = {
      {kSpace, kDigits, kSpace, kDateMark, kSpace, kDigits, kSpace},
      {kSpace, kDigits, kSpace, kDateMark, kSpace, kDigits, kSpace, kDateMark, kSpace, kDigits, kSpace},
      {kSpace, kDigits, kTimeMark, kDigits, kSpace},
      {kSpace, kDigits, kTimeMark, kDigits, kTimeMark, kDigits, kTimeMark, kDigits, kSpace},
      {kSpace, kDigits, kDateMark, kDigits, kDateMark, kDigits, kGap, kDigits, kTimeMark, kDigits, kTimeMark,
       kDigits, kSpace},
  };
  TFormatSettings dotted_time;
  dotted_time.TimeSeparator = u'.';
  TFormatSettings year_first;
  year_first.ShortDateFormat = "yyyy/mm/dd";
  const TFormatSettings* settings[] = {&FormatSettings(), &TFormatSettings::Invariant(), &dotted_time,
                                       &year_first};
  // A fixed seed gives the same texts on every run, so a mismatch can be repeated.
  std::mt19937 random(37);
  const auto any = [&](const std::vector<const char16_t*>& pieces) {
    return QString::fromUtf16(pieces[random() % pieces.size()]);
  };
  int read = 0;
  for (int round = 0; round < 100'000; ++round) {
    QString text;
    // About one piece in 16 comes from a kind drawn at random, which may be the expected one
    // again; the rest follow the shape, so many texts stay close to readable.
    for (const Kind kind : shapes[random() % shapes.size()])
      text += any(kinds[random() % 16 == 0 ? random() % kinds.size() : kind]);
    const TFormatSettings& these = *settings[round % std::size(settings)];
    const std::optional<TDateTime> expected = DateTimeByExpression(text, these);
    ASSERT_EQ(TryStrToDateTime(text, these), expected) << text;
    ASSERT_EQ(TryStrToDate(text, these), DateByExpression(text, these)) << text;
    ASSERT_EQ(TryStrToTime(text, these), TimeByExpression(text, these)) << text;
    read += expected.has_value();
  }
  // Guards against a run in which nearly every text is refused and the comparisons agree on
  // nothing but failures.
  EXPECT_GT(read, 1'000);
}
