/*
 * Joins a Qt check box to a data field. A click, through nextCheckState, and a call from code both
 * go through SetChecked, which asks BeginChange, sets the box, commits, and only then runs
 * OnChange. ShowField goes the other way and sets the box from the field.
 */
#include "controls/edits/check_box.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/ui/guard.h"

TKavCheckBox::TKavCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(parent), TInputControl(static_cast<QWidget&>(*this)) {
  // Only now, because a new text makes Qt settle on what automation tools see of the control.
  setText(caption);
  Connect(this, &QCheckBox::toggled, this, [this] { Fire(OnChange); });
}

void TKavCheckBox::SetChecked(bool checked) {
  if (checked == Checked() || !BeginChange()) return;
  // A handler of the change finds the field written.
  {
    const QSignalBlocker later(this);
    setChecked(checked);
    CommitChange();
  }
  // Committing may show the field again and turn the box back; then there is no change to report.
  if (Checked() == checked && OnChange) OnChange();
}

void TKavCheckBox::SetText(const QString& text) {
  SetChecked(SameText(text, ValueChecked) || SameText(text, "True"));
}

void TKavCheckBox::nextCheckState() {
  if (ReadOnly()) return;
  Guarded([this] {
    const bool wanted = !Checked();
    SetChecked(wanted);
    // A refused change ends here, so OnClick does not run for it.
    if (Checked() != wanted) return;
    if (IsBound()) NoteUserChange();
    if (OnClick) OnClick();
  });
}

QString TKavCheckBox::StoredValue(const TField& field, bool checked) const {
  const QString& value = checked ? ValueChecked : ValueUnchecked;
  // With the values E and H a numeric field gets 1 or 0, but a ValueChecked of "5" is stored as 5.
  if (IsNumericType(field.DataType()) && !TryStrToInt(value)) return checked ? "1" : "0";
  return value;
}

void TKavCheckBox::ShowField() {
  const TField* field = Field();
  if (!field) return setChecked(false);
  const QString stored = field->IsNull() ? QString() : field->AsString().trimmed();
  // NULL and a text of blanks both count as empty.
  if (stored.isEmpty()) return setChecked(EmptyIsChecked);
  setChecked(field->DataType() == ftBoolean ? field->AsBoolean()
                                            : SameText(stored, StoredValue(*field, true)));
}

void TKavCheckBox::WriteField(TField& field) {
  if (field.DataType() == ftBoolean) return field.SetAsBoolean(Checked());
  field.SetText(StoredValue(field, Checked()));
}
