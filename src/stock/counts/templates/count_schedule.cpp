/*
 * Turns a cycle description into count dates. The first date is found by one branch per kind of
 * cycle, and a loop then steps from date to date with the matching branch until the last day is
 * passed. Weekday rules go through AyinHaftaGunu for yearly and monthly cycles, while weekly ones
 * just add days.
 */
#include "stock/counts/templates/count_schedule.h"

#include <algorithm>

namespace {

QDate Day(TDateTime value) { return ToQDate(value); }
int DaysOfMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }
// Brings a month sum back to 1 to 12: 14 gives 2, and 12 or 24 gives 12, not 0.
int MonthOf(int month) { return month % 12 == 0 ? 12 : month % 12; }

}  // namespace

// first_day must be the first of the wanted month. For the fifth Monday of May 2024, the first
// Monday is the 6th, 28 days on is June 3, and one step back gives May 27.
TDateTime AyinHaftaGunu(int month, int week, int weekday, TDateTime first_day) {
  TDateTime day = first_day;
  while (Day(day).dayOfWeek() != weekday) day += 1;
  day += 7 * (week - 1);
  const int wanted = MonthOf(month);
  while (Day(day).month() != wanted) day -= 7;
  return day;
}

QList<TDateTime> SayimTarihleriniHesapla(const TSayimDongusu& c) {
  QList<TDateTime> dates;
  const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  // Fields that the chosen cycle does not use are checked too, so they need valid values as well.
  if (c.Dongu < 1 || !within(c.DonguTipi, 0, 2) || !within(c.HaftaGunu, 1, 7) || !within(c.Hafta, 1, 5) ||
      !within(c.DinamikAy, 1, 12) || !within(c.SabitAy, 1, 12) || !within(c.SabitGun, 1, 31))
    return dates;
  const TDateTime start = c.BaslangicTarihi;
  const TDateTime year_on = IncMonth(start, 12);
  TDateTime bound = c.BitisTarihi > EncodeDate(1900, 1, 1) ? c.BitisTarihi : year_on;
  if (c.DonguTipi == 0 && bound == year_on) bound = IncMonth(start, 48);
  const TDateTime last = DateOf(bound);
  const QDate s = Day(start);
  TDateTime d = 0;
  int month = s.month();
  if (c.DonguTipi == 0 && c.GunTipi == 0) {
    // Day 31 in a 30-day month becomes 30.
    const int day = std::min(c.SabitGun, DaysOfMonth(s.year(), c.SabitAy));
    d = EncodeDate(s.year(), c.SabitAy, day);
    if (d < start) d = IncMonth(d, 12);
  } else if (c.DonguTipi == 0) {
    d = AyinHaftaGunu(c.DinamikAy, c.Hafta, c.HaftaGunu, EncodeDate(s.year(), c.DinamikAy, 1));
    if (d < start)
      d = AyinHaftaGunu(c.DinamikAy, c.Hafta, c.HaftaGunu, EncodeDate(s.year() + 1, c.DinamikAy, 1));
  } else if (c.DonguTipi == 1 && c.GunTipi == 0) {
    const int day = std::min(c.SabitGun, s.daysInMonth());
    // From January 20 with day 5, 31 - 20 + 5 = 16 days are added, which is February 5.
    d = s.day() > day ? start + (s.daysInMonth() - s.day() + day) : start + (day - s.day());
  } else if (c.DonguTipi == 1) {
    // Kept even when it falls before the start.
    d = AyinHaftaGunu(month, c.Hafta, c.HaftaGunu, StartOfTheMonth(start));
  } else {
    const int w = s.dayOfWeek();
    // From a Wednesday (3) to a Monday (1) it is 7 - 3 + 1 = 5 days.
    d = w <= c.HaftaGunu ? start + (c.HaftaGunu - w) : start + (7 - w + c.HaftaGunu);
  }
  while (DateOf(d) <= last) {
    dates.append(d);
    if (c.DonguTipi == 0 && c.GunTipi == 0) {
      d = IncMonth(d, 12 * c.Dongu);
    } else if (c.DonguTipi == 0) {
      // The weekday falls on another day each year, so it is searched again from the month's first
      // day.
      d = AyinHaftaGunu(c.DinamikAy, c.Hafta, c.HaftaGunu,
                        EncodeDate(Day(d).year() + c.Dongu, c.DinamikAy, 1));
    } else if (c.DonguTipi == 1 && c.GunTipi == 0) {
      d = IncMonth(d, c.Dongu);
      const QDate next = Day(d);
      const int wanted = std::min(c.SabitGun, next.daysInMonth());
      // A short month pulls the day down, and this lifts it again: with day 31, February 28 leads
      // to March 28, then plus 3 to March 31.
      if (next.day() < wanted) d += wanted - next.day();
    } else if (c.DonguTipi == 1) {
      // The month sum may pass 12: November with a cycle of 3 gives 14, which the callee reads as
      // February, the month of the first day passed beside it.
      d = AyinHaftaGunu(month + c.Dongu, c.Hafta, c.HaftaGunu, StartOfTheMonth(IncMonth(d, c.Dongu)));
      month = MonthOf(Day(d).month());
    } else {
      d += 7 * c.Dongu;
    }
  }
  return dates;
}
