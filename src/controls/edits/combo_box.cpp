/*
 * Implements a combo box that shows and writes a data field, and a descendant that fills its list
 * with the distinct values of its column. Items may have stored values, held in a second list and
 * matched by position. The setters turn an index, text or value into a shown item and, where the
 * data can be modified, wrap this in BeginChange and CommitChange; ShowField brings the field's
 * value back. A text that fits no item of a fixed list is kept in unlisted_ and painted in the
 * item's place.
 */
#include "controls/edits/combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStylePainter>

#include "controls/edits/control_values.h"
#include "controls/edits/edit_size.h"
#include "controls/edits/quick_view_settings.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"

namespace {

constexpr int kFramePadding = 10;
constexpr int kArrowWidth = 26;
constexpr int kNarrowestChars = 11;
constexpr int kUsualLength = 20;
constexpr int kLongestLength = 100;
constexpr int kVisibleItems = 16;

// ShowIndex skips a repaint on the strength of this, so a drawn field that is missing here would
// leave an old picture on the screen.
bool SameLook(const QStyleOptionComboBox& one, const QStyleOptionComboBox& other) {
  return one.state == other.state && one.direction == other.direction && one.rect == other.rect &&
         one.palette == other.palette && one.fontMetrics == other.fontMetrics &&
         one.styleObject == other.styleObject && one.subControls == other.subControls &&
         one.activeSubControls == other.activeSubControls && one.editable == other.editable &&
         one.popupRect == other.popupRect && one.frame == other.frame &&
         one.currentText == other.currentText && one.currentIcon.cacheKey() == other.currentIcon.cacheKey() &&
         one.iconSize == other.iconSize && one.textAlignment == other.textAlignment;
}

}  // namespace

TKavComboBox::TKavComboBox(QWidget* parent) : QComboBox(parent), TInputControl(static_cast<QWidget&>(*this)) {
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
  setMaxVisibleItems(kVisibleItems);
  ShowReadOnly(*this, false);
  // Qt sends activated only for the user's choice, not for changes from code, but also when the
  // same item is chosen again; Picked sorts that out.
  Connect(this, &QComboBox::activated, this, [this] { Picked(); });
}

void TKavComboBox::SetEditable() {
  if (isEditable()) return;
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // Qt's completion would turn a new code into a longer one from the list.
  setCompleter(nullptr);
  // An unbound box starts blank instead of with the text of its first item.
  if (!IsBound()) ShowIndex(-1);
  Connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
    // Follows the typing, so that picking the very item whose text was just typed counts as no
    // change.
    shown_index_ = ItemIndex();
    if (BeginChange()) Fire(OnChange);
  });
}

void TKavComboBox::SetItems(const QStringList& items, const QStringList& values) {
  // clear() also empties the line edit, so the typed text is put aside first.
  const QString typed = isEditable() ? Text() : QString();
  values_ = values;
  clear();
  addItems(items);
  // An unmodified bound box looks its field up in the new list, where the item may have moved.
  // Otherwise an editable box gets its typed text back, and a fixed list goes to its first item.
  if (IsBound() && !IsModified())
    ShowField();
  else if (isEditable())
    ShowText(typed);
  else
    ShowIndex(0);
  updateGeometry();
}

void TKavComboBox::AddItem(const QString& item, const QString& value) {
  // Items and values are paired by position, so each earlier item must have its value already:
  // after two items without values, this one's value would land on the first.
  values_.append(value);
  addItem(item);
  if (IsBound() && !IsModified()) ShowField();
  // Qt makes the first item of an empty box current by itself, so the index is read back.
  shown_index_ = currentIndex();
  updateGeometry();
}

QStringList TKavComboBox::Items() const {
  QStringList items;
  for (int index = 0; index < count(); ++index) items.append(itemText(index));
  return items;
}

// In an editable box the current index can lag behind the typed text, so the text is looked up; -1
// means that it is no item.
int TKavComboBox::ItemIndex() const { return isEditable() ? findText(currentText()) : currentIndex(); }

QString TKavComboBox::Text() const { return isEditable() || currentIndex() >= 0 ? currentText() : unlisted_; }

QString TKavComboBox::Value() const {
  const int index = ItemIndex();
  // With the items Yes and No and the values 1 and 0, index 1 gives "0". Without values the text
  // stands for itself and gives "No".
  return index >= 0 && index < values_.size() ? values_[index] : Text();
}

TKavComboBox::Look TKavComboBox::Now() const {
  // The style option knows nothing of the unlisted text, so it is kept beside the option for the
  // comparison.
  Look look{.style = style(), .font = font(), .unlisted = currentIndex() < 0 ? unlisted_ : QString()};
  initStyleOption(&look.option);
  return look;
}

// The base class repaints the box at each change of its item. A list that is emptied and filled again in one
// go, as its dataset closes and opens again, shows what it showed: the change is looked at once the events
// that are waiting have been handled, before Qt paints, and repainted only where the box then looks
// otherwise than the screen shows it. An editable box's text is an edit of its own, and repaints itself.
void TKavComboBox::ShowIndex(int index) {
  // A repaint can be held back only when painted_ tells what is on the screen. If updates are
  // already disabled, the attribute belongs to someone else and must not be cleared here.
  const bool hold = painted_ && !isEditable() && !testAttribute(Qt::WA_UpdatesDisabled);
  // Set directly, because setUpdatesEnabled(true) would ask for the very repaint that this avoids.
  if (hold) setAttribute(Qt::WA_UpdatesDisabled);
  const ScopeExit release([&] {
    if (hold) setAttribute(Qt::WA_UpdatesDisabled, false);
  });
  unlisted_.clear();
  setCurrentIndex(index);
  // setCurrentIndex does nothing when the index stays the same, so text typed over an item has to
  // be replaced explicitly.
  if (isEditable()) setEditText(itemText(index));
  // Read back, not copied: index 0 of an empty list ends up as -1.
  shown_index_ = currentIndex();
  if (!hold) return update();
  // One waiting check serves all the changes made before it runs.
  if (std::exchange(check_posted_, true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        check_posted_ = false;
        if (!painted_) return;
        const Look now = Now();
        const Look& shown = *painted_;
        if (shown.style != now.style || shown.font != now.font || shown.unlisted != now.unlisted ||
            !SameLook(shown.option, now.option))
          update();
      },
      Qt::QueuedConnection);
}

void TKavComboBox::ShowText(const QString& text) {
  // Must come first, because ShowIndex clears unlisted_.
  ShowIndex(findText(text));
  if (isEditable())
    setEditText(text);
  else if (currentIndex() < 0)
    unlisted_ = text;
}

void TKavComboBox::ShowValue(const QString& value) {
  const qsizetype index = values_.indexOf(value);
  // With equal values the first item wins. With the values 1 and 0, "0" shows the second item,
  // while "7" goes on to ShowText and, in a fixed list without such an item, into unlisted_.
  // Text() and Value() then still give "7", so an unknown stored value is not lost.
  if (index >= 0 && index < count()) return ShowIndex(int(index));
  ShowText(value);
}

// Where the link cannot be modified, the box shows the new item but writes nothing. Where it can,
// a refusal by BeginChange leaves the box as it was.
void TKavComboBox::Change(const std::function<void()>& show) {
  const bool writable = DataLink().CanModify();
  if (writable && !BeginChange()) return;
  show();
  if (writable) CommitChange();
}

void TKavComboBox::SetItemIndex(int index) {
  if (index != ItemIndex()) Change([&] { ShowIndex(index); });
}

void TKavComboBox::SetValue(const QString& value) {
  if (value != Value()) Change([&] { ShowValue(value); });
}

void TKavComboBox::SetText(const QString& text) {
  if (text == Text()) return;
  // A lookup or a link hands over the stored value.
  if (findText(text) < 0 && values_.contains(text)) return SetValue(text);
  Change([&] { ShowText(text); });
}

void TKavComboBox::Picked() {
  // Qt has already moved the index by now; shown_index_ still holds the former one, which a
  // read-only box goes back to.
  const int picked = currentIndex();
  if (picked == shown_index_) return;
  if (ReadOnly()) return ShowIndex(shown_index_);
  if (!BeginChange()) return;
  // Brings shown_index_ up to date and drops an unlisted text; it also sets the pick again should
  // BeginChange have moved the index.
  ShowIndex(picked);
  {
    // Showing the written field is no second change.
    const QScopedValueRollback once(WhenDataChangeInvokeSelfChange, false);
    CommitChange();
  }
  if (IsBound()) NoteUserChange();
  if (OnChange) OnChange();
}

void TKavComboBox::SetReadOnly(bool read_only) {
  TInputControl::SetReadOnly(read_only);
  // A fixed list has no line edit and no read-only state in Qt; there Picked puts the old item
  // back and showPopup keeps the list shut.
  if (lineEdit()) lineEdit()->setReadOnly(read_only);
  ShowReadOnly(*this, read_only);
}

void TKavComboBox::ShowField() {
  if (!Field()) return ShowIndex(-1);
  // A NULL number reads as 0, which may well be an item's value.
  ShowValue(Field()->IsNull() ? QString() : Field()->AsString());
  // When the flag is set, showing another row runs OnChange too, but only in a box with stored
  // values and with an item found.
  if (WhenDataChangeInvokeSelfChange && !values_.isEmpty() && currentIndex() >= 0) Fire(OnChange);
}

void TKavComboBox::WriteField(TField& field) { field.SetText(Value()); }

void TKavComboBox::DoExit() {
  if (lineEdit() && IsModified()) lineEdit()->selectAll();
  TInputControl::DoExit();
}

// Escape is claimed only while there is a change to undo; otherwise it is left to others.
bool TKavComboBox::WantsKey(const QKeyEvent& key) const { return IsKey(key, Qt::Key_Escape) && IsModified(); }

bool TKavComboBox::KeyDown(const QKeyEvent& key) {
  if (TControl::KeyDown(key)) return true;
  if (WantsKey(key)) {
    DataLink().Reset();
    if (lineEdit()) lineEdit()->selectAll();
    return true;
  }
  const QString typed = key.text();
  // Answers true, as for a key that has been dealt with, when the field does not accept the typed
  // character. Keys without a printable character pass.
  return isEditable() && Field() && typed.size() == 1 && typed.front().isPrint() &&
         !Field()->IsValidChar(typed.front());
}

void TKavComboBox::DropDown() {
  if (OnDropDown) OnDropDown();
}

void TKavComboBox::showPopup() {
  // DropDown may fill the list, so it runs before the width is measured, and the list stays shut
  // if it fails.
  if (ReadOnly() || !Guarded([this] { DropDown(); })) return;
  view()->setMinimumWidth(view()->sizeHintForColumn(0) + kArrowWidth);
  QComboBox::showPopup();
}

// Scrolling a form must not change the lists that pass under the mouse.
void TKavComboBox::wheelEvent(QWheelEvent* event) {
  // An ignored event goes on to the parent, so the form keeps scrolling.
  if (hasFocus())
    QComboBox::wheelEvent(event);
  else
    event->ignore();
}

void TKavComboBox::paintEvent(QPaintEvent* event) {
  // Only a paint of the whole box tells what the screen shows. After a partial one painted_ is
  // dropped, and ShowIndex then repaints without comparing.
  if ((QRegion(rect()) - event->region()).isEmpty())
    painted_ = Now();
  else
    painted_.reset();
  // With no current item Qt would draw an empty box, so the unlisted text is put into the option
  // and drawn as if it were the item.
  if (unlisted_.isEmpty() || currentIndex() >= 0) return QComboBox::paintEvent(event);
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText = unlisted_;
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void TKavComboBox::SetWidthInChars(int chars) {
  width_in_chars_ = chars;
  updateGeometry();
}

// The narrowest of the edits' widths that holds every item.
QSize TKavComboBox::sizeHint() const {
  int chars = width_in_chars_;
  if (chars == 0) {
    int needed = 0;
    for (int index = 0; index < count(); ++index)
      needed = std::max(needed, fontMetrics().horizontalAdvance(itemText(index)) + kArrowWidth);
    // Lengths grow in steps of five: 20, 25 and so on up to 100 for an empty or editable box, and
    // 1, 6, 11 up to 101 for a fixed list. Items that are wider still do not widen the box
    // further.
    int length = count() == 0 || isEditable() ? kUsualLength : 1;
    while (length < kLongestLength && TextWidthFor(*this, StandardChars(length)) < needed) length += 5;
    chars = StandardChars(length);
  }
  return {TextWidthFor(*this, chars) + kFramePadding, LineControlHeight(*this)};
}

QSize TKavComboBox::minimumSizeHint() const {
  return sizeHint().boundedTo(
      {TextWidthFor(*this, kNarrowestChars) + kFramePadding, LineControlHeight(*this)});
}

TDBDistCombo::TDBDistCombo(QWidget* parent) : TKavComboBox(parent) { SetEditable(); }

TDBDistCombo::~TDBDistCombo() = default;

void TDBDistCombo::SetFilter(const QString& filter) {
  // A list read under another filter no longer holds; the same filter again keeps it.
  if (std::exchange(filter_, filter) != filter) ClearItems();
}

void TDBDistCombo::ClearItems() {
  SetItems({});
  list_updated_ = false;
}

void TDBDistCombo::SetQuickView(const TQuickView& settings) {
  quick_view_ = std::make_unique<TQuickView>(settings);
}

// For the field CITY of the table CUST and a MaxDistincts of 50, SQL Server gets Select Top 50
// CITY From CUST, then the NOT NULL condition, grouping and order. The filter goes in as it
// stands, so it must be a complete SQL condition.
QString TDBDistCombo::DistinctValuesSql(const QString& table) const {
  QStringList lines{"Select "};
  if (MaxDistincts > 0 && IsMsSQL()) lines << "Top " + QString::number(MaxDistincts);
  lines << DataField() + " From " + table << "Where (" + DataField() + " IS NOT NULL)";
  if (!filter_.isEmpty()) lines << "AND (" + filter_ + ")";
  lines << "Group By " + DataField() << "Order By " + DataField();
  return lines.join('\n');
}

void TDBDistCombo::AddSorted(const QStringList& texts) {
  QStringList items = Items() + texts;
  items.removeDuplicates();
  // Without a new text the list is not rebuilt.
  if (items.size() == count()) return;
  std::ranges::sort(items, TurkishLess());
  // No values are passed, as each item here stands for itself. SetItems also keeps what is typed
  // in a modified or unbound box.
  SetItems(items);
}

void TDBDistCombo::DropDown() {
  const auto* query = dynamic_cast<const TXQuery*>(DataLink().DataSet());
  const QString table = !TableName.trimmed().isEmpty() ? TableName.trimmed()
                        : query                        ? query->TableName
                                                       : QString();
  // The dataset has to be a TXQuery even when TableName names the table.
  if (!list_updated_ && query && !table.isEmpty()) {
    QStringList texts;
    for (auto& row : TXQuery(DistinctValuesSql(table))) {
      // Keeps to the limit where the statement has no Top.
      if (MaxDistincts > 0 && texts.size() == MaxDistincts) break;
      texts.append(row.Field(0).DisplayText());
    }
    AddSorted(texts);
    // Set only after the rows are in, so a query that throws is tried again at the next opening.
    list_updated_ = true;
  }
  TKavComboBox::DropDown();
}

void TDBDistCombo::ShowField() {
  // The line edit exists from the constructor on, because SetEditable makes it. The limit is set
  // before the text is shown.
  if (Field() && IsStringType(Field()->DataType()) && Field()->Size() > 0)
    lineEdit()->setMaxLength(Field()->Size());
  TKavComboBox::ShowField();
}

void TDBDistCombo::DoExit() {
  // A newly typed text can be picked from the list next time without reading the table again.
  if (!Text().isEmpty()) AddSorted({Text()});
  TKavComboBox::DoExit();
  StoreLastValue(LastValue, Text());
}

bool TDBDistCombo::KeyDown(const QKeyEvent& key) {
  if (TKavComboBox::KeyDown(key)) return true;
  if (IsKey(key, Qt::Key_Down, Qt::ControlModifier) && quick_view_) {
    quick_view_->Show(Text(), Field() ? Field()->DataType() : ftString);
    return true;
  }
  // Ctrl+Right enters the last value and moves to the next control; a read-only box only moves on.
  // Without a last value the key is left to the edit.
  if (!IsKey(key, Qt::Key_Right, Qt::ControlModifier) || !LastValue.isValid()) return false;
  if (!ReadOnly()) SetText(LastValue.toString());
  SelectNext(this);
  return true;
}
