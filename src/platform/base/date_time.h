#pragma once

#include <QDateTime>
#include <optional>

#include "platform/base/format_settings.h"

// Days since 30 December 1899; the fraction is the time of day. Before that day the whole part counts
// backwards and the fraction still counts from midnight.
using TDateTime = double;

// What an empty date field of a TXQuery reads as: the day before the year 1.
constexpr TDateTime kNoDate = -693594.0;
// Also true of what kNoDate becomes in a variant or a text, where it is the calendar's first day.
constexpr bool IsNoDate(TDateTime value) { return value <= kNoDate + 1; }

// These throw EConvertError for a day or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second = 0, int millisecond = 0);
std::optional<TDateTime> TryEncodeDate(int year, int month, int day);

// Qt's types answer the rest: ToQDate(date).year(), .dayOfWeek(), .daysInMonth(), .weekNumber().
QDate ToQDate(TDateTime value);
QTime ToQTime(TDateTime value);
// The wall-clock reading, marked as UTC so that no time zone or summer time shifts it.
QDateTime ToQDateTime(TDateTime value);
TDateTime FromQDate(QDate date, QTime time = QTime(0, 0));
TDateTime FromQDateTime(const QDateTime& value);

TDateTime Now();
TDateTime Today();
// The day without its time.
TDateTime DateOf(TDateTime value);
// Keeps the time; a day that the month lacks becomes its last.
TDateTime IncMonth(TDateTime value, int months);
TDateTime StartOfTheMonth(TDateTime value);
// The month's last day, at midnight.
TDateTime LastDayOfTheMonth(TDateTime value);

// In any case: d, dd, ddd, dddd day; m to mmmm month (minutes right after an hour); yy, yyyy year; h, hh; n,
// nn minutes; s, ss; z, zzz milliseconds; "/" and ":" the separators. Quoted text stands as it is.
QString FormatDateTime(const QString& format, TDateTime value,
                       const TFormatSettings& settings = FormatSettings());
QString DateToStr(TDateTime value, const TFormatSettings& settings = FormatSettings());
QString TimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings());
// Leaves the time out at midnight.
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings());

// Reads a date in the order of the short date format, or year first when it starts with four digits, with
// ".", "/" or "-" between, and an optional time. Without a year it is of this year.
std::optional<TDateTime> TryStrToDateTime(const QString& text,
                                          const TFormatSettings& settings = FormatSettings());
// The same without a time.
std::optional<TDateTime> TryStrToDate(const QString& text,
                                      const TFormatSettings& settings = FormatSettings());
std::optional<TDateTime> TryStrToTime(const QString& text,
                                      const TFormatSettings& settings = FormatSettings());
// These throw EConvertError.
TDateTime StrToDate(const QString& text, const TFormatSettings& settings = FormatSettings());
TDateTime StrToDateTime(const QString& text, const TFormatSettings& settings = FormatSettings());
