/*
 * Moments are converted here to and from calendar dates, text and date parts, with QDate doing the
 * calendar arithmetic. Nearly everything rests on splitting a moment into a whole day, rounded
 * down, and a time of day that is never negative, which keeps dates before 1900 right. Text is
 * read from front to back by MomentReader, and formatting picks a Qt layout by style. Parts of a
 * fixed length are handled in milliseconds, while years, quarters and months are counted in
 * months. Bad input ends in an error through Fail, except where an optional is returned.
 */
#include "suite/tsql/calendar.h"

#include "suite/tsql/error.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

// QDate numbers days by Julian day; subtracting this makes 1900-01-01 day 0.
constexpr qint64 kJulianDayOf1900 = 2'415'021;
constexpr Moment kHour = 60 * kMinute;

// Division in C++ rounds toward zero, which would put the last millisecond of 1899 on day 0. A
// negative remainder takes one more off, so -1 falls on day -1. The unit must be positive.
std::int64_t FloorDivide(std::int64_t value, std::int64_t unit) { return value / unit - (value % unit < 0); }

QDate DateOf(Moment moment) { return QDate::fromJulianDay(kJulianDayOf1900 + FloorDivide(moment, kDay)); }

Moment MomentOf(QDate date) { return (date.toJulianDay() - kJulianDayOf1900) * kDay; }

// From 0 to kDay - 1 for negative moments too: -1 gives 86,399,999.
Moment TimeOf(Moment moment) { return moment - StartOfDay(moment); }

[[noreturn]] void FailOutOfRange() {
  Fail(242, "The conversion to a datetime data type resulted in an out-of-range value.");
}

// Each step takes what it recognizes off the front of rest_, while text_ stays whole for the error
// message. Both are views, so the caller's text must outlive the reader. Text of the wrong form
// ends in Refuse, and well-formed numbers that make no date or time end in FailOutOfRange.
class MomentReader {
 public:
  MomentReader(std::string_view text, bool day_first)
      : text_(text), rest_(TrimLeft(TrimRight(text))), day_first_(day_first) {}

  Moment Read() {
    // Blank text is the moment 0, midnight of 1900-01-01.
    if (rest_.empty()) return 0;
    const auto after_digits = rest_.find_first_not_of("0123456789");
    // A colon after the first digits means that there is no date, so "12:30" is a time on
    // 1900-01-01.
    const Moment date = after_digits != rest_.npos && rest_[after_digits] == ':' ? 0 : Date();
    if (!Accept("T")) rest_ = TrimLeft(rest_);
    const Moment time = rest_.empty() ? 0 : Time();
    // Whatever neither the date nor the time has consumed makes the whole text invalid.
    if (!rest_.empty()) Refuse();
    return date + time;
  }

 private:
  struct Number {
    int value = 0;
    int digits = 0;
  };

  [[noreturn]] void Refuse() const {
    Fail(241, "Conversion failed when converting date and/or time from character string '" +
                  std::string(text_) + "'.");
  }

  // Takes one character if it is among those given; the argument is a set, not a word.
  bool Accept(std::string_view any_of) {
    if (rest_.empty() || any_of.find(rest_[0]) == any_of.npos) return false;
    rest_.remove_prefix(1);
    return true;
  }

  Number Digits() {
    Number number;
    for (; !rest_.empty() && rest_[0] >= '0' && rest_[0] <= '9'; rest_.remove_prefix(1)) {
      // Eight digits are enough for yyyymmdd and keep the value well within an int.
      if (++number.digits > 8) Refuse();
      number.value = number.value * 10 + (rest_[0] - '0');
    }
    if (number.digits == 0) Refuse();
    return number;
  }

  static Moment Checked(Number year, int month, int day) {
    // The count of digits decides, not the value: "49" becomes 2049 and "50" becomes 1950, but
    // "0049" stays the year 49.
    if (year.digits <= 2) year.value += year.value < 50 ? 2000 : 1900;
    const auto moment = MomentOfDate(year.value, month, day);
    if (!moment) FailOutOfRange();
    return *moment;
  }

  Moment Date() {
    const Number first = Digits();
    if (!Accept("/-.")) {
      // Without separators, four digits are a year alone and mean its first of January.
      if (first.digits == 4) return Checked(first, 1, 1);
      if (first.digits != 6 && first.digits != 8) Refuse();
      // 20240315 splits into 2024, 3 and 15. Taking 4 from the digits leaves the year 4 of 8 or 2
      // of 6, so that Checked adds a century to 240315 only.
      return Checked({first.value / 10000, first.digits - 4}, first.value / 100 % 100, first.value % 100);
    }
    const Number second = Digits();
    if (!Accept("/-.")) Refuse();
    const Number third = Digits();
    // A leading year of four digits fixes the order as year, month, day, whatever the style.
    // Otherwise day_first_ decides whether 03/04/2024 is the 3rd of April or the 4th of March.
    if (first.digits == 4) return Checked(first, second.value, third.value);
    return day_first_ ? Checked(third, second.value, first.value) : Checked(third, first.value, second.value);
  }

  Moment Time() {
    int hour = Digits().value;
    if (!Accept(":")) Refuse();
    const int minute = Digits().value;
    const int second = Accept(":") ? Digits().value : 0;
    int millisecond = 0;
    // After a colon the digits are a number of milliseconds, after a point a decimal fraction:
    // ":5" is 5 ms and ".5" is 500 ms.
    if (Accept(":")) {
      millisecond = Digits().value;
    } else if (Accept(".")) {
      Number fraction = Digits();
      // The fraction is brought to exactly three digits: 5 grows to 500, and 1234567 is cut, not
      // rounded, to 123.
      for (; fraction.digits < 3; ++fraction.digits) fraction.value *= 10;
      for (; fraction.digits > 3; --fraction.digits) fraction.value /= 10;
      millisecond = fraction.value;
    }
    if (const std::string half = KeyOf(TrimLeft(rest_)); half == "AM" || half == "PM") {
      // The remainder makes 12 AM hour 0 and 12 PM hour 12, while 1 PM becomes 13.
      hour = hour % 12 + (half == "PM" ? 12 : 0);
      rest_ = {};
    }
    if (hour > 23 || minute > 59 || second > 59 || millisecond > 999) FailOutOfRange();
    return hour * kHour + minute * kMinute + second * 1000 + millisecond;
  }

  std::string_view text_;
  std::string_view rest_;
  bool day_first_;
};

// The length of the parts that have a fixed one.
Moment LengthOf(DatePart part) {
  switch (part) {
    case DatePart::Week:
    case DatePart::IsoWeek:
      return 7 * kDay;
    case DatePart::Hour:
      return kHour;
    case DatePart::Minute:
      return kMinute;
    case DatePart::Second:
      return 1000;
    case DatePart::Millisecond:
      return 1;
    // Day, DayOfYear and Weekday all count whole days. Year, Quarter and Month would end up here
    // too, so callers must first see that MonthsIn is 0.
    default:
      return kDay;
  }
}

// Zero marks a part that is not made of months and has a length from LengthOf.
int MonthsIn(DatePart part) {
  return part == DatePart::Year ? 12 : part == DatePart::Quarter ? 3 : part == DatePart::Month ? 1 : 0;
}

}  // namespace

std::optional<DatePart> DatePartNamed(const std::string& name) {
  using enum DatePart;
  // Some short names mislead: Y is the day of the year, not the year, and M is the month, while a
  // minute is MI or N.
  static const std::map<std::string, DatePart> kNames = {{"YEAR", Year},
                                                         {"YYYY", Year},
                                                         {"YY", Year},
                                                         {"QUARTER", Quarter},
                                                         {"QQ", Quarter},
                                                         {"Q", Quarter},
                                                         {"MONTH", Month},
                                                         {"MM", Month},
                                                         {"M", Month},
                                                         {"DAYOFYEAR", DayOfYear},
                                                         {"DY", DayOfYear},
                                                         {"Y", DayOfYear},
                                                         {"DAY", Day},
                                                         {"DD", Day},
                                                         {"D", Day},
                                                         {"WEEK", Week},
                                                         {"WK", Week},
                                                         {"WW", Week},
                                                         {"ISO_WEEK", IsoWeek},
                                                         {"ISOWK", IsoWeek},
                                                         {"ISOWW", IsoWeek},
                                                         {"WEEKDAY", Weekday},
                                                         {"DW", Weekday},
                                                         {"W", Weekday},
                                                         {"HOUR", Hour},
                                                         {"HH", Hour},
                                                         {"MINUTE", Minute},
                                                         {"MI", Minute},
                                                         {"N", Minute},
                                                         {"SECOND", Second},
                                                         {"SS", Second},
                                                         {"S", Second},
                                                         {"MILLISECOND", Millisecond},
                                                         {"MS", Millisecond}};
  const auto found = kNames.find(name);
  return found == kNames.end() ? std::nullopt : std::optional(found->second);
}

Moment ParseMoment(std::string_view text, int style) {
  // Styles 3 to 5 and 103 to 105 put the day first.
  return MomentReader(text, style % 100 >= 3 && style % 100 <= 5).Read();
}

std::string FormatMoment(Moment moment, int style) {
  static const std::map<int, const char*> kLayouts = {{1, "MM/dd/yyyy"},
                                                      {2, "yyyy.MM.dd"},
                                                      {3, "dd/MM/yyyy"},
                                                      {4, "dd.MM.yyyy"},
                                                      {5, "dd-MM-yyyy"},
                                                      {6, "dd MMM yyyy"},
                                                      {8, "HH:mm:ss"},
                                                      {10, "MM-dd-yyyy"},
                                                      {11, "yyyy/MM/dd"},
                                                      {12, "yyyyMMdd"},
                                                      {14, "HH:mm:ss:zzz"},
                                                      {20, "yyyy-MM-dd HH:mm:ss"},
                                                      {21, "yyyy-MM-dd HH:mm:ss.zzz"},
                                                      {23, "yyyy-MM-dd"},
                                                      {24, "HH:mm:ss"},
                                                      {26, "yyyy-MM-ddTHH:mm:ss.zzz"}};
  // UTC has no daylight saving time, so no time of day is missing or shifted.
  const QDateTime time(DateOf(moment), QTime::fromMSecsSinceStartOfDay(int(TimeOf(moment))), Qt::UTC);
  if (style % 100 == 0) {
    // The day and the hour are padded to two places, as in "Jan  2 2024  3:04PM".
    return (time.toString("MMM ") + time.toString("d yyyy ").rightJustified(8) +
            time.toString("h:mmAP").rightJustified(7))
        .toStdString();
  }
  const auto found = kLayouts.find(style % 100);
  if (found == kLayouts.end()) Unsupported("the date style " + std::to_string(style));
  QString layout = found->second;
  // Adding 100 to a style below 20 gives the same layout with the century: 3 writes 02/01/24 and
  // 103 writes 02/01/2024.
  if (style < 20) layout.replace("yyyy", "yy");
  if (style == 126 && moment % 1000 == 0) layout.remove(".zzz");
  return time.toString(layout).toStdString();
}

std::optional<Moment> MomentOfDate(int year, int month, int day) {
  const QDate date(year, month, day);
  // Days such as 30 February give no value. Years before 1753 pass, since only RoundToDateTime
  // applies the limit of a DATETIME.
  return date.isValid() && year <= 9999 ? std::optional(MomentOf(date)) : std::nullopt;
}

Moment CurrentMoment() {
  // This is local time. The clock is read once, so that the date and the time cannot come from
  // different sides of midnight.
  const QDateTime now = QDateTime::currentDateTime();
  return RoundToDateTime(MomentOf(now.date()) + now.time().msecsSinceStartOfDay());
}

Moment StartOfDay(Moment moment) { return FloorDivide(moment, kDay) * kDay; }

Moment RoundToDateTime(Moment moment) {
  constexpr Moment kFirst = -53'690 * kDay, kEnd = 2'958'464 * kDay;
  if (moment < kFirst || moment >= kEnd) FailOutOfRange();
  // A tick is 10/3 ms, and both divisions round to the nearest: 2 ms is (6 + 5) / 10 = 1 tick,
  // which is 11 / 3 = 3 ms, and 5 ms is 2 ticks or 7 ms. A time of 23:59:59.999 becomes the next
  // midnight. Rounding a rounded moment changes nothing.
  const Moment ticks = (TimeOf(moment) * 3 + 5) / 10;
  return StartOfDay(moment) + (ticks * 10 + 1) / 3;
}

int PartOfMoment(DatePart part, Moment moment, int first_weekday) {
  const QDate date = DateOf(moment);
  // Days since the week began, 0 to 6. Qt numbers Monday 1 and Sunday 7, so with first_weekday 7 a
  // Sunday gives 0 and a Monday 1.
  const auto weekday = [&](QDate day) { return (day.dayOfWeek() - first_weekday + 7) % 7; };
  switch (part) {
    case DatePart::Year:
      return date.year();
    case DatePart::Quarter:
      return (date.month() + 2) / 3;
    case DatePart::Month:
      return date.month();
    case DatePart::DayOfYear:
      return date.dayOfYear();
    case DatePart::Day:
      return date.day();
    case DatePart::Week:
      // Week 1 holds the first of January, however short it is. 2024 began on a Monday; with weeks
      // from Sunday, January 6 gives (5 + 1) / 7 + 1 = 1 and January 7 gives 2.
      return (date.dayOfYear() - 1 + weekday(QDate(date.year(), 1, 1))) / 7 + 1;
    case DatePart::IsoWeek:
      return date.weekNumber();
    case DatePart::Weekday:
      return weekday(date) + 1;
    case DatePart::Hour:
      return int(TimeOf(moment) / kHour);
    case DatePart::Minute:
    case DatePart::Second:
      return int(TimeOf(moment) / LengthOf(part) % 60);
    case DatePart::Millisecond:
      break;
  }
  return int(TimeOf(moment) % 1000);
}

Moment AddToMoment(DatePart part, std::int64_t count, Moment moment) {
  // The rounding can swallow a small step: 1 ms added to midnight gives midnight again, and 2 ms
  // gives 3.
  if (MonthsIn(part) == 0) return RoundToDateTime(moment + count * LengthOf(part));
  // 120,000 months are 10,000 years, more than the whole range, and the bound keeps the product
  // with 12 within an int.
  if (std::abs(count) > 120'000) FailOutOfRange();
  // QDate::addMonths falls back to the last day of a shorter month, so a month after 2024-01-31 is
  // 2024-02-29. The time of day is put back unchanged.
  return RoundToDateTime(MomentOf(DateOf(moment).addMonths(int(count) * MonthsIn(part))) + TimeOf(moment));
}

std::int64_t MomentDifference(DatePart part, Moment from, Moment to) {
  const auto ordinal = [part](Moment moment) -> std::int64_t {
    // Months are numbered through and divided by the part's size, so a single day can cross a
    // boundary: from 2023-12-31 to 2024-01-01 is one year, one quarter and one month.
    if (MonthsIn(part) > 0) return (DateOf(moment).year() * 12 + DateOf(moment).month() - 1) / MonthsIn(part);
    // Weeks start on Sunday here, and the first day of 1900 was a Monday.
    return FloorDivide(part == DatePart::Week ? moment + kDay : moment, LengthOf(part));
  };
  return ordinal(to) - ordinal(from);
}

}  // namespace tsql
