/*
 * Converts date texts between the Gregorian form and the Persian one that an Iranian session
 * shows, and recognises the controls that hold dates.
 */
#include "controls/edits/farsi_input.h"

#include "controls/edits/custom_edit.h"
#include "controls/edits/date_picker.h"
#include "controls/edits/edit_mask.h"
#include "core/session/local_calendar.h"

QString TFarsiInput::ToShown(const QString& date_text) {
  return IsIranCulture() && !date_text.isEmpty() ? LocalizationConvert::StrDateToStrFarsi(date_text)
                                                 : date_text;
}

QString TFarsiInput::FromShown(const QString& shown_text) {
  if (!IsIranCulture() || shown_text.isEmpty()) return shown_text;
  // DateForMask writes the result at full width, ready for the date mask.
  return DateForMask(LocalizationConvert::StrFarsiToDate(shown_text));
}

bool TFarsiInput::IsItDateComponent(const QObject* component) {
  // A time picker displays no day section and so is no date component; a null component fails both
  // casts and gives false.
  if (const auto* picker = dynamic_cast<const TDBDateTime*>(component))
    return picker->displayedSections() & QDateTimeEdit::DaySection;
  const auto* edit = dynamic_cast<const TCustomEdit*>(component);
  return edit && edit->IsDateEdit();
}
