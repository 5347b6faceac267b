#include "controls/tags/tag_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>
#include <numeric>

#include "platform/base/string_list.h"
#include "platform/base/text.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/popup_menu.h"

namespace {

const QString kCloseMark = QStringLiteral("×");
const QString kMarkedEnding = ' ' + kCloseMark;
constexpr int kLeastEditWidth = 64;
constexpr int kNaturalWidth = 360;
constexpr int kOrderedTagHeight = 32;
constexpr int kCornerRadius = 3;
constexpr int kFocusInset = 2;

}  // namespace

class TTagEditor::InlineEdit : public QLineEdit, public TControl {
 public:
  explicit InlineEdit(TTagEditor& editor) : QLineEdit(&editor), editor_(editor) {
    setObjectName("TagEdit");
    setFrame(false);
    hide();
  }

  bool WantsKey(const QKeyEvent& key) const override {
    return IsKey(key, Qt::Key_Return) || IsKey(key, Qt::Key_Escape);
  }
  bool KeyDown(const QKeyEvent& key) override { return editor_.EditKey(key); }

 private:
  void DoExit() override {
    if (!text().isEmpty()) editor_.Accept();
  }
  void FocusLeft() override {
    PostCall(this, [this] { setVisible(Entered() || !text().isEmpty()); });
  }

  TTagEditor& editor_;
};

TTagEditor::TTagEditor(QWidget* parent) : TPanel(parent), edit_(new InlineEdit(*this)) {
  setFocusPolicy(Qt::ClickFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  look_.BgColor = look_.EditorColor = palette().color(QPalette::Base);
  look_.BorderColor = palette().color(QPalette::Mid);
}

void TTagEditor::SetLook(const Look& look) {
  look_ = look;
  updateGeometry();
  PlaceEdit();
}

QStringList TTagEditor::Tags() const {
  QStringList texts;
  for (const Entry& tag : tags_) texts.append(tag.text);
  return texts;
}

void TTagEditor::SetTags(const QStringList& tags) {
  tags_.clear();
  for (const QString& text : tags) tags_.push_back({text});
  Changed();
}

void TTagEditor::AddTag(const QString& text, int object) {
  tags_.push_back({text, object});
  Changed();
}

void TTagEditor::ClearTags() {
  edit_->clear();
  SetTags({});
}

void TTagEditor::Changed() {
  PlaceEdit();
  if (OnChange) OnChange();
}

void TTagEditor::RemoveTag(int index) {
  const QString caption = tags_[index].text;
  tags_.erase(tags_.begin() + index);
  Changed();
  if (OnTagRemoved) OnTagRemoved(index, caption);
}

void TTagEditor::MoveTag(int from, int to) {
  const Entry moved = tags_[from];
  tags_.erase(tags_.begin() + from);
  tags_.insert(tags_.begin() + to, moved);
  Changed();
}

void TTagEditor::CopyToClipboard() const { QApplication::clipboard()->setText(JoinDelimited(Tags())); }

void TTagEditor::CutToClipboard() {
  CopyToClipboard();
  SetTags({});
}

void TTagEditor::PasteFromClipboard() {
  const QStringList pasted = SplitDelimited(QApplication::clipboard()->text());
  for (const QString& text : pasted) tags_.push_back({text});
  if (!pasted.isEmpty()) Changed();
}

void TTagEditor::ShowEditor() {
  QPalette colours = edit_->palette();
  colours.setColor(QPalette::Base, look_.EditorColor);
  edit_->setPalette(colours);
  edit_->clear();
  edit_->show();
  PlaceEdit();
  SetFocus(edit_);
}

bool TTagEditor::Accept() {
  Entry tag{edit_->text()};
  if (OnBeforeAccept) OnBeforeAccept(tag.text, tag.object);
  if (TrimInput) tag.text = tag.text.trimmed();
  const auto is_same = [&](const Entry& other) { return SameTurkish(other.text, tag.text); };
  if (tag.text.isEmpty() || (!AllowDuplicates && std::ranges::any_of(tags_, is_same))) {
    InputRefused();
    return false;
  }
  tags_.push_back(tag);
  edit_->clear();
  Changed();
  if (OnTagAdded) OnTagAdded(static_cast<int>(tags_.size()), tag.text);
  return true;
}

bool TTagEditor::EditKey(const QKeyEvent& key) {
  const QString typed = key.text();
  const bool empty = edit_->text().isEmpty();
  if (typed == " " && empty && NoLeadingSpaceInput) return true;
  if (IsKey(key, Qt::Key_Return) || (typed == " " && SpaceAccepts) || (typed == "," && CommaAccepts) ||
      (typed == ";" && SemicolonAccepts)) {
    Accept();
    edit_->selectAll();
  } else if (IsKey(key, Qt::Key_Escape)) {
    edit_->clear();
    SetFocus(this);
  } else if (IsKey(key, Qt::Key_Backspace) && empty) {
    if (!tags_.empty()) RemoveTag(static_cast<int>(tags_.size()) - 1);
  } else {
    return false;
  }
  return true;
}

bool TTagEditor::KeyDown(const QKeyEvent& key) {
  if (TPanel::KeyDown(key)) return true;
  if (ActiveControlOf(this) == edit_) return false;
  if (IsKey(key, Qt::Key_End)) {
    ShowEditor();
  } else if (IsKey(key, Qt::Key_Insert) || IsKey(key, Qt::Key_V, Qt::ControlModifier)) {
    PasteFromClipboard();
  } else if (IsKey(key, Qt::Key_Delete)) {
    SetTags({});
  } else if (IsKey(key, Qt::Key_C, Qt::ControlModifier)) {
    CopyToClipboard();
  } else if (IsKey(key, Qt::Key_X, Qt::ControlModifier)) {
    CutToClipboard();
  } else if (IsKey(key, Qt::Key_Backspace) || (!key.text().isEmpty() && key.text().front().isPrint())) {
    ShowEditor();
    if (!EditKey(key)) edit_->insert(key.text());
  } else {
    return false;
  }
  return true;
}

std::vector<int> TTagEditor::Widths(const QString& ending) const {
  std::vector<int> widths;
  for (const Entry& tag : tags_)
    widths.push_back(fontMetrics().horizontalAdvance(tag.text + ending) + 2 * look_.Spacing);
  return widths;
}

TTagEditor::Arrangement TTagEditor::ArrangeOnLines() const {
  const int spacing = look_.Spacing;
  Arrangement result;
  QPoint next(spacing, spacing);
  const auto make_room = [&](int needed) {
    if (next.x() > spacing && width() < next.x() + needed)
      next = {spacing, next.y() + spacing + look_.TagHeight};
  };
  for (const int tag_width : Widths(kMarkedEnding)) {
    make_room(tag_width + spacing);
    result.boxes.emplace_back(next, QSize(tag_width, look_.TagHeight));
    next.rx() += tag_width + spacing;
  }
  make_room(kLeastEditWidth);
  result.close_marks = result.boxes;
  result.edit = next + QPoint(0, (look_.TagHeight - edit_->sizeHint().height()) / 2);
  result.needed_height = next.y() + look_.TagHeight + spacing;
  return result;
}

// When the line is too short the tags first lose their close marks, and then their ends.
TTagEditor::Arrangement TTagEditor::ArrangeOnOneLine() const {
  const int spacing = look_.Spacing;
  const int count = static_cast<int>(tags_.size());
  const auto fits = [&](const std::vector<int>& widths) {
    return count == 0 ||
           std::reduce(widths.begin(), widths.end(), spacing * (count + 1)) + kLeastEditWidth <= width();
  };
  std::vector<int> widths = Widths(kMarkedEnding);
  const bool shrunk = !fits(widths);
  if (shrunk) widths = Widths({});
  if (!fits(widths))
    for (int& tag_width : widths)
      tag_width =
          std::min(tag_width, std::max(0, (width() - 2 * spacing - kLeastEditWidth) / count - spacing));

  Arrangement result;
  int left = spacing;
  for (const int tag_width : widths) {
    result.boxes.emplace_back(left, spacing, tag_width, height() - 2 * spacing);
    left += tag_width + spacing;
  }
  if (!shrunk) result.close_marks = result.boxes;
  result.edit = {left, (height() - edit_->sizeHint().height()) / 2};
  result.needed_height = look_.TagHeight + 2 * spacing;
  return result;
}

TTagEditor::Arrangement TTagEditor::Arrange() const {
  Arrangement result = look_.MultiLine ? ArrangeOnLines() : ArrangeOnOneLine();
  const int mark_width = fontMetrics().horizontalAdvance(kCloseMark);
  for (QRect& mark : result.close_marks) mark.setLeft(mark.right() - mark_width - look_.Spacing);
  return result;
}

void TTagEditor::PlaceEdit() {
  const Arrangement places = Arrange();
  if (look_.MultiLine && look_.AutoHeight) setFixedHeight(places.needed_height);
  edit_->setGeometry(
      {places.edit, QSize(width() - places.edit.x() - look_.Spacing, edit_->sizeHint().height())});
  update();
}

QSize TTagEditor::sizeHint() const { return {kNaturalWidth, look_.TagHeight + 2 * look_.Spacing}; }

TTagEditor::Hit TTagEditor::HitAt(QPoint point) const {
  const Arrangement places = Arrange();
  for (int index = 0; index < std::ssize(places.boxes); ++index) {
    if (!places.boxes[index].contains(point)) continue;
    const bool on_mark = !places.close_marks.empty() && places.close_marks[index].contains(point);
    return {on_mark ? Hit::kCloseMark : Hit::kBody, index};
  }
  return {point.x() >= places.edit.x() && point.y() >= places.edit.y() ? Hit::kEditArea : Hit::kNothing};
}

void TTagEditor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(look_.BorderColor);
  painter.setBrush(look_.BgColor);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  painter.setRenderHint(QPainter::Antialiasing);
  const Arrangement places = Arrange();
  for (size_t index = 0; index < tags_.size(); ++index) {
    painter.setPen(look_.TagBorderColor);
    painter.setBrush(look_.TagBgColor);
    painter.drawRoundedRect(QRectF(places.boxes[index]).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                            kCornerRadius);
    const QRect room = places.boxes[index].adjusted(look_.Spacing, 0, 0, 0);
    const QString text = tags_[index].text + (places.close_marks.empty() ? QString() : kMarkedEnding);
    painter.setPen(look_.TextColor);
    painter.drawText(room, Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
  }
}

void TTagEditor::resizeEvent(QResizeEvent*) { PlaceEdit(); }

void TTagEditor::mousePressEvent(QMouseEvent* event) {
  pressed_ = HitAt(event->pos());
  if (pressed_.part != Hit::kEditArea) SetFocus(this);
}

void TTagEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && HitAt(event->pos()) == pressed_)
    Guarded([this] { Click(pressed_); });
}

void TTagEditor::Click(Hit hit) {
  if (hit.part == Hit::kEditArea) ShowEditor();
  if (hit.index < 0) return;
  const QString caption = tags_[hit.index].text;
  if (hit.part == Hit::kBody && OnTagClick) OnTagClick(hit.index, caption);
  if (hit.part == Hit::kCloseMark && (!OnRemoveConfirm || OnRemoveConfirm(hit.index, caption)))
    RemoveTag(hit.index);
}

TOrderedTagEditor::TOrderedTagEditor(QWidget* parent) : TTagEditor(parent), menu_(new TPopupMenu(this)) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  Look look = GetLook();
  look.TagHeight = kOrderedTagHeight;
  SetLook(look);
}

void TOrderedTagEditor::InputRefused() { QApplication::beep(); }

// Before the first tag of the point's row that ends after the point, or else after that row.
int TOrderedTagEditor::DropIndexAt(QPoint point) const {
  const std::vector<QRect> boxes = Arrange().boxes;
  int row_top = GetLook().Spacing;
  for (const QRect& box : boxes)
    if (box.top() <= point.y()) row_top = box.top();
  const auto after = std::ranges::find_if(boxes, [&](const QRect& box) {
    return box.top() > row_top || (box.top() == row_top && point.x() <= box.right());
  });
  return static_cast<int>(after - boxes.begin());
}

void TOrderedTagEditor::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::LeftButton && Pressed().index >= 0) {
    drop_index_ = DropIndexAt(event->pos());
    setCursor(Qt::DragMoveCursor);
    return update();
  }
  const Hit hit = HitAt(event->pos());
  setCursor(hit.index >= 0               ? Qt::PointingHandCursor
            : hit.part == Hit::kEditArea ? Qt::IBeamCursor
                                         : Qt::ArrowCursor);
}

void TOrderedTagEditor::mouseReleaseEvent(QMouseEvent* event) {
  const int from = Pressed().index;
  if (const int to = std::exchange(drop_index_, -1); to >= 0) {
    unsetCursor();
    update();
    if (to != from && to != from + 1) Guarded([&] { MoveTag(from, to > from ? to - 1 : to); });
  } else if (event->button() == Qt::RightButton && from >= 0 && HitAt(event->pos()) == Pressed()) {
    ShowMenu(from, event->globalPosition().toPoint());
  } else {
    TTagEditor::mouseReleaseEvent(event);
  }
}

void TOrderedTagEditor::ShowMenu(int index, QPoint place) {
  menu_->clear();
  menu_->Add("Delete", "Delete tag \"" + Tags()[index] + '"', [this, index] { RemoveTag(index); })
      ->setToolTip("Deletes the selected tag.");
  menu_->popup(place);
}

void TOrderedTagEditor::focusOutEvent(QFocusEvent* event) {
  drop_index_ = -1;
  TTagEditor::focusOutEvent(event);
}

void TOrderedTagEditor::paintEvent(QPaintEvent* event) {
  TTagEditor::paintEvent(event);
  QPainter painter(this);
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
  const std::vector<QRect> boxes = Arrange().boxes;
  if (drop_index_ < 0 || boxes.empty()) return;
  const bool at_end = drop_index_ >= std::ssize(boxes);
  const QRect box = at_end ? boxes.back() : boxes[drop_index_];
  const int x = at_end ? box.right() + GetLook().Spacing / 2 : box.left() - GetLook().Spacing / 2;
  painter.drawLine(x, box.top(), x, box.bottom());
}
