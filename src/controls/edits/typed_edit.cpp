/*
 * Keeps numbers well formed while they are typed. KeyPress swallows the characters that
 * AcceptsInNumber refuses, Edited regroups the digits after a change, and Reformat writes the
 * whole number anew. TDBNumber puts a field behind this and remembers its last formatted text,
 * while the virtual FormattedNumber and AcceptsDecimals let it alter the rules without a copy of
 * the key handling.
 */
#include "controls/edits/typed_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>

#include "controls/edits/edit_size.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/format_settings.h"

namespace {

// As FloatToStrDec's decimals: as many as the number has.
constexpr int kNaturalDecimals = -1;
constexpr int kAmountLength = 20;
constexpr int kLargestByte = 255;
constexpr int kSecondSeparator = -97461;
constexpr int kNotADigit = -97462;

// A length of 0 sets no limit.
int UsualLength(TTypeOfField kind) {
  switch (kind) {
    case taByte:
      return 3;
    case taChar:
      return 1;
    case taDouble:
      return 24;
    case taInteger:
      return 7;
    case taString:
      return 0;
  }
  Q_UNREACHABLE();
}

// The zeros that lead the whole part of a text without separators, but the one before its end or decimals.
qsizetype LeadingZeros(const QString& plain) {
  const qsizetype first = plain.startsWith('-') ? 1 : 0;
  const qsizetype separator = plain.indexOf(FormatSettings().DecimalSeparator);
  const qsizetype whole_end = separator < 0 ? plain.size() : separator;
  // The + 1 spares the last digit of the whole part: "-007" has two leading zeros, "0" and "0,5"
  // have none.
  qsizetype zeros = 0;
  while (first + zeros + 1 < whole_end && plain[first + zeros] == '0') ++zeros;
  return zeros;
}

// Thousands separators in the whole part, which loses its leading zeros, as the number does when it is read;
// the sign and the decimals stay as they were typed.
QString Grouped(QString text) {
  const TFormatSettings& settings = FormatSettings();
  text.remove(settings.ThousandSeparator);
  const qsizetype first = text.startsWith('-') ? 1 : 0;
  text.remove(first, LeadingZeros(text));
  const qsizetype separator = text.indexOf(settings.DecimalSeparator);
  // Going from right to left, an insertion moves only what is already done: "1234567" gets its
  // separators at 4 and then at 1. Stopping at the first digit keeps "-123" from becoming "-.123".
  for (qsizetype at = (separator < 0 ? text.size() : separator) - 3; at > first; at -= 3)
    text.insert(at, settings.ThousandSeparator);
  return text;
}

}  // namespace

TKavEdit::TKavEdit(QWidget* parent, TTypeOfField kind) : TCustomEdit(parent) { SetTypeOfField(kind); }

void TKavEdit::SetTypeOfField(TTypeOfField kind) {
  kind_ = kind;
  setAlignment(Qt::AlignVCenter | (IsNumeric() ? Qt::AlignRight : Qt::AlignLeft));
  SetMaxLength(UsualLength(kind));
}

void TKavEdit::SetComma(bool comma) {
  comma_ = comma;
  Reformat();
}

int TKavEdit::NaturalChars() const {
  // A double may usually be 24 characters long but is made only wide enough for 20.
  return kind_ == taDouble ? StandardChars(std::min(kAmountLength, MaxLength()))
                           : TCustomEdit::NaturalChars();
}

bool TKavEdit::AcceptsDecimals() const {
  return kind_ == taDouble && (KDSType() == kdstNone || Decimal() > 0);
}

bool TKavEdit::WantsKey(const QKeyEvent& key) const {
  // Esc is claimed only while there is something to bring back, so once the text equals the last
  // value, a second Esc is left to others.
  const bool restorable =
      !IsNumeric() && !ReadOnly() && LastValue.isValid() && LastValue.toString() != Text();
  return TCustomEdit::WantsKey(key) || (IsKey(key, Qt::Key_Escape) && restorable);
}

bool TKavEdit::KeyDown(const QKeyEvent& key) {
  if (TCustomEdit::KeyDown(key)) return true;
  if (IsKey(key, Qt::Key_Escape) && WantsKey(key)) {
    SetText(LastValue.toString());
    selectAll();
    return true;
  }
  // A deleted thousands separator would come straight back, so the digit beyond it goes instead.
  if (IsNumeric() && !hasSelectedText()) {
    const QChar separator = FormatSettings().ThousandSeparator;
    if (IsKey(key, Qt::Key_Delete) && text().mid(cursorPosition()).startsWith(separator))
      cursorForward(false);
    if (IsKey(key, Qt::Key_Backspace) && text().left(cursorPosition()).endsWith(separator))
      cursorBackward(false);
  }
  // The key still goes on to the edit, which now deletes the digit: in "1.234" with the caret
  // after the 1, Delete first steps over the separator and then takes the 2.
  return false;
}

bool TKavEdit::KeyPress(QChar typed) {
  if (!IsNumeric()) return TCustomEdit::KeyPress(typed);
  if (typed == u'+' && kind_ == taDouble) {
    Type("000", true);
    return true;
  }
  // False lets the edit insert the character itself; true swallows it.
  if (AcceptsInNumber(typed)) return false;
  SayWhyRefused(typed);
  return true;
}

// A character that the number cannot take is not dropped without a word: "1,5,5" would read as 1,55 and
// "1e308" as 1308 while the user believes he typed something else.
void TKavEdit::SayWhyRefused(QChar typed) const {
  const QChar separator = FormatSettings().DecimalSeparator;
  QString why;
  if (typed == separator && AcceptsDecimals() && text().contains(separator) &&
      !selectedText().contains(separator))
    why = GetMessageText(kSecondSeparator, QString(typed));
  else if (!typed.isDigit() && typed != u'-' && typed != separator &&
           typed != FormatSettings().ThousandSeparator)
    why = GetMessageText(kNotADigit, QString(typed));
  // Other refusals stay silent, such as a digit beyond the maximum length or the last decimal, or
  // a minus that is not in front.
  if (why.isEmpty()) return;
  QApplication::beep();
  QToolTip::showText(mapToGlobal(QPoint(0, height())), why, const_cast<TKavEdit*>(this));
}

bool TKavEdit::AcceptsInNumber(QChar typed) const {
  // What is selected is about to be replaced.
  const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
  const QString kept = text().remove(caret, selectionLength());
  const QChar separator = FormatSettings().DecimalSeparator;
  const qsizetype separator_at = kept.indexOf(separator);

  // Thousands separators do not count towards the length: with a limit of 6, "12.345" takes one
  // more digit. The sign and the decimal separator do count.
  if (MaxLength() > 0 && kept.size() - kept.count(FormatSettings().ThousandSeparator) >= MaxLength())
    return false;
  if (typed == u'-') return caret == 0 && !kept.contains(typed);
  if (caret == 0 && kept.startsWith(u'-')) return false;
  if (typed == separator) return AcceptsDecimals() && separator_at < 0;
  if (typed < u'0' || typed > u'9') return false;
  const bool in_decimals = separator_at >= 0 && caret > separator_at;
  // With two decimals "1,25" takes no more digits behind the comma but still takes them before it.
  // A Decimal() of 0 sets no limit here, as AcceptsDecimals has already ruled on the separator.
  return !in_decimals || Decimal() == 0 || kept.size() - separator_at - 1 < Decimal();
}

void TKavEdit::Edited(bool pasted) {
  if (!IsNumeric()) return;
  if (pasted && !text().isEmpty()) {
    // A paste is replaced by the number that is read from it, cut and not rounded where no
    // decimals are taken: 12,7 becomes 12.
    setText(FloatToStr(AcceptsDecimals() ? AsFloat() : std::trunc(AsFloat())));
    Reformat();
    end(false);
  } else if (comma_) {
    RegroupDigits();
  }
}

void TKavEdit::RegroupDigits() {
  const QString grouped = Grouped(text());
  // setText clears the undo history and moves the caret, so a text that is grouped already is left
  // alone.
  if (grouped == text()) return;
  const QChar separator = FormatSettings().ThousandSeparator;
  // The caret is kept by counting the characters before it without separators. After a 5 is typed
  // at the end of "1.234" there are five, and in "12.345" the fifth ends at position 6.
  qsizetype before_caret = text().left(cursorPosition()).remove(separator).size();
  const QString plain = QString(text()).remove(separator);
  const qsizetype sign = plain.startsWith('-') ? 1 : 0;
  // Leading zeros before the caret are about to vanish and must not be counted: "05" with the
  // caret at its end becomes "5" with the caret at 1, not 2.
  before_caret -= std::clamp(before_caret - sign, qsizetype{0}, LeadingZeros(plain));
  int caret = 0;
  for (; before_caret > 0; ++caret) before_caret -= grouped[caret] != separator;
  setText(grouped);
  setCursorPosition(caret);
}

QString TKavEdit::FormattedNumber(double value) const {
  if (Decimal() == 0 || kind_ != taDouble) return FloatToStrDec(kNaturalDecimals, true, value);
  return FloatToStrDec(Decimal(), Entered() || KDSOndalikTipi() == notSifirGosterme, value);
}

void TKavEdit::Reformat() {
  if (IsNumeric() && comma_ && !IsEmpty()) ShowText(FormattedNumber(AsFloat()));
}

void TKavEdit::ValidateText() {
  // Three digits allow up to 999, so the length alone does not keep a byte in its range of 0 to
  // 255.
  if (kind_ == taByte && (AsFloat() < 0 || AsFloat() > kLargestByte)) Abort();
}

TDBNumber::TDBNumber(QWidget* parent) : TKavEdit(parent, taDouble) { SetComma(true); }

QString TDBNumber::FormattedNumber(double value) const {
  // With a KDS type and no decimals the number is shown without any, where the base class would
  // show as many as it has.
  return KDSType() != kdstNone && Decimal() == 0 ? FloatToStrDec(0, true, value)
                                                 : TKavEdit::FormattedNumber(value);
}

bool TDBNumber::AcceptsDecimals() const {
  return TKavEdit::AcceptsDecimals() && !(Field() && IsIntegerType(Field()->DataType()));
}

bool TDBNumber::KeyPress(QChar typed) {
  // On zero or less the "+" is swallowed before the base class can add its zeros.
  return (typed == u'+' && AsFloat() <= 0) || TKavEdit::KeyPress(typed);
}

void TDBNumber::ShowField() {
  const QString text = Field() && !Field()->IsNull() ? Field()->Text() : QString();
  ShowFieldText(text.trimmed().isEmpty() ? QString() : NumberOf(text));
}

QString TDBNumber::NumberOf(const QString& field_text) {
  // Look must hold everything besides the text that FormattedNumber depends on; a setting left out
  // of it would leave the old number on show after a change. It starts empty, so the first call
  // always formats.
  const Look look{TypeOfField(), KDSType(), KDSOndalikTipi(), Decimal(), Entered(), FormatSettingsVersion()};
  if (look != formatted_look_ || field_text != formatted_field_text_) {
    formatted_number_ = FormattedNumber(StrToFloatSafe(field_text));
    formatted_field_text_ = field_text;
    formatted_look_ = look;
  }
  return formatted_number_;
}

// The number is written and not the text on show, so separators and padding do not reach the
// field.
void TDBNumber::WriteField(TField& field) { field.SetText(FloatToStr(AsFloat())); }

void TDBNumber::DoEnter() {
  if (IsBound()) DataLink().Reset();
  TKavEdit::DoEnter();
}

void TKavMaskEdit::ValidateText() {
  if (!IsDateEdit()) return;
  // Today's date goes in first, so that CompleteDate finds a date to work on.
  if (IsEmpty() && !AllowNullDate) SetAsDate(Today());
  CompleteDate();
}
