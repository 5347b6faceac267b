#include "platform/ui/line_edit.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>

namespace {

// The looks of the frame that an edit keeps, such as with and without the focus.
constexpr std::size_t kPictures = 2;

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
  // A button beside the text, in its margins, shows what it showed.
  const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &now, this);
  const QRect text = inside.marginsRemoved(textMargins());
  QRegion changed = inside;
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

// At a key's release the base class shows the caret and repaints it, a masked edit its whole inside. Only a
// blink since the latest release can have hidden the caret; otherwise it shows already.
bool LineEdit::event(QEvent* event) {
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
  QLineEdit::paintEvent(event);
  painting_ = outer;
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
