#pragma once

#include <QString>

class QObject;

// In an Iranian session the date controls show and take Persian dates, while their text and their fields stay
// Gregorian. Elsewhere both conversions leave the text as it is.
struct TFarsiInput {
  static QString ToShown(const QString& date_text);
  // Throws what the conversion throws for a date that does not exist.
  static QString FromShown(const QString& shown_text);

  // Whether the component is an edit with a date mask, or a picker of dates.
  static bool IsItDateComponent(const QObject* component);
};
