#include "platform/base/date_time.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/base/exception.h"
#include "platform/base/text.h"

namespace {

constexpr qint64 kJulianDayOfZero = 2415019;
// 1 January 1970, where Qt's milliseconds count from.
constexpr qint64 kDayOfEpoch = 25569;
constexpr qint64 kMillisecondsPerDay = 86'400'000;
// 1 January of the year 1 and 31 December 9999.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;

struct DayAndTime {
  qint64 day;
  int milliseconds;
};

// Rounds to the millisecond first, so that 23:59:59.9999 is the next midnight and not this day's.
DayAndTime Split(TDateTime value) {
  value = std::isnan(value) ? 0 : std::clamp(value, kFirstDay, kLastDay + 0.99999999);
  const qint64 total = std::llround(value * kMillisecondsPerDay);
  return {total / kMillisecondsPerDay, static_cast<int>(std::abs(total % kMillisecondsPerDay))};
}

TDateTime Join(TDateTime day, TDateTime time) { return day < 0 ? day - time : day + time; }

TDateTime FractionOf(QTime time) {
  return static_cast<double>(time.msecsSinceStartOfDay()) / kMillisecondsPerDay;
}

// A formatted date is short: it is written into a buffer of its own, and made a text once at its end.
using FormatBuffer = QVarLengthArray<char16_t, 64>;

void Append(FormatBuffer& text, QStringView part) { text.append(part.utf16(), part.size()); }

// Appends the number with at least `width` digits.
void AppendPadded(FormatBuffer& text, int number, int width) {
  char16_t digits[12];
  int size = 0;
  auto rest = static_cast<unsigned>(number);
  do {
    digits[size++] = static_cast<char16_t>(u'0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  for (int i = size; i < width; ++i) text.append(u'0');
  while (size > 0) text.append(digits[--size]);
}

// A date's parts, taken apart once for all the letters of a format.
struct DateParts {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Appends the number that a run of `count` equal format letters stands for; false for a letter that stands
// for no number, or for a name.
bool AppendNumberPart(FormatBuffer& text, char letter, int count, const DateParts& date, QTime time) {
  switch (letter) {
    case 'y':
      count > 2 ? AppendPadded(text, date.year, 4) : AppendPadded(text, date.year % 100, 2);
      return true;
    case 'm':
      if (count > 2) return false;
      AppendPadded(text, date.month, count);
      return true;
    case 'd':
      if (count > 2) return false;
      AppendPadded(text, date.day, count);
      return true;
    case 'h':
      AppendPadded(text, time.hour(), std::min(count, 2));
      return true;
    case 'n':
      AppendPadded(text, time.minute(), std::min(count, 2));
      return true;
    case 's':
      AppendPadded(text, time.second(), std::min(count, 2));
      return true;
    case 'z':
      AppendPadded(text, time.msec(), count > 1 ? 3 : 1);
      return true;
    default:
      return false;
  }
}

// The name that a run of more than two "m" or "d" stands for, or a null text when the letters have no
// meaning.
QString NamePart(char letter, int count, QDate date, QLocale::Language language) {
  const auto length = count > 3 ? QLocale::LongFormat : QLocale::ShortFormat;
  if (letter == 'm') return QLocale(language).monthName(date.month(), length);
  if (letter == 'd') return QLocale(language).dayName(date.dayOfWeek(), length);
  return {};
}

// A piece of a format: a number, a name, or a character written as it stands.
struct FormatStep {
  enum class Kind : quint8 { kNumber, kName, kDateSeparator, kTimeSeparator, kCharacter };
  Kind kind = Kind::kCharacter;
  // The letter of a number or a name (y, m, d, h, n, s, z) and how many of it stand together.
  char code = 0;
  int count = 0;
  char16_t character = 0;
};

// Whether a run of `count` letters stands for a number that AppendNumberPart writes.
bool IsNumberPart(char letter, int count) {
  switch (letter) {
    case 'y':
    case 'h':
    case 'n':
    case 's':
    case 'z':
      return true;
    case 'm':
    case 'd':
      return count <= 2;
    default:
      return false;
  }
}

// The pieces of a format. Letters count in either case; only ASCII ones mean anything; "m" just after an
// hour stands for its minutes; text between quotes is written as it stands.
std::vector<FormatStep> StepsOf(const QString& format) {
  const auto lower = [&](qsizetype i) {
    const char16_t letter = format[i].unicode();
    return QChar(letter >= u'A' && letter <= u'Z' ? char16_t(letter + (u'a' - u'A')) : letter);
  };
  const auto character = [](char16_t letter) {
    return FormatStep{.kind = FormatStep::Kind::kCharacter, .character = letter};
  };
  std::vector<FormatStep> steps;
  bool after_hour = false;
  for (qsizetype i = 0; i < format.size();) {
    const QChar letter = lower(i);
    if (letter == u'\'' || letter == u'"') {
      const qsizetype end = format.indexOf(letter, i + 1);
      const qsizetype stop = end < 0 ? format.size() : end;
      for (qsizetype inside = i + 1; inside < stop; ++inside)
        steps.push_back(character(format[inside].unicode()));
      i = end < 0 ? format.size() : end + 1;
      continue;
    }
    int count = 1;
    while (i + count < format.size() && lower(i + count) == letter) ++count;
    const bool minutes = letter == u'm' && after_hour && count <= 2;
    const char code = minutes ? 'n' : letter.toLatin1();
    if (IsNumberPart(code, count)) {
      steps.push_back({.kind = FormatStep::Kind::kNumber, .code = code, .count = count});
      after_hour = letter == u'h';
      i += count;
    } else if (code == 'm' || code == 'd') {
      steps.push_back({.kind = FormatStep::Kind::kName, .code = code, .count = count});
      after_hour = false;
      i += count;
    } else {
      steps.push_back(letter == u'/'   ? FormatStep{.kind = FormatStep::Kind::kDateSeparator}
                      : letter == u':' ? FormatStep{.kind = FormatStep::Kind::kTimeSeparator}
                                       : character(format[i].unicode()));
      ++i;
    }
  }
  return steps;
}

// The value of a run of ASCII digits.
int ValueOf(QStringView digits) {
  int value = 0;
  for (const QChar digit : digits) value = value * 10 + (digit.unicode() - u'0');
  return value;
}

// A year of two digits is the one within fifty years of today.
int FullYear(QStringView digits) {
  const int year = ValueOf(digits);
  if (digits.size() > 2) return year;
  const int earliest = QDate::currentDate().year() - 50;
  return earliest + (year - earliest % 100 + 100) % 100;
}

// Reads a text from its start, in the manner of a regular expression: what the readers of dates and times
// below take is written above each of them as one, where \s stands for an ASCII space, tab or line break
// and \d for an ASCII digit. Every date shown and every key compared is read, and a regular expression's
// match cost some thousands of instructions. `colon` is read as ':' wherever it stands.
class TextReader {
 public:
  explicit TextReader(QStringView text, QChar colon = u':') : text_(text), colon_(colon) {}

  void SkipSpaces() {
    while (position_ < text_.size() && IsSpace(At(position_))) ++position_;
  }

  // Takes the next character where it is one of `characters`.
  bool Take(std::u16string_view characters) {
    if (position_ == text_.size() || characters.find(At(position_)) == characters.npos) return false;
    ++position_;
    return true;
  }

  // Takes one to `most` digits; nothing where none stands here or more than `most` stand together, which
  // no pattern below can follow by a digit.
  QStringView Digits(qsizetype most) {
    qsizetype end = position_;
    while (end < text_.size() && IsDigit(At(end))) ++end;
    if (end == position_ || end - position_ > most) return {};
    const QStringView digits = text_.sliced(position_, end - position_);
    position_ = end;
    return digits;
  }

  bool AtEnd() const { return position_ == text_.size(); }

 private:
  char16_t At(qsizetype i) const { return text_[i] == colon_ ? u':' : text_[i].unicode(); }
  static bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
  static bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

  QStringView text_;
  QChar colon_;
  qsizetype position_ = 0;
};

constexpr std::u16string_view kDateSeparators = u"./-";

// ^\s*(\d{1,4})\s*[./-]\s*(\d{1,2})(?:\s*[./-]\s*(\d{1,4}))?\s*$
std::optional<TDateTime> ReadDate(QStringView text, const TFormatSettings& settings) {
  TextReader reader(text);
  reader.SkipSpaces();
  const QStringView first = reader.Digits(4);
  if (first.isEmpty()) return {};
  reader.SkipSpaces();
  if (!reader.Take(kDateSeparators)) return {};
  reader.SkipSpaces();
  const QStringView second_digits = reader.Digits(2);
  if (second_digits.isEmpty()) return {};
  reader.SkipSpaces();
  QStringView third;
  if (!reader.AtEnd()) {
    if (!reader.Take(kDateSeparators)) return {};
    reader.SkipSpaces();
    third = reader.Digits(4);
    if (third.isEmpty()) return {};
    reader.SkipSpaces();
    if (!reader.AtEnd()) return {};
  }
  const int second = ValueOf(second_digits);
  const QChar order = settings.ShortDateFormat.isEmpty() ? u'd' : settings.ShortDateFormat[0].toLower();

  if (first.size() == 4 || (order == u'y' && !third.isEmpty()))
    return TryEncodeDate(FullYear(first), second, ValueOf(third));
  const int year = third.isEmpty() ? QDate::currentDate().year() : FullYear(third);
  return order == u'd' ? TryEncodeDate(year, second, ValueOf(first))
                       : TryEncodeDate(year, ValueOf(first), second);
}

// ^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:[.,:](\d{1,9}))?)?\s*$, the settings' time separator read as ':'.
// The fraction's first three digits are its milliseconds.
std::optional<TDateTime> ReadTime(QStringView text, const TFormatSettings& settings) {
  TextReader reader(text, settings.TimeSeparator);
  reader.SkipSpaces();
  const QStringView hour = reader.Digits(2);
  if (hour.isEmpty() || !reader.Take(u":")) return {};
  const QStringView minute = reader.Digits(2);
  if (minute.isEmpty()) return {};
  QStringView second, fraction;
  if (reader.Take(u":")) {
    second = reader.Digits(2);
    if (second.isEmpty()) return {};
    if (reader.Take(u".,:")) {
      fraction = reader.Digits(9);
      if (fraction.isEmpty()) return {};
    }
  }
  reader.SkipSpaces();
  if (!reader.AtEnd()) return {};
  int millisecond = ValueOf(fraction.first(std::min<qsizetype>(fraction.size(), 3)));
  for (qsizetype digits = fraction.size(); digits < 3; ++digits) millisecond *= 10;
  const QTime time(ValueOf(hour), ValueOf(minute), ValueOf(second), millisecond);
  if (!time.isValid()) return {};
  return FractionOf(time);
}

// The date before the last space or "T", and the time after it; or a time alone.
std::optional<TDateTime> ReadDateTime(QStringView text, const TFormatSettings& settings) {
  if (const auto date = ReadDate(text, settings)) return date;
  const QStringView trimmed = text.trimmed();
  qsizetype gap = trimmed.size() - 1;
  while (gap >= 0 && trimmed[gap] != u' ' && trimmed[gap] != u'T') --gap;
  const auto time = ReadTime(trimmed.sliced(gap + 1), settings);
  if (!time || gap < 0) return time;
  const auto date = ReadDate(trimmed.first(gap), settings);
  if (!date) return {};
  return Join(*date, *time);
}

TDateTime OrThrow(std::optional<TDateTime> value, const QString& text) {
  if (!value) throw EConvertError(QString("'%1' is not a valid date").arg(text));
  return *value;
}

}  // namespace

std::optional<TDateTime> TryEncodeDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) return {};
  return FromQDate(QDate(year, month, day));
}

TDateTime EncodeDate(int year, int month, int day) {
  if (const auto date = TryEncodeDate(year, month, day)) return *date;
  throw EConvertError(QString("%1-%2-%3 is not a valid date").arg(year).arg(month).arg(day));
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (!QTime::isValid(hour, minute, second, millisecond))
    throw EConvertError(QString("%1:%2:%3 is not a valid time").arg(hour).arg(minute).arg(second));
  return FractionOf(QTime(hour, minute, second, millisecond));
}

QDate ToQDate(TDateTime value) { return QDate::fromJulianDay(kJulianDayOfZero + Split(value).day); }

QTime ToQTime(TDateTime value) { return QTime::fromMSecsSinceStartOfDay(Split(value).milliseconds); }

// Through the milliseconds, as a date and a time of day cost Qt a conversion each way.
QDateTime ToQDateTime(TDateTime value) {
  const DayAndTime parts = Split(value);
  return QDateTime::fromMSecsSinceEpoch((parts.day - kDayOfEpoch) * kMillisecondsPerDay + parts.milliseconds,
                                        Qt::UTC);
}

TDateTime FromQDate(QDate date, QTime time) {
  if (!date.isValid()) return 0;
  return Join(static_cast<double>(date.toJulianDay() - kJulianDayOfZero), FractionOf(time));
}

TDateTime FromQDateTime(const QDateTime& value) {
  if (value.timeSpec() != Qt::UTC || !value.isValid()) return FromQDate(value.date(), value.time());
  const qint64 milliseconds = value.toMSecsSinceEpoch();
  // The day that holds the moment, also before 1970.
  const qint64 days = milliseconds >= 0 ? milliseconds / kMillisecondsPerDay
                                        : -((-milliseconds - 1) / kMillisecondsPerDay) - 1;
  return Join(static_cast<double>(days + kDayOfEpoch),
              static_cast<double>(milliseconds - days * kMillisecondsPerDay) / kMillisecondsPerDay);
}

// The C library's local time reads the zone once, where Qt's asks the file system for it at every call.
TDateTime Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Local time asks after the time zone; rows stamped one after another share their second.
  thread_local time_t last_second = -1;
  thread_local tm local{};
  if (now.tv_sec != last_second) {
    localtime_r(&now.tv_sec, &local);
    last_second = now.tv_sec;
  }
  return FromQDate(
      QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
      QTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), int(now.tv_nsec / 1'000'000)));
}

// From the same local time as Now(), for the same reason.
TDateTime Today() { return DateOf(Now()); }

TDateTime DateOf(TDateTime value) { return static_cast<double>(Split(value).day); }

TDateTime IncMonth(TDateTime value, int months) {
  return FromQDate(ToQDate(value).addMonths(months), ToQTime(value));
}

TDateTime StartOfTheMonth(TDateTime value) { return DateOf(value) - ToQDate(value).day() + 1; }

TDateTime LastDayOfTheMonth(TDateTime value) {
  return StartOfTheMonth(value) + ToQDate(value).daysInMonth() - 1;
}

QString FormatDateTime(const QString& format, TDateTime value, const TFormatSettings& settings) {
  if (format.isEmpty()) return DateTimeToStr(value, settings);
  // The few formats of a program are written again and again: each is taken apart once.
  struct Known {
    QString format;
    std::vector<FormatStep> steps;
  };
  constexpr std::size_t kKnown = 4;
  thread_local std::array<Known, kKnown> known;
  thread_local std::size_t next = 0;
  const Known* found = nullptr;
  for (const Known& each : known)
    if (!each.format.isEmpty() && each.format == format) found = &each;
  if (!found) {
    Known& slot = known[next++ % kKnown];
    slot = {format, StepsOf(format)};
    found = &slot;
  }
  const QDate date = ToQDate(value);
  const QTime time = ToQTime(value);
  DateParts parts;
  date.getDate(&parts.year, &parts.month, &parts.day);
  FormatBuffer result;
  for (const FormatStep& step : found->steps) {
    switch (step.kind) {
      case FormatStep::Kind::kNumber:
        AppendNumberPart(result, step.code, step.count, parts, time);
        break;
      case FormatStep::Kind::kName:
        Append(result, NamePart(step.code, step.count, date, settings.Language));
        break;
      case FormatStep::Kind::kDateSeparator:
        result.append(settings.DateSeparator.unicode());
        break;
      case FormatStep::Kind::kTimeSeparator:
        result.append(settings.TimeSeparator.unicode());
        break;
      case FormatStep::Kind::kCharacter:
        result.append(step.character);
        break;
    }
  }
  return QString(reinterpret_cast<const QChar*>(result.constData()), result.size());
}

QString DateToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(settings.ShortDateFormat, value, settings);
}

QString TimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(settings.LongTimeFormat, value, settings);
}

QString DateTimeToStr(TDateTime value, const TFormatSettings& settings) {
  if (Split(value).milliseconds == 0) return DateToStr(value, settings);
  return DateToStr(value, settings) + u' ' + TimeToStr(value, settings);
}

std::optional<TDateTime> TryStrToDate(const QString& text, const TFormatSettings& settings) {
  return ReadDate(text, settings);
}

std::optional<TDateTime> TryStrToTime(const QString& text, const TFormatSettings& settings) {
  return ReadTime(text, settings);
}

std::optional<TDateTime> TryStrToDateTime(const QString& text, const TFormatSettings& settings) {
  return ReadDateTime(text, settings);
}

TDateTime StrToDate(const QString& text, const TFormatSettings& settings) {
  return OrThrow(TryStrToDate(text, settings), text);
}

TDateTime StrToDateTime(const QString& text, const TFormatSettings& settings) {
  return OrThrow(TryStrToDateTime(text, settings), text);
}
