#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tsql {

// How a DATE or DATETIME is kept: milliseconds since 1900-01-01.
using Moment = std::int64_t;
constexpr Moment kDay = 86'400'000;
constexpr Moment kMinute = 60'000;

enum class DatePart {
  Year,
  Quarter,
  Month,
  DayOfYear,
  Day,
  Week,
  IsoWeek,
  Weekday,
  Hour,
  Minute,
  Second,
  Millisecond
};

// From a name or abbreviation in upper case.
std::optional<DatePart> DatePartNamed(const std::string& name);

// `style` is that of CONVERT; 0 reads the month first.
Moment ParseMoment(std::string_view text, int style);
std::string FormatMoment(Moment moment, int style);

std::optional<Moment> MomentOfDate(int year, int month, int day);
Moment CurrentMoment();
Moment StartOfDay(Moment moment);
// To the 1/300 of a second that a DATETIME holds; fails outside the years 1753 to 9999.
Moment RoundToDateTime(Moment moment);

// `first_weekday` is that of SET DATEFIRST: 1 is Monday.
int PartOfMoment(DatePart part, Moment moment, int first_weekday);
Moment AddToMoment(DatePart part, std::int64_t count, Moment moment);
// The number of boundaries crossed, as DATEDIFF counts.
std::int64_t MomentDifference(DatePart part, Moment from, Moment to);

}  // namespace tsql
