#pragma once

#include <QLocale>
#include <QString>

// How numbers and dates are written. The routines that take one default to the user's.
struct TFormatSettings {
  QChar DecimalSeparator = u',';
  QChar ThousandSeparator = u'.';
  QChar DateSeparator = u'.';
  QChar TimeSeparator = u':';
  // In the notation of FormatDateTime: "/" and ":" stand for the two separators above.
  QString ShortDateFormat = "dd/mm/yyyy";
  QString ShortTimeFormat = "hh:nn";
  QString LongTimeFormat = "hh:nn:ss";
  // Gives the names of months and days.
  QLocale::Language Language = QLocale::Turkish;

  // For SQL, files and wire formats: 1,234.5 and 12/31/2025.
  static const TFormatSettings& Invariant();
  // 1.234,5 and 31.12.2025.
  static const TFormatSettings& Turkish();
  // 1,234.5 and 31/12/2025.
  static const TFormatSettings& English();
};

// The user's settings, Turkish until the host sets others. Set them before any worker thread starts.
const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& settings);
// Counts the changes of the user's settings, so that texts made under them can tell whether they still hold.
int FormatSettingsVersion();
