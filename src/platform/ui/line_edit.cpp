#include "platform/ui/line_edit.h"

#include <QApplication>
#include <QBackingStore>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>
#include <limits>

// The base class's own state that its paint reads and leaves: the scroll of its text, its caret and its
// selection. The headers are of this version of Qt, as is what the whole edit's pictures are keyed by.
#include <private/qlineedit_p.h>
#include <private/qtextengine_p.h>
#include <private/qwidgetlinecontrol_p.h>

namespace {

// The looks of the frame that an edit keeps, such as with and without the focus.
constexpr std::size_t kPictures = 2;
// The paints of the whole edit that it keeps: with and without the focus, and with the texts that an entry
// types and that a save empties again. A date typed in full passes through some ten looks before the next
// row's date shows: with fewer kept, each entry would push out the looks of the one before it, each just
// before it came again.
constexpr std::size_t kEditPictures = 16;
// The room that the base class leaves on either side of the text's line, inside the margins, and above or
// below it where the text is aligned to the top or the bottom.
constexpr int kLineMargin = 2;
constexpr int kVerticalMargin = 1;
// The scroll of a text that fits, which the paint sets from the alignment alone.
constexpr int kFits = std::numeric_limits<int>::min();

// The application's style, through which an edit's frame may be drawn from its picture. The base class
// draws the frame within its own paint, so only a style of the edit's own can leave it out.
class PanelStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_PanelLineEdit && option && painter)
      if (const auto* edit = dynamic_cast<const LineEdit*>(widget))
        if (const_cast<LineEdit*>(edit)->PaintPanel(*baseStyle(), *option, *painter)) return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
};

// Null where the application's style is none that the factory makes as it stands, such as one with a style
// sheet over it: the edit then keeps the application's.
QStyle* PanelStyleFor(const QStyle& application) {
  static QPointer<QStyle> made;
  static const QMetaObject* made_for = nullptr;
  if (made && made_for == application.metaObject()) return made;
  QStyle* base = QStyleFactory::create(application.name());
  if (!base || base->metaObject() != application.metaObject()) {
    delete base;
    return nullptr;
  }
  made = new PanelStyle(base);
  made->setParent(qApp);
  made_for = application.metaObject();
  return made;
}

// Whether the style draws the two frames alike.
bool SameFrame(const QStyleOptionFrame& one, const QStyleOptionFrame& other) {
  return one.state == other.state && one.direction == other.direction && one.rect == other.rect &&
         one.palette == other.palette && one.fontMetrics == other.fontMetrics &&
         one.styleObject == other.styleObject && one.lineWidth == other.lineWidth &&
         one.midLineWidth == other.midLineWidth && one.features == other.features &&
         one.frameShape == other.frameShape;
}

bool SamePanel(const LineEdit::PanelLook& one, const LineEdit::PanelLook& other) {
  return one.style == other.style && SameFrame(one.option, other.option);
}

bool IsPanelStyle(const QStyle* style) { return dynamic_cast<const PanelStyle*>(style) != nullptr; }

// Tells the edit of each tick of the timers of its line control, the blinks of its caret among them.
class CaretWatch : public QObject {
 public:
  CaretWatch(QObject& control, bool& shown) : QObject(&control), shown_(shown) {
    control.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Timer) shown_ = false;
    return false;
  }

 private:
  bool& shown_;
};

}  // namespace

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent), pictures_(kPictures, SamePanel) {
  if (QStyle* panel_style = PanelStyleFor(*QApplication::style())) setStyle(panel_style);
  for (QObject* child : children())
    if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0) {
      caret_watch_ = new CaretWatch(*child, caret_shown_);
      break;
    }
}

QStyleOptionFrame LineEdit::PanelOption() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  return option;
}

void LineEdit::ChangeInside(const std::function<void()>& change) {
  if (narrowing_ || !isVisible() || testAttribute(Qt::WA_UpdatesDisabled)) return change();
  const QStyleOptionFrame before = PanelOption();
  // The base class repaints the whole edit at each change of its text, caret or selection.
  narrowing_ = true;
  setAttribute(Qt::WA_UpdatesDisabled);
  try {
    change();
  } catch (...) {
    LeaveRepaintToQt();
    throw;
  }
  if (!std::exchange(narrowing_, false)) return;
  setAttribute(Qt::WA_UpdatesDisabled, false);
  const QStyleOptionFrame now = PanelOption();
  if (!SameFrame(before, now)) return update();
  // The inside's columns over the edit's whole height, which draws the frame's top and bottom lines there
  // again as they were: beside the captions and controls of its row, repainted over their row's height, the
  // window's paint then takes one band for the row where the inside alone would split it into three. A
  // button beside the text, in its margins, shows what it showed.
  const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &now, this);
  const QRect text = inside.marginsRemoved(textMargins());
  QRegion changed = QRect(inside.left(), 0, inside.width(), height());
  for (QObject* child : children())
    if (auto* widget = qobject_cast<QWidget*>(child);
        widget && !widget->isWindow() && widget->isVisible() && !widget->geometry().intersects(text))
      changed -= widget->geometry();
  update(changed);
}

void LineEdit::LeaveRepaintToQt() {
  if (!std::exchange(narrowing_, false)) return;
  setAttribute(Qt::WA_UpdatesDisabled, false);
  update();
}

// A function key alone is none of the base class's keys, which it would look for among all of its key
// sequences, some sixty, both when the key is offered to it before the shortcuts and when it is pressed, and
// leave to the widgets around it: a save's F5 comes to the edit in focus so. Only a completer's inline
// completion takes one (F4).
bool LineEdit::IsNoneOfItsKeys(const QKeyEvent& key) const {
  return key.modifiers() == Qt::NoModifier && key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F12 &&
         !completer();
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
  if (IsNoneOfItsKeys(*event)) return event->ignore();
  QLineEdit::keyPressEvent(event);
}

// At a key's release the base class shows the caret and repaints it, a masked edit its whole inside. Only a
// blink since the latest release can have hidden the caret; otherwise it shows already.
bool LineEdit::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && IsNoneOfItsKeys(*static_cast<QKeyEvent*>(event)))
    return QWidget::event(event);
  if (event->type() != QEvent::KeyRelease) return QLineEdit::event(event);
  const bool hold = caret_shown_ && !narrowing_ && !testAttribute(Qt::WA_UpdatesDisabled);
  if (hold) setAttribute(Qt::WA_UpdatesDisabled);
  const bool handled = QLineEdit::event(event);
  if (hold) setAttribute(Qt::WA_UpdatesDisabled, false);
  caret_shown_ = caret_watch_ != nullptr;
  return handled;
}

void LineEdit::paintEvent(QPaintEvent* event) {
  const QRegion* outer = std::exchange(painting_, &event->region());
  if (!PaintWhole(*event)) PaintAsBase(*event);
  painting_ = outer;
}

bool LineEdit::EditLook::operator==(const EditLook& other) const {
  return SamePanel(panel, other.panel) && text == other.text && shown == other.shown &&
         placeholder == other.placeholder && margins == other.margins && alignment == other.alignment &&
         direction == other.direction && cursor == other.cursor && preedit_cursor == other.preedit_cursor &&
         selection_start == other.selection_start && selection_end == other.selection_end &&
         caret == other.caret && blink == other.blink && read_only == other.read_only &&
         masked == other.masked && scroll == other.scroll;
}

// What QLineEdit::paintEvent draws from, besides the painter that it begins on the edit.
std::optional<LineEdit::EditLook> LineEdit::LookNow() const {
  const QLineEditPrivate& d = *QLineEditPrivate::get(const_cast<LineEdit*>(this));
  const QWidgetLineControl& control = *d.control;
  // A style sheet's palette, the widgets of actions beside the text and an input method's text under way
  // are left to the base class.
  if (!IsPanelStyle(style()) || d.hasSideWidgets() || control.composeMode()) return {};
  EditLook look{.panel = {style(), PanelOption()},
                .text = control.text(),
                .shown = control.displayText(),
                .margins = d.textMargins,
                .alignment = d.alignment,
                .direction = control.layoutDirection(),
                .cursor = control.cursor(),
                .preedit_cursor = control.preeditCursor(),
                .selection_start = control.selectionStart(),
                .selection_end = control.selectionEnd(),
                .caret = bool(d.cursorVisible),
                .blink = control.cursorBlinkStatus(),
                .read_only = control.isReadOnly(),
                .masked = !control.inputMask().isEmpty()};
  if (d.shouldShowPlaceholderText()) look.placeholder = d.placeholderText;
  // The scroll that the paint starts from moves only a text that does not fit on its line.
  const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &look.panel.option, this);
  const int line = inside.marginsRemoved(look.margins).width() - 2 * kLineMargin;
  look.scroll = qRound(control.naturalTextWidth()) + 1 <= line ? kFits : d.hscroll;
  return look;
}

// Where the edit looks as it looked at a paint kept, and the window beneath it is the same where it paints,
// the kept paint is copied and the state that the paint left is set again. Otherwise the base class paints,
// and the paint of a look painted before is kept.
bool LineEdit::PaintWhole(QPaintEvent& event) {
  // A painter begun on the edit paints where the edit's paint is redirected: only the window's own image is
  // kept and copied from, not a grab's pixmap, nor the edit itself for a paint event sent to it directly.
  const QPaintDevice* device = redirected(nullptr);
  QBackingStore* window = this->window()->backingStore();
  if (!window || !device || device != window->paintDevice()) return false;
  std::optional<EditLook> look = LookNow();
  if (!look) return false;
  const QRect whole = rect();
  const QRegion painted = event.region() & whole;
  if (painted.isEmpty()) return false;
  // A look is kept from its second paint on; its first is the base class's alone.
  if (std::ranges::none_of(edit_pictures_, [&](const EditPicture& kept) { return kept.look == *look; })) {
    auto before = std::ranges::find(looks_painted_, *look);
    if (before == looks_painted_.end()) {
      if (looks_painted_.size() >= kEditPictures) looks_painted_.erase(looks_painted_.begin());
      looks_painted_.push_back(std::move(*look));
      PaintAsBase(event, &looks_painted_.back().panel.option);
      return true;
    }
    looks_painted_.erase(before);
  }
  std::optional<window_pictures::Target> target = window_pictures::ImageTargetOf(*this, whole);
  std::optional<QPainter> painter;
  if (!target) {
    painter.emplace(this);
    target = window_pictures::TargetOf(*this, *painter, whole);
    if (!target) return false;
  }
  const auto fits = [&](const EditPicture& kept) {
    return kept.look == *look && (painted - kept.painted).isEmpty() &&
           window_pictures::SameBeneath(kept.beneath, *target, whole, painted);
  };
  QLineEditPrivate& d = *QLineEditPrivate::get(this);
  if (auto kept = std::ranges::find_if(edit_pictures_, fits); kept != edit_pictures_.end()) {
    kept->used = ++paints_;
    if (!window_pictures::CopyInto(*target, kept->image, whole, painted)) {
      if (!painter) painter.emplace(this);
      window_pictures::Copy(*painter, kept->image, whole, painted, target->ratio);
    }
    d.hscroll = kept->hscroll;
    d.vscroll = kept->vscroll;
    d.control->setCursorWidth(kept->cursor_width);
    // The palette that the paint gives the line control to draw a selection or a mask's caret with.
    const bool selections =
        kept->look.selection_start >= 0 || (kept->look.caret && kept->look.masked && !kept->look.read_only);
    const QPalette shown = palette();
    if (selections && (d.control->palette() != shown ||
                       d.control->palette().currentColorGroup() != shown.currentColorGroup()))
      d.control->setPalette(shown);
    return true;
  }
  painter.reset();
  QImage beneath = target->image->copy(target->rect);
  beneath.setDevicePixelRatio(target->ratio);
  PaintAsBase(event, &look->panel.option);
  QImage image = target->image->copy(target->rect);
  image.setDevicePixelRatio(target->ratio);
  EditPicture made{std::move(*look), painted,   std::move(beneath),       std::move(image),
                   d.hscroll,        d.vscroll, d.control->cursorWidth(), ++paints_};
  if (edit_pictures_.size() < kEditPictures)
    edit_pictures_.push_back(std::move(made));
  else
    *std::ranges::min_element(edit_pictures_, {}, &EditPicture::used) = std::move(made);
  return true;
}

// The base class's paint shapes the text once more only to measure the height of its glyphs
// (QFontMetrics::boundingRect: a text engine of its own over the edit's font, its direction taken from the
// text). The line control's layout has shaped the same text over the same font where it holds the text as it
// stands (no mask, echo or input method's text in between), with no formats and a direction that comes to
// the same: for printable ASCII, which has no letter that runs from the right, any but right to left. Its
// glyphs are then those that the base class measures, and so is their height. Printable ASCII also leaves out
// a soft hyphen, which the layout's draw may show at the end of the line.
std::optional<int> LineEdit::LaidTextHeight() const {
  const QLineEditPrivate& d = *QLineEditPrivate::get(const_cast<LineEdit*>(this));
  const QWidgetLineControl& control = *d.control;
  if (!IsPanelStyle(style()) || d.hasSideWidgets() || control.composeMode() || d.shouldShowPlaceholderText())
    return {};
  const QTextLayout& layout = *control.textLayout();
  const QString text = control.text();
  if (layout.text() != text || !layout.formats().isEmpty() ||
      layout.textOption().textDirection() == Qt::RightToLeft || !layout.font().isCopyOf(font()))
    return {};
  if (!std::ranges::all_of(text, [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; }))
    return {};
  if (text.isEmpty()) return 0;
  return qRound(layout.engine()->boundingBox(0, int(text.size())).height);
}

// QLineEdit::paintEvent of this version of Qt, with the text's height measured in the layout where it can
// be (LaidTextHeight); the edits that it leaves to the base class are those with a style sheet, the widgets
// of actions or a placeholder shown, which the base class paints from more. The caret's place is looked up
// only where the text does not fit its line, the one case whose scroll it decides.
void LineEdit::PaintAsBase(QPaintEvent& event, const QStyleOptionFrame* frame) {
  const std::optional<int> text_height = LaidTextHeight();
  if (!text_height) return QLineEdit::paintEvent(&event);
  QLineEditPrivate& d = *QLineEditPrivate::get(this);
  QWidgetLineControl& control = *d.control;
  QPainter painter(this);
  const QPalette shown = palette();
  std::optional<QStyleOptionFrame> own;
  if (!frame) initStyleOption(&own.emplace());
  const QStyleOptionFrame& panel = frame ? *frame : *own;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect inside =
      style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(d.textMargins);
  painter.setClipRect(inside);
  const QFontMetrics metrics = fontMetrics();
  const int height = std::max(*text_height, metrics.height());
  const Qt::Alignment alignment = QStyle::visualAlignment(control.layoutDirection(), QFlag(d.alignment));
  switch (alignment & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom:
      d.vscroll = inside.y() + inside.height() - height - kVerticalMargin;
      break;
    case Qt::AlignTop:
      d.vscroll = inside.y() + kVerticalMargin;
      break;
    default:
      d.vscroll = inside.y() + (inside.height() - height + 1) / 2;
      break;
  }
  const QRect line(inside.x() + kLineMargin, d.vscroll, inside.width() - 2 * kLineMargin, height);
  // The scroll: from the alignment where the text fits, otherwise as far as keeps the caret in view.
  const int used = qRound(control.naturalTextWidth()) + 1;
  if (used <= line.width()) {
    switch (alignment & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
      case Qt::AlignRight:
        d.hscroll = used - line.width() + 1;
        break;
      case Qt::AlignHCenter:
        d.hscroll = (used - line.width()) / 2;
        break;
      default:
        d.hscroll = 0;
        break;
    }
  } else if (const int caret = qRound(control.cursorToX()); caret - d.hscroll >= line.width()) {
    d.hscroll = caret - line.width() + 1;
  } else if (caret - d.hscroll < 0 && d.hscroll < used) {
    d.hscroll = caret;
  } else if (used - d.hscroll < line.width()) {
    d.hscroll = used - line.width() + 1;
  } else {
    d.hscroll = std::max(0, d.hscroll);
  }
  // The baseline stays where the font's ascent puts it.
  const QPoint top_left = line.topLeft() - QPoint(d.hscroll, control.ascent() - metrics.ascent());
  painter.setPen(shown.text().color());
  int flags = QWidgetLineControl::DrawText;
  if (control.hasSelectedText() ||
      (d.cursorVisible && !control.inputMask().isEmpty() && !control.isReadOnly())) {
    flags |= QWidgetLineControl::DrawSelections;
    // The palette that the line control draws a selection or a mask's caret with.
    if (control.palette() != shown || control.palette().currentColorGroup() != shown.currentColorGroup())
      control.setPalette(shown);
  }
  if (d.cursorVisible && !control.isReadOnly() && control.inputMask().isEmpty())
    flags |= QWidgetLineControl::DrawCursor;
  control.setCursorWidth(style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
  control.draw(&painter, top_left, inside, flags);
}

// The style draws the frame over what the window shows beneath the edit, some of which shows through its
// rounded corners and antialiased edges.
bool LineEdit::PaintPanel(const QStyle& style, const QStyleOption& option, QPainter& painter) {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
  if (!painting_ || !frame) return false;
  return pictures_.Paint(
      *this, painter, frame->rect, *painting_, PanelLook{&style, *frame},
      [&](QPainter& on_picture) { style.drawPrimitive(QStyle::PE_PanelLineEdit, frame, &on_picture, this); });
}
