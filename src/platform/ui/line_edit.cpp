#include "platform/ui/line_edit.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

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

// Where the painter draws the rectangle into the window's own image: that image, and the rectangle in its
// pixels; empty where it draws elsewhere, such as into a picture of the window.
struct Store {
  const QImage* image = nullptr;
  QRect rect;
};

std::optional<Store> StoreOf(QPainter& painter, const QWidget& widget, const QRect& rect, int ratio) {
  const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  QBackingStore* window = widget.window()->backingStore();
  if (!device || !window || device != window->paintDevice() || device->devType() != QInternal::Image)
    return {};
  const auto* image = static_cast<const QImage*>(device);
  const QTransform& to_device = painter.deviceTransform();
  if (to_device.type() > QTransform::TxScale || to_device.m11() != ratio || to_device.m22() != ratio ||
      to_device.dx() != std::floor(to_device.dx()) || to_device.dy() != std::floor(to_device.dy()) ||
      image->depth() != 32)
    return {};
  const QRect in_pixels(int(to_device.dx()) + rect.x() * ratio, int(to_device.dy()) + rect.y() * ratio,
                        rect.width() * ratio, rect.height() * ratio);
  if (!image->rect().contains(in_pixels)) return {};
  return Store{image, in_pixels};
}

}  // namespace

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
  if (QStyle* panel_style = PanelStyleFor(*QApplication::style())) setStyle(panel_style);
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
  if (SameFrame(before, now))
    update(style()->subElementRect(QStyle::SE_LineEditContents, &now, this));
  else
    update();
}

void LineEdit::LeaveRepaintToQt() {
  if (!std::exchange(narrowing_, false)) return;
  setAttribute(Qt::WA_UpdatesDisabled, false);
  update();
}

void LineEdit::paintEvent(QPaintEvent* event) {
  const QRegion* outer = std::exchange(painting_, &event->region());
  QLineEdit::paintEvent(event);
  painting_ = outer;
}

bool LineEdit::Beneath(const Picture& picture, const QImage& store, const QRect& in_store,
                       const QRegion& region, int ratio) const {
  if (picture.beneath.format() != store.format() || picture.beneath.size() != in_store.size()) return false;
  const QPoint origin = picture.option.rect.topLeft();
  for (const QRect& area : region) {
    const QPoint at = (area.topLeft() - origin) * ratio;
    const qsizetype bytes = qsizetype(area.width()) * ratio * 4;
    for (int line = at.y(); line < at.y() + area.height() * ratio; ++line)
      if (std::memcmp(store.constScanLine(in_store.y() + line) + (in_store.x() + at.x()) * 4,
                      picture.beneath.constScanLine(line) + at.x() * 4, bytes) != 0)
        return false;
  }
  return true;
}

// The style draws the frame over what the window shows beneath the edit, some of which shows through its
// rounded corners and antialiased edges; a picture drawn over the same pixels is copied where they are.
bool LineEdit::PaintPanel(const QStyle& style, const QStyleOption& option, QPainter& painter) {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
  const qreal ratio = devicePixelRatioF();
  if (!painting_ || !frame || ratio != std::floor(ratio) || painter.hasClipping() ||
      !painter.worldTransform().isIdentity() || painter.opacity() != 1 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const QRegion region = *painting_ & frame->rect;
  const std::optional<Store> store = StoreOf(painter, *this, frame->rect, int(ratio));
  if (!store || region.isEmpty()) return false;

  auto picture = std::ranges::find_if(pictures_, [&](const Picture& kept) {
    return kept.drawn_by == &style && SameFrame(kept.option, *frame) &&
           Beneath(kept, *store->image, store->rect, region, int(ratio));
  });
  if (picture != pictures_.end()) {
    std::rotate(pictures_.begin(), picture, picture + 1);
  } else {
    // What lies beneath is known only where this paint reaches.
    if (!(QRegion(frame->rect) - region).isEmpty()) return false;
    Picture drawn{&style, *frame, store->image->copy(store->rect), {}};
    drawn.beneath.setDevicePixelRatio(ratio);
    drawn.image = drawn.beneath.copy();
    QPainter on_picture(&drawn.image);
    // As a painter begun on the edit itself starts.
    on_picture.setPen(QPen(palette().brush(foregroundRole()), 1));
    on_picture.setBackground(palette().brush(backgroundRole()));
    on_picture.setFont(font());
    on_picture.translate(-frame->rect.topLeft());
    style.drawPrimitive(QStyle::PE_PanelLineEdit, frame, &on_picture, this);
    on_picture.end();
    if (pictures_.size() == kPictures) pictures_.pop_back();
    pictures_.insert(pictures_.begin(), std::move(drawn));
  }

  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& area : region) {
    const QPoint at = area.topLeft() - frame->rect.topLeft();
    painter.drawImage(area.topLeft(), pictures_.front().image,
                      QRectF(QPointF(at) * ratio, QSizeF(area.size()) * ratio));
  }
  painter.restore();
  return true;
}
