/*
 * Shows one half of a date-time, the day or the time of day, and keeps the whole in value_, from
 * which DateTime supplies the half that the widget lacks. A change by code goes through
 * SetDateTime, which asks BeginChange, shows the value and commits it. A change by the user
 * arrives in Changed, and is written later, when the control is left or the record updated.
 * ShowValue raises showing_ so that Changed ignores what it sets.
 */
#include "controls/edits/date_picker.h"

#include <QCalendar>
#include <QKeyEvent>

#include "controls/edits/control_values.h"
#include "controls/edits/edit_mask.h"
#include "controls/edits/edit_size.h"
#include "core/session/local_calendar.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"

TDBDateTime::TDBDateTime(QWidget* parent, Kind kind)
    : QDateTimeEdit(parent), TInputControl(static_cast<QWidget&>(*this)), kind_(kind) {
  // UTC has no daylight saving, so no time of day is missing on some date.
  setTimeSpec(Qt::UTC);
  setLocale(QLocale(FormatSettings().Language));
  if (IsIranCulture()) setCalendar(QCalendar(QCalendar::System::Jalali));
  setDisplayFormat(kind == dtkDate ? QtDateFormat() : "HH:mm:ss");
  setCalendarPopup(kind == dtkDate);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  setFixedHeight(LineControlHeight(*this));
  // Shown before the signal is connected, so the starting value does not count as a change.
  ShowValue(kind == dtkDate ? Today() : Now());
  Connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { Changed(); });
}

TDateTime TDBDateTime::DateTime() const {
  // A date picker that holds 45000.25 gives 45001.25 once the next day is picked: the quarter
  // comes from value_.
  return kind_ == dtkDate ? FromQDate(date(), ToQTime(value_)) : FromQDate(ToQDate(value_), time());
}

void TDBDateTime::ShowValue(TDateTime value) {
  const QScopedValueRollback showing(showing_, true);
  value_ = value;
  if (kind_ == dtkDate)
    setDate(ToQDate(value));
  else
    setTime(ToQTime(value));
}

void TDBDateTime::SetDateTime(TDateTime value) {
  if (!BeginChange()) return;
  ShowValue(value);
  CommitChange();
}

QString TDBDateTime::Text() const { return kind_ == dtkDate ? DateToStr(DateTime()) : TimeToStr(DateTime()); }

void TDBDateTime::SetText(const QString& text) {
  const std::optional<TDateTime> time = kind_ == dtkTime ? TryStrToTime(text) : std::nullopt;
  // A time alone is put on the day already held: on day 45000, 06:00 gives 45000.25.
  SetDateTime(time ? AsDate() + *time : StrToDateTime(text));
}

void TDBDateTime::SetReadOnly(bool read_only) {
  TInputControl::SetReadOnly(read_only);
  setReadOnly(read_only);
  ShowReadOnly(*this, read_only);
}

void TDBDateTime::Changed() {
  // After a refusal BeginChange has already reset the link, so OnChange stays silent.
  if (!showing_ && BeginChange()) Fire(OnChange);
}

bool TDBDateTime::KeyDown(const QKeyEvent& key) {
  if (TControl::KeyDown(key)) return true;
  if (ReadOnly() || !IsKey(key, Qt::Key_Right, Qt::ControlModifier) || !LastValue.isValid()) return false;
  SetText(LastValue.toString());
  SelectNext(this);
  return true;
}

void TDBDateTime::ShowField() {
  const TDateTime stored = Field() ? Field()->AsDateTime() : 0;
  const TDateTime now = DateTime();
  // Without a stored value the shown half is zeroed and the other kept: from 45000.25 a time
  // picker goes to 45000, a date picker to 0.25.
  ShowValue(stored > 0 ? stored : kind_ == dtkTime ? DateOf(now) : now - DateOf(now));
}

void TDBDateTime::WriteField(TField& field) { field.SetAsDateTime(DateTime()); }

void TDBDateTime::DoExit() {
  // Takes in text still being typed, before the value is remembered and the field written.
  interpretText();
  StoreLastValue(LastValue, DateTimeToStr(DateTime()));
  TInputControl::DoExit();
}
