/*
 * Holds the user's settings, which can be replaced, and three fixed sets, each built on first use.
 * SetFormatSettings writes the shared object without a lock, and FormatSettings returns a
 * reference to that same object, so a reference taken earlier shows later changes.
 */
#include "platform/base/format_settings.h"

namespace {

TFormatSettings& UserSettings() {
  static TFormatSettings settings;
  return settings;
}

TFormatSettings WithDecimalPoint(const QString& date_format) {
  return {.DecimalSeparator = u'.',
          .ThousandSeparator = u',',
          .DateSeparator = u'/',
          .ShortDateFormat = date_format,
          .Language = QLocale::English};
}

}  // namespace

const TFormatSettings& TFormatSettings::Invariant() {
  static const TFormatSettings settings = WithDecimalPoint("mm/dd/yyyy");
  return settings;
}

const TFormatSettings& TFormatSettings::Turkish() {
  // The member defaults of TFormatSettings are the Turkish set.
  static const TFormatSettings settings;
  return settings;
}

const TFormatSettings& TFormatSettings::English() {
  static const TFormatSettings settings = WithDecimalPoint("dd/mm/yyyy");
  return settings;
}

const TFormatSettings& FormatSettings() { return UserSettings(); }

namespace {
int settings_version = 0;
}  // namespace

void SetFormatSettings(const TFormatSettings& settings) {
  UserSettings() = settings;
  // Also counts when the new settings equal the old.
  ++settings_version;
}

int FormatSettingsVersion() { return settings_version; }
