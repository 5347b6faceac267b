#include "controls/edits/custom_edit.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QValidator>

#include "controls/edits/control_values.h"
#include "controls/edits/edit_mask.h"
#include "controls/edits/edit_size.h"
#include "controls/edits/farsi_input.h"
#include "core/baselib/numbers.h"
#include "core/baselib/warning.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kInvalidDate = -2577;

constexpr int kNoLimit = 32767;
constexpr int kDateLength = 10;
constexpr int kUnknownLength = 35;
constexpr int kFramePadding = 10;
constexpr int kButtonInset = 2;
// A code or a number of up to so many characters, such as a document's, is mostly full: its edit shows all of
// it beside the edit's buttons, whatever width it was given. The digits measure it, and one more the capitals
// of a series before them, which are wider.
constexpr int kLongestKey = 15;
constexpr int kSeriesRoom = 1;
// An edit may be squeezed down to this on a small window.
constexpr int kNarrowestChars = 11;

class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& text, int&) const override {
    text = TurkishUpper(text);
    return Acceptable;
  }
};

}  // namespace

TCustomEdit::TCustomEdit(QWidget* parent) : LineEdit(parent), TInputControl(static_cast<QWidget&>(*this)) {
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  ShowReadOnly(*this, false);
  Connect(this, &QLineEdit::textEdited, this, [this] {
    const bool typed = std::exchange(typing_, false);
    if (BeginChange()) Edited(!typed);
  });
  // Qt also reports the text that has just been replaced, by a refusal or by formatting.
  Connect(this, &QLineEdit::textChanged, this, [this] {
    if (std::exchange(reported_, text()) == text()) return;
    // What the screen's code does may paint.
    if (OnChange) LeaveRepaintToQt();
    Fire(OnChange);
  });
}

bool TCustomEdit::IsBlankMask() const {
  return !inputMask().isEmpty() && std::ranges::none_of(text(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString TCustomEdit::Text() const {
  if (IsBlankMask()) return {};
  const bool whole_date = is_date_ && !displayText().contains(kMaskBlank);
  if (!whole_date || !IsIranCulture()) return text();
  return LocalizationConvert::CanBeFarsiDate(text()) ? TFarsiInput::FromShown(text()) : text();
}

void TCustomEdit::SetText(const QString& text) {
  if (text == Text()) return;
  const bool writable = DataLink().CanModify();
  if (writable && !BeginChange()) return;
  ShowText(text);
  if (writable) CommitChange();
  Reformat();
}

void TCustomEdit::ShowText(const QString& text) {
  QString shown = text;
  if (is_date_) {
    const std::optional<TDateTime> date = TryStrToDateTime(text);
    if (date) shown = TFarsiInput::ToShown(DateForMask(*date));
  }
  if (shown == QLineEdit::text() || (shown.isEmpty() && IsBlankMask())) return;
  ChangeInside([&] {
    setText(shown);
    // Typing replaces the new text; and a text that is too long shows its beginning.
    if (Entered() && inputMask().isEmpty())
      selectAll();
    else
      setCursorPosition(0);
  });
}

void TCustomEdit::ShowFieldText(const QString& text) {
  if (Field() || !isReadOnly()) {
    clear_pending_ = false;
    return ShowText(text);
  }
  if (std::exchange(clear_pending_, true)) return;
  PostCall(this, [this] {
    if (std::exchange(clear_pending_, false)) ShowText({});
  });
}

double TCustomEdit::AsFloat() const { return StrToFloatSafe(text()); }

int TCustomEdit::AsInteger() const {
  return static_cast<int>(
      std::clamp<double>(AsFloat(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void TCustomEdit::SetAsFloat(double value) { SetText(FloatToStr(value)); }

TDateTime TCustomEdit::AsDate() const {
  if (IsEmpty()) return 0;
  QString date_text = text();
  if (is_date_)
    date_text = IsIranCulture() ? TFarsiInput::FromShown(text()) : CompleteDateText(displayText(), Today());
  const std::optional<TDateTime> date = TryStrToDate(date_text);
  if (!date && IsEgyptCulture()) return 0;
  if (!date) RaiseWarning(kInvalidDate);
  return *date;
}

void TCustomEdit::SetAsDate(TDateTime date) {
  SetText(date == 0 || DataCheck::IsZeroDate(date) ? QString() : DateForMask(date));
}

void TCustomEdit::CompleteDate() {
  if (IsEmpty()) return;
  // After a refusal, typing starts again at the day.
  setCursorPosition(0);
  TDateTime date = AsDate();
  FixShortYearDate(date);
  ShowText(date == 0 ? QString() : DateForMask(date));
}

void TCustomEdit::SetReadOnly(bool read_only) {
  TInputControl::SetReadOnly(read_only);
  setReadOnly(read_only);
  ShowReadOnly(*this, read_only);
  for (QAbstractButton* button : buttons_) button->setEnabled(!read_only);
}

void TCustomEdit::SetUpperCase(bool upper) {
  delete validator();
  if (upper) setValidator(new UpperCaseValidator(this));
}

void TCustomEdit::SetMaxLength(int length) {
  max_length_ = length;
  ApplyMaxLength();
}

// A number's separators do not count, so numeric edits watch their length key by key.
void TCustomEdit::ApplyMaxLength() {
  const int limit = IsNumeric() || Limit() == 0 ? kNoLimit : Limit();
  if (inputMask().isEmpty() && limit != maxLength()) setMaxLength(limit);
  if (const int chars = NaturalChars(); std::exchange(natural_chars_, chars) != chars) updateGeometry();
}

int TCustomEdit::Limit() const {
  return max_length_ == 0 && Field() && IsStringType(Field()->DataType()) ? Field()->Size() : max_length_;
}

void TCustomEdit::SetEditMask(const QString& mask) { ApplyMask(mask); }

void TCustomEdit::ApplyMask(const QString& mask) {
  is_date_ = mask.contains('/');
  edit_mask_ = is_date_ ? DateEditMask() : mask;
  setInputMask(ToInputMask(edit_mask_));
  setCursorPosition(0);
  ApplyMaxLength();
}

void TCustomEdit::SetKDSType(TKDSType kind) {
  kds_type_ = kind;
  if (!CurrentBasisClass) return;
  decimal_mode_ = GetFormDecimalType(this);
  if (kind == kdstNone) return;
  TKDSVal decimals{};
  SetDecimal(GetFormDecimalValues(this, decimals) ? decimals[kind] : GetDecimals(kind));
}

void TCustomEdit::SetDecimal(int decimals) {
  decimal_ = decimals;
  Reformat();
}

void TCustomEdit::SetWidthInChars(int chars) {
  width_in_chars_ = chars;
  updateGeometry();
}

int TCustomEdit::NaturalChars() const {
  if (is_date_) return StandardChars(kDateLength);
  if (!inputMask().isEmpty()) return StandardChars(maxLength());
  return StandardChars(Limit() > 0 ? Limit() : kUnknownLength);
}

QSize TCustomEdit::SizeFor(int chars) const {
  return {TextWidthFor(*this, chars) + kFramePadding, LineControlHeight(*this)};
}

int TCustomEdit::KeyChars() const {
  const int limit = Limit();
  return !IsNumeric() && inputMask().isEmpty() && limit <= kLongestKey ? limit : 0;
}

QSize TCustomEdit::sizeHint() const {
  const int chars = width_in_chars_ > 0 ? width_in_chars_ : NaturalChars();
  // A wide edit has room to spare for its buttons, and so stays as wide as its neighbours.
  return (SizeFor(chars) + QSize(chars > kNarrowestChars ? 0 : ButtonsWidth(), 0)).expandedTo(KeySize());
}

QSize TCustomEdit::minimumSizeHint() const {
  return sizeHint().boundedTo(SizeFor(kNarrowestChars) + QSize(ButtonsWidth(), 0)).expandedTo(KeySize());
}

QSize TCustomEdit::KeySize() const {
  const int chars = KeyChars();
  return chars > 0 ? SizeFor(chars + kSeriesRoom) + QSize(ButtonsWidth(), 0) : QSize();
}

void TCustomEdit::AddButton(QAbstractButton* button) {
  button->setParent(this);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::ArrowCursor);
  if (ReadOnly()) button->setEnabled(false);
  button->show();
  buttons_.append(button);
  connect(button, &QObject::destroyed, this, [this, button] { buttons_.removeOne(button); });
  PlaceButtons();
  updateGeometry();
}

TCustomEdit::~TCustomEdit() {
  for (QAbstractButton* button : buttons_) button->disconnect(this);
}

int TCustomEdit::ButtonsWidth() const {
  return int(buttons_.size()) * (LineControlHeight(*this) - 2 * kButtonInset);
}

void TCustomEdit::PlaceButtons() {
  if (buttons_.isEmpty()) return;
  const int side = LineControlHeight(*this) - 2 * kButtonInset;
  int left = width() - kButtonInset - ButtonsWidth();
  for (QAbstractButton* button : buttons_) {
    button->setGeometry(isRightToLeft() ? width() - left - side : left, (height() - side) / 2, side, side);
    left += side;
  }
  const QMargins margins =
      isRightToLeft() ? QMargins(ButtonsWidth(), 0, 0, 0) : QMargins(0, 0, ButtonsWidth(), 0);
  if (margins != textMargins()) setTextMargins(margins);
}

void TCustomEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceButtons();
}

void TCustomEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) PlaceButtons();
  if (event->type() == QEvent::EnabledChange) LabelFollowsEnabled();
}

// The label named after the edit goes with the edit's own enabled state, whether or not it stands beside it.
// The rows of a screen whose edits are numbered "__1", "__2" ... share their labels' names: each row's edit
// takes the label that stands beside it.
void TCustomEdit::LabelFollowsEnabled() {
  const bool own = !testAttribute(Qt::WA_ForceDisabled);
  if (std::exchange(own_enabled_, own) == own || objectName().isEmpty()) return;
  // Another form shown in the same desktop window may have a label of that name too.
  QWidget* form = ParentForm(this);
  const QList<QLabel*> named = (form ? form : window())->findChildren<QLabel*>(LabelNameFor(objectName()));
  if (named.isEmpty()) return;
  const auto beside = std::ranges::find_if(named, [this](const QLabel* label) {
    return label->buddy() && (label->buddy() == this || label->buddy()->isAncestorOf(this));
  });
  (beside != named.end() ? *beside : named.front())->setEnabled(own);
}

void TCustomEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (IsBlankMask()) setCursorPosition(0);
}

void TCustomEdit::SonDegerYaz() {
  if (!LastValue.isValid()) return;
  if (!ReadOnly()) SetText(LastValue.toString());
  SelectNext(this);
}

bool TCustomEdit::WantsKey(const QKeyEvent& key) const { return IsKey(key, Qt::Key_Escape) && IsModified(); }

bool TCustomEdit::KeyDown(const QKeyEvent& key) {
  if (TControl::KeyDown(key)) return true;
  if (IsKey(key, Qt::Key_Escape) && IsModified()) {
    DataLink().Reset();
    selectAll();
    return true;
  }
  if (IsKey(key, Qt::Key_Right, Qt::ControlModifier) && LastValue.isValid()) {
    SonDegerYaz();
    return true;
  }

  const QString text = key.text();
  // Alt with a letter is a shortcut, also when its button is off: it is never typed. (AltGr comes with Ctrl.)
  if (text.size() == 1 && text.front().isPrint() && (key.modifiers() & Qt::AltModifier) &&
      !(key.modifiers() & Qt::ControlModifier))
    return true;
  const bool character = text.size() == 1 && text.front().isPrint() && !(key.modifiers() & Qt::AltModifier);
  typing_ = character || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete;
  if (!character || isReadOnly()) return false;

  // The keypad's separator key writes what the keyboard layout says, which need not be the user's separator.
  const QChar separator = FormatSettings().DecimalSeparator;
  const bool keypad_separator =
      IsNumeric() && (key.modifiers() & Qt::KeypadModifier) && (text == "." || text == ",");
  const bool used = KeyPress(keypad_separator ? separator : text.front());
  if (!used && keypad_separator) Type(separator);
  if (used) typing_ = false;
  return used || keypad_separator;
}

bool TCustomEdit::KeyPress(QChar typed) { return is_date_ && TypeDateSeparator(typed); }

// A separator after a single digit ends that day or month: "1.3." is the first of March.
bool TCustomEdit::TypeDateSeparator(QChar typed) {
  if (!QStringView(u"./-,").contains(typed)) return false;
  const QString shown = displayText();
  const int caret = cursorPosition();
  const auto is_place = [&](int at) {
    return at >= 0 && at < shown.size() && (shown[at].isDigit() || shown[at] == kMaskBlank);
  };
  const bool in_second_of_two =
      is_place(caret) && is_place(caret - 1) && !is_place(caret - 2) && !is_place(caret + 1);
  if (in_second_of_two && !hasSelectedText() && shown[caret - 1].isDigit()) {
    setCursorPosition(caret - 1);
    Type(u'0' + QString(shown[caret - 1]));
  }
  return true;
}

void TCustomEdit::Type(const QString& text, bool at_end) {
  if (at_end) end(false);
  typing_ = true;
  insert(text);
  typing_ = false;
}

void TCustomEdit::Edited(bool) {}

void TCustomEdit::ShowField() {
  ApplyMaxLength();
  ShowText(Field() && !Field()->IsNull() ? Field()->Text() : QString());
  Reformat();
}

void TCustomEdit::WriteField(TField& field) {
  if (is_date_) CompleteDate();
  field.SetText(Text());
}

void TCustomEdit::DoExit() {
  ValidateText();
  try {
    UpdateRecord();
  } catch (const EDatabaseError&) {
    // A text that is no value of the field stays, selected, to be typed again.
    selectAll();
    Abort();
  }
  StoreLastValue(LastValue, Text());
  TControl::DoExit();
  TextChanged();
}
