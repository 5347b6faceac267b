/*
 * Shows one choice among radio buttons and keeps it in index_, which counts rather than Qt's own
 * check marks. Clicks, code and field values all end in Mark, which sets the buttons to match.
 * Clicked and SetItemIndex ask BeginChange first and commit afterwards, while ShowField only
 * marks. Value and IndexOf translate between the index and what the field holds.
 */
#include "controls/edits/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>

#include "platform/ui/components.h"
#include "platform/ui/fields_panel.h"
#include "platform/ui/guard.h"
#include "platform/ui/radio_button.h"

namespace {

constexpr int kMostItemsInARow = 3;
constexpr int kColumnSpacing = 14;
constexpr int kRowSpacing = 2;

}  // namespace

TRadioGroup::TRadioGroup(QWidget* parent)
    : QWidget(parent), TInputControl(static_cast<QWidget&>(*this)), buttons_(new QButtonGroup(this)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  Connect(buttons_, &QButtonGroup::idClicked, this, [this](int index) { Clicked(index); });
}

void TRadioGroup::SetItems(const QStringList& items, const QStringList& values) {
  items_ = items;
  values_ = values;
  index_ = -1;
  // buttons() returns a list of its own, so deleting the buttons, which takes them out of the
  // group, does not disturb the loop.
  qDeleteAll(buttons_->buttons());
  for (int index = 0; index < items.size(); ++index)
    buttons_->addButton(new RadioButton(items[index], this), index);
  Arrange();
  if (IsBound()) ShowField();
}

void TRadioGroup::SetColumns(int columns) {
  columns_ = columns;
  Arrange();
}

void TRadioGroup::Arrange() {
  const int count = int(items_.size());
  const int columns = columns_ > 0 ? columns_ : count <= kMostItemsInARow ? std::max(count, 1) : 1;
  // A widget takes a new layout only once the old one is gone. The buttons are children of the
  // group, not of the layout, and survive this.
  delete layout();
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins({});
  grid->setHorizontalSpacing(kColumnSpacing);
  grid->setVerticalSpacing(kRowSpacing);
  for (int index = 0; index < count; ++index)
    grid->addWidget(ButtonAt(index), index / columns, index % columns);
  // The empty column behind the last one takes the spare width and keeps the buttons together at
  // the left.
  grid->setColumnStretch(columns, 1);
}

QAbstractButton* TRadioGroup::ButtonAt(int index) const { return buttons_->button(index); }

void TRadioGroup::Mark(int index) {
  index_ = ButtonAt(index) ? index : -1;
  bool changed = false;
  // An exclusive group does not let its checked button be unchecked, so no choice at all could not
  // be shown.
  buttons_->setExclusive(false);
  for (QAbstractButton* button : buttons_->buttons()) {
    const bool checked = buttons_->id(button) == index_;
    changed = changed || button->isChecked() != checked;
    button->setChecked(checked);
  }
  buttons_->setExclusive(true);
  // The buttons that changed repaint themselves; the group's row is painted again with them.
  if (changed) UpdateInItsRow(*this);
}

void TRadioGroup::SetItemIndex(int index) {
  const int before = index_;
  if (index == before || !BeginChange()) return;
  Mark(index);
  CommitChange();
  // Mark turns an index without a button into -1, so OnChange is raised only if the wanted choice
  // stands.
  if (index_ == index && OnChange) OnChange();
}

void TRadioGroup::Clicked(int index) {
  const int before = index_;
  // Qt has moved the mark already, which is ours to allow.
  Mark(before);
  if (ReadOnly()) return;
  SetItemIndex(index);
  if (index_ == before) return;
  if (IsBound()) NoteUserChange();
  if (OnClick) OnClick();
}

QString TRadioGroup::Value() const {
  if (index_ < 0) return {};
  if (!values_.isEmpty()) return values_.value(index_);
  return Field() && IsNumericType(Field()->DataType()) ? QString::number(index_) : items_[index_];
}

int TRadioGroup::IndexOf(const QString& value) const {
  // Values win over captions. A number counts as an index only when there are no values: "2" then
  // picks the third item unless a caption reads "2".
  if (values_.contains(value)) return int(values_.indexOf(value));
  for (int index = 0; index < items_.size(); ++index)
    if (items_[index] == value || StripMnemonic(items_[index]) == value) return index;
  bool is_number = false;
  const int index = value.toInt(&is_number);
  return values_.isEmpty() && is_number && ButtonAt(index) ? index : -1;
}

void TRadioGroup::ShowField() {
  const int before = index_;
  const QString stored = Field() && !Field()->IsNull() ? Field()->AsString().trimmed() : QString();
  const int index = Field() ? IndexOf(stored) : -1;
  // EmptyIndex steps in only for an empty field; a stored text that matches no item leaves every
  // button unmarked.
  Mark(index < 0 && Field() && stored.isEmpty() ? EmptyIndex : index);
  if (index_ != before) Fire(OnChange);
}

void TRadioGroup::WriteField(TField& field) { field.SetText(Value()); }
