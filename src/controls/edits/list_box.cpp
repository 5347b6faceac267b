/*
 * Shows texts in a list, plain or with check boxes, and ties the list to a field. The plain list
 * stands for its current row's text, the check list for a 32-bit integer made of its checks. Code
 * that fills or marks a list raises showing_, so that the Qt signals it causes are not taken for
 * changes to commit. Other changes ask BeginChange and, if allowed, go on to CommitChange, while
 * ShowField brings the field's value back into the list.
 */
#include "controls/edits/list_box.h"

#include <QStyledItemDelegate>

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/ui/guard.h"

namespace {

constexpr int kBits = 32;
constexpr int kColumnEndSlack = 2;

// The modulo keeps the shift below 32, from where on its result is undefined; item 33 gives bit 1,
// value 2, just as item 1 does.
quint32 BitOf(int index) { return quint32{1} << (index % kBits); }

std::function<bool(int)> HasBit(qint32 bits) {
  return [bits](int index) { return quint32(bits) & BitOf(index); };
}

// The letters whose marks reach furthest above the font's ascent or below its descent.
constexpr char kTallestLetters[] = "ÂÇĞİÖŞÜÅÄgjpqy";

// An item as high as its font's line, and as much again above and below as a mark overshoots it: the text
// stands in the middle of its item, which clips it, so that the dots of Ü would be cut.
class ItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(option.font);
    const QRect ink = metrics.tightBoundingRect(QString::fromUtf8(kTallestLetters));
    const int overshoot = std::max({0, -ink.top() - metrics.ascent(), ink.bottom() + 1 - metrics.descent()});
    size.setHeight(std::max(size.height(), metrics.height() + 2 * overshoot));
    return size;
  }
};

}  // namespace

TListBox::TListBox(QWidget* parent) : QListWidget(parent), TInputControl(static_cast<QWidget&>(*this)) {
  setUniformItemSizes(true);
  setItemDelegate(new ItemDelegate(this));
  Connect(this, &QListWidget::currentRowChanged, this, [this] { CurrentChanged(); });
}

// Qt would cut this connection only in QObject's destructor, after the TListBox part is gone; a
// row change during teardown must not run the handler on it.
TListBox::~TListBox() { disconnect(this, &QListWidget::currentRowChanged, this, nullptr); }

void TListBox::SetItems(const QStringList& items) {
  {
    // AddItem is virtual, so a check list fills itself with check boxes here. OnChange can still
    // fire under this guard when the current row moves.
    const QScopedValueRollback showing(showing_, true);
    clear();
    for (const QString& text : items) AddItem(text);
  }
  LayOutColumns();
  updateGeometry();
  // Refilling has dropped the current row and the checks, so a bound list reads them again from
  // its field.
  if (IsBound()) ShowField();
}

void TListBox::SetColumns(int columns) {
  columns_ = std::max(columns, 0);
  setWrapping(columns_ > 0);
  setFlow(QListView::TopToBottom);
  setHorizontalScrollBarPolicy(columns_ > 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  // Its height decides where a column ends.
  setSizePolicy(sizePolicy().horizontalPolicy(), columns_ > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding);
  LayOutColumns();
  updateGeometry();
}

void TListBox::LayOutColumns() {
  // An empty grid size turns the grid off. Hence the floors of 1 below: 2 pixels over 3 columns
  // would otherwise give a width of 0.
  if (columns_ == 0) return setGridSize({});
  const int row_height = count() > 0 ? sizeHintForRow(0) : fontMetrics().height();
  setGridSize({std::max(viewport()->width() / columns_, 1), std::max(row_height, 1)});
}

QSize TListBox::sizeHint() const {
  QSize size = QListWidget::sizeHint();
  if (columns_ == 0 || count() == 0) return size;
  // Rounds up: 7 items in 3 columns need (7 + 2) / 3 = 3 rows.
  const int rows = (count() + columns_ - 1) / columns_;
  // The view ends a column a little before its last pixel.
  size.setHeight(rows * sizeHintForRow(0) + 2 * frameWidth() + kColumnEndSlack);
  return size;
}

void TListBox::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  LayOutColumns();
}

QStringList TListBox::Items() const {
  QStringList items;
  for (int index = 0; index < count(); ++index) items.append(item(index)->text());
  return items;
}

QString TListBox::Text() const { return currentItem() ? currentItem()->text() : QString(); }

// The first item with exactly this text becomes current; for an unknown text indexOf gives -1,
// which leaves no item current.
void TListBox::SetText(const QString& text) { SetItemIndex(int(Items().indexOf(text))); }

// The row has already moved when this runs. Moves made by ShowField or SetItems raise OnChange
// too, but are not committed.
void TListBox::CurrentChanged() {
  if (!showing_ && BeginChange()) CommitChange();
  Fire(OnChange);
}

void TListBox::ShowField() {
  const QScopedValueRollback showing(showing_, true);
  SetText(Field() ? Field()->Text() : QString());
}

void TListBox::WriteField(TField& field) { field.SetText(Text()); }

TDBCheckListBox::TDBCheckListBox(QWidget* parent) : TListBox(parent) {
  Connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* changed) {
    if (!showing_) Clicked(row(changed));
  });
}

void TDBCheckListBox::AddItem(const QString& text) {
  auto entry = std::make_unique<QListWidgetItem>(text);
  // Set before the item joins the list, so that it raises no itemChanged and is not taken for a
  // click.
  entry->setCheckState(Qt::Unchecked);
  addItem(entry.release());
}

bool TDBCheckListBox::Checked(int index) const {
  return item(index) && item(index)->checkState() == Qt::Checked;
}

// Each item is asked about right before it is set, so a predicate may read the present check of
// that same item, as those in Clicked and SetChecked do.
void TDBCheckListBox::Mark(const std::function<bool(int)>& checked) {
  const QScopedValueRollback showing(showing_, true);
  for (int index = 0; index < count(); ++index)
    item(index)->setCheckState(checked(index) ? Qt::Checked : Qt::Unchecked);
}

void TDBCheckListBox::Change(const std::function<bool(int)>& checked) {
  if (!BeginChange()) return;
  Mark(checked);
  CommitChange();
  if (OnChange) OnChange();
}

void TDBCheckListBox::Clicked(int index) {
  // Qt has flipped the clicked check already; the inequality flips that one back and leaves the
  // others as they are.
  if (ReadOnly()) return Mark([&](int other) { return Checked(other) != (other == index); });
  std::optional<qint32> before = before_;
  if (!before && IsBound() && Field()) before = Field()->AsInteger();
  // The checks already stand as clicked; this asks leave for them, commits and reports them.
  // before_ is set only afterwards, because a ShowField on the way may clear it. From a field
  // value of 5, a click on item 1 gives 7, and 5 is kept for Esc once the field holds 7.
  Change([this](int other) { return Checked(other); });
  if (Field() && Field()->AsInteger() == CheckResults()) before_ = before;
}

void TDBCheckListBox::SetChecked(int index, bool checked) {
  if (checked != Checked(index)) Change([&](int other) { return other == index ? checked : Checked(other); });
}

void TDBCheckListBox::CheckAll(bool checked) {
  Change([checked](int) { return checked; });
}

QStringList TDBCheckListBox::CheckedItems() const {
  QStringList items;
  for (int index = 0; index < count(); ++index)
    if (Checked(index)) items.append(item(index)->text());
  return items;
}

qint32 TDBCheckListBox::CheckResults() const {
  quint32 bits = 0;
  for (int index = 0; index < count(); ++index)
    if (Checked(index)) bits |= BitOf(index);
  return qint32(bits);
}

void TDBCheckListBox::SetCheckResults(qint32 bits) { Change(HasBit(bits)); }

void TDBCheckListBox::CheckItemsByVal(const QString& values) {
  if (!values.isEmpty()) SetText(values);
}

void TDBCheckListBox::SetText(const QString& text) {
  // Items not named lose their check, so a text without names clears the list. With items A, B and
  // C, "A,C" sets bits 0 and 2, which is 5.
  const QStringList wanted = text.split(',', Qt::SkipEmptyParts);
  Change([&](int index) {
    return std::ranges::any_of(wanted,
                               [&](const QString& value) { return SameTurkish(value, item(index)->text()); });
  });
}

bool TDBCheckListBox::WantsKey(const QKeyEvent& key) const { return before_ && IsKey(key, Qt::Key_Escape); }

// In a bound list the space bar does not change a check.
bool TDBCheckListBox::KeyDown(const QKeyEvent& key) {
  if (TListBox::KeyDown(key)) return true;
  if (WantsKey(key)) {
    // Emptied before the change, so one Esc takes back all the clicks at once and the next finds
    // nothing to undo.
    const qint32 bits = *std::exchange(before_, std::nullopt);
    Change(HasBit(bits));
    return true;
  }
  return IsBound() && IsKey(key, Qt::Key_Space);
}

void TDBCheckListBox::ShowField() {
  const qint32 bits = Field() ? Field()->AsInteger() : 0;
  // Another record, or a value that came from elsewhere, is no click to take back.
  if (bits != CheckResults()) before_.reset();
  Mark(HasBit(bits));
}

void TDBCheckListBox::WriteField(TField& field) { field.SetAsInteger(CheckResults()); }
