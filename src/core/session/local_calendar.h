#pragma once

#include <QString>

#include "platform/base/date_time.h"

// A right-to-left session of that culture is current.
bool IsIranCulture();
bool IsEgyptCulture();

// The session's culture, whatever its layout direction.
bool IsCultureUkrayna();
bool IsCultureEgypt();

// Tests of texts against the user's regional settings.
struct DataCheck {
  static bool IsWellFormedDate(const QString& text);
  static bool IsDate(const QString& text);
  static bool IsDate(const QString& text, TDateTime& date);
  static bool IsFloat(const QString& text);
  static bool IsInteger(const QString& text);
  // The first of January of the year 1.
  static constexpr TDateTime GetZeroDate() { return -693594; }
  static constexpr bool IsZeroDate(TDateTime date) { return date == GetZeroDate(); }
};

// Dates in the local calendar: the Persian one in an Iranian session, else the Gregorian.
struct LocalizationConvert {
  static QString DateToLocalStr(TDateTime date);
  static QString DBDateToLocalStr(const QString& date_text);
  static QString StrDateToStrFarsi(const QString& date_text);
  static TDateTime StrFarsiToDate(const QString& farsi_text);

  // The database numbers the Persian months from 4.
  static int DateToDBMonth(TDateTime date);
  static int FarsiDateToDBMonth(const QString& farsi_text);
  static int FarsiMonthToDBMonth(int month);
  static int DBMonthToFarsiMonth(int month);

  // Empty, and 0, when the parts make no date.
  static QString EnCodeToFarsiDate(const QString& year, const QString& month, const QString& day);
  static TDateTime EnCodeToLocalDate(const QString& year, const QString& month, const QString& day);
  static TDateTime RecodeLocalDate_Day(int day, TDateTime date);

  static QString GetLocalDayFromDateTime(TDateTime date);
  static QString GetLocalMonthFromDateTime(TDateTime date);
  static QString GetLocalYearFromDateTime(TDateTime date);

  // The number of days in the month.
  static int GetLastDayOfMonth(const QString& year, const QString& month);
  static int GetLastDayOfMonth(TDateTime date);

  static TDateTime GetFirstDayDateOfMonth(TDateTime date);
  static TDateTime GetLastDayDateOfMonth(TDateTime date);
  static TDateTime GetFirstDayDateofYear(TDateTime date);
  static TDateTime GetLastDayDateOfYear(TDateTime date);
  // Quarter 1 to 4 of the date's year.
  static TDateTime GetFirstDayOfTerm(int quarter, TDateTime date);
  static TDateTime GetLastDayOfTerm(int quarter, TDateTime date);

  static bool CanBeFarsiDate(const QString& text);
  static bool IsFarsiDay(const QString& text);
  static bool IsFarsiMonth(const QString& text);
  static bool IsFarsiYear(const QString& text);
  static bool IsItTrueLocalDate(const QString& year, const QString& month, const QString& day);
};
