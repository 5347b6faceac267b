#include "suite/siblings/persian_dates.h"

#include <QCalendar>

#include "controls/edits/edit_mask.h"
#include "core/baselib/warning.h"

namespace {

constexpr int kInvalidDate = -2577;

const QCalendar kPersian(QCalendar::System::Jalali);

}  // namespace

TDateTime PersianTextToDate(const QString& text) {
  const QDate date = QDate::fromString(text.trimmed(), QtDateFormat(), kPersian);
  if (!date.isValid()) RaiseWarning(kInvalidDate);
  return FromQDate(date);
}

QString DateTextToPersian(const QString& text) {
  const std::optional<TDateTime> date = TryStrToDateTime(text);
  return date ? ToQDate(*date).toString(QtDateFormat(), kPersian) : text;
}
