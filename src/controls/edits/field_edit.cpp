/*
 * Adapts an edit to the type of its field: days get the date mask, numbers a format and a filter
 * of keys, and the rest is left to TCustomEdit. ShowField adopts the field's mask, alignment and
 * width, then shows its text and lets Reformat lay out a number. Reformat leaves the text alone
 * while the user is in the edit, and Text removes thousands separators.
 */
#include "controls/edits/field_edit.h"

#include <QKeyEvent>

#include "controls/edits/edit_mask.h"
#include "controls/edits/edit_size.h"
#include "controls/edits/quick_view_settings.h"
#include "core/baselib/numbers.h"
#include "core/session/local_calendar.h"
#include "platform/base/format.h"

namespace {

constexpr int kNaturalDecimals = -1;
constexpr int kAmountLength = 20;

// A pure time has no day, so the date mask would not fit it.
bool IsDayField(const TField* field) {
  return field && IsDateType(field->DataType()) && field->DataType() != ftTime;
}

// The characters a number may take: 6 hold "-32768", 10 hold "2147483647".
int LongestNumber(TFieldType type) {
  if (type == ftSmallint || type == ftWord) return 6;
  return type == ftInteger || type == ftAutoInc ? 10 : 28;
}

}  // namespace

TDBNEdit::TDBNEdit(QWidget* parent) : TCustomEdit(parent) {}

// Defined here because unique_ptr needs the complete TQuickView to delete it, and the header only
// declares that type.
TDBNEdit::~TDBNEdit() = default;

bool TDBNEdit::IsNumeric() const { return Field() && IsNumericType(Field()->DataType()); }

QString TDBNEdit::Text() const {
  return IsNumeric() ? text().remove(FormatSettings().ThousandSeparator) : TCustomEdit::Text();
}

void TDBNEdit::SetEditMask(const QString& mask) {
  // A slash marks a date mask; other patterns are kept as the number format.
  if (mask.contains('/')) return ApplyMask(mask);
  number_format_ = mask;
  Reformat();
}

void TDBNEdit::SetQuickView(const TQuickView& settings) {
  quick_view_ = std::make_unique<TQuickView>(settings);
}

void TDBNEdit::SetIsKVKKAnonim(bool anonymised) {
  // Set before setEnabled: with the old flag still true, changeEvent would at once disable the
  // edit again.
  anonymised_ = anonymised;
  setEnabled(!anonymised);
}

void TDBNEdit::changeEvent(QEvent* event) {
  TCustomEdit::changeEvent(event);
  // Undoes enabling from elsewhere. The nested event this causes finds the edit disabled and stops
  // there.
  if (event->type() == QEvent::EnabledChange && anonymised_ && isEnabled()) setEnabled(false);
}

int TDBNEdit::NaturalChars() const {
  // While the dataset is closed the edit keeps the width that it had.
  if (!Field() && field_chars_ > 0) return field_chars_;
  if (!IsNumeric() || MaxLength() > 0) return TCustomEdit::NaturalChars();
  // An integer counts 10 characters and gets the width of 11; a float's 28 are cut to 20, which
  // gives 17.
  return StandardChars(std::min(LongestNumber(Field()->DataType()), kAmountLength));
}

void TDBNEdit::AdoptField(const TField& field) {
  const QString mask = IsDayField(&field) ? DateEditMask() : IsNumeric() ? QString() : field.EditMask;
  // ShowField comes here on each data change, so a mask already in place is not applied again.
  if (!mask.isEmpty() && mask != EditMask()) ApplyMask(mask);
  if (IsFloatType(field.DataType())) setAlignment(Qt::AlignVCenter | Qt::AlignRight);
  // Remembered for the time when the dataset is closed and there is no field to measure.
  field_chars_ = NaturalChars();
}

void TDBNEdit::ShowField() {
  const TField* field = Field();
  if (field) AdoptField(*field);
  ApplyMaxLength();
  // A stored day of zero is shown as an empty edit, like null.
  const bool no_date =
      IsDayField(field) && (field->AsDateTime() == 0 || DataCheck::IsZeroDate(field->AsDateTime()));
  ShowText(!field || field->IsNull() || no_date ? QString() : field->Text());
  Reformat();
}

void TDBNEdit::Reformat() {
  if (!IsNumeric() || Entered() || IsEmpty()) return;
  const double value = AsFloat();
  // A KDSType takes precedence over the number format; with neither, the number keeps its natural
  // decimals.
  if (KDSType() != kdstNone)
    ShowText(FloatToStrDec(Decimal(), KDSOndalikTipi() == notSifirGosterme, value));
  else if (!number_format_.isEmpty())
    ShowText(FormatFloat(number_format_, value));
  else
    ShowText(FloatToStrDec(kNaturalDecimals, true, value));
}

void TDBNEdit::DoEnter() {
  TField* field = Field();
  if (IsNumeric()) DataLink().Reset();
  // Only in a row that is being edited anyway: passing through a field must not change a stored row.
  if (IsDayField(field) && !field->IsNull() && !ReadOnly() && DataLink().Editing() &&
      DataLink().CanModify() && field->AsDateTime() != DateOf(field->AsDateTime()))
    field->SetAsDateTime(DateOf(field->AsDateTime()));
  TCustomEdit::DoEnter();
}

bool TDBNEdit::KeyDown(const QKeyEvent& key) {
  if (TCustomEdit::KeyDown(key)) return true;
  if (!IsKey(key, Qt::Key_Down, Qt::ControlModifier) || !quick_view_ || !Field()) return false;
  quick_view_->Show(Text(), Field()->DataType());
  return true;
}

bool TDBNEdit::KeyPress(QChar typed) {
  // True uses the key up: a bound edit without a field, as when its dataset is closed, accepts no
  // typing.
  if (!Field()) return IsBound();
  if (typed == u' ' && IsDayField(Field())) {
    Clear();
    return true;
  }
  if (!IsNumeric()) return TCustomEdit::KeyPress(typed);

  if (typed == u'+') {
    // In a float field '+' is a shortcut for three zeros; other numeric fields swallow it.
    if (IsFloatType(Field()->DataType())) Type("000", true);
    return true;
  }
  // Typing replaces the selection, so the caret counts from its start and its length is taken off
  // below. A full integer of 10 digits thus refuses another digit unless some are selected, and
  // '-' is accepted only in front.
  const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
  const int limit = MaxLength() > 0 ? MaxLength() : LongestNumber(Field()->DataType());
  return (typed == u'-' && caret > 0) || !Field()->IsValidChar(typed) ||
         text().size() - selectionLength() >= limit;
}

void TDBNEdit::Edited(bool pasted) {
  if (pasted && IsNumeric() && !IsEmpty()) setText(FloatToStr(AsFloat()));
}
