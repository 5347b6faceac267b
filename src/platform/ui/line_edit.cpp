#include "platform/ui/line_edit.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>

namespace {

// The looks of the frame that an edit keeps, such as with and without the focus.
constexpr std::size_t kPictures = 3;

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

// The edit's pixels in which the two pictures, drawn alike over black and over white, agree in all that
// they hold of them: there the frame shows nothing of what lies beneath.
QRegion OpaquePart(const QImage& over_black, const QImage& over_white, int ratio) {
  const auto agree = [&](int x, int y) {
    for (int line = y * ratio; line < (y + 1) * ratio; ++line) {
      const auto* black = reinterpret_cast<const QRgb*>(over_black.constScanLine(line)) + x * ratio;
      const auto* white = reinterpret_cast<const QRgb*>(over_white.constScanLine(line)) + x * ratio;
      if (!std::equal(black, black + ratio, white)) return false;
    }
    return true;
  };
  QRegion opaque;
  const int width = over_black.width() / ratio;
  for (int y = 0; y < over_black.height() / ratio; ++y)
    for (int x = 0; x < width;) {
      if (!agree(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && agree(x, y)) ++x;
      opaque += QRect(start, y, x - start, 1);
    }
  return opaque;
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

const LineEdit::Picture* LineEdit::PictureFor(const QStyle& style, const QStyleOptionFrame& option) {
  for (auto picture = pictures_.begin(); picture != pictures_.end(); ++picture)
    if (picture->drawn_by == &style && SameFrame(picture->option, option)) {
      std::rotate(pictures_.begin(), picture, picture + 1);
      return &pictures_.front();
    }
  const qreal ratio = devicePixelRatioF();
  const auto draw = [&](Qt::GlobalColor beneath) {
    QImage image(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(beneath);
    QPainter painter(&image);
    // As a painter begun on the edit itself starts.
    painter.setPen(QPen(palette().brush(foregroundRole()), 1));
    painter.setBackground(palette().brush(backgroundRole()));
    painter.setFont(font());
    painter.translate(-option.rect.topLeft());
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    return image;
  };
  const QImage over_black = draw(Qt::black);
  Picture picture{&style, option, over_black,
                  OpaquePart(over_black, draw(Qt::white), int(ratio)).translated(option.rect.topLeft())};
  if (pictures_.size() == kPictures) pictures_.pop_back();
  pictures_.insert(pictures_.begin(), std::move(picture));
  return &pictures_.front();
}

// Only what shows nothing of what lies beneath can be copied: the rest would blend it in once more.
bool LineEdit::PaintPanel(const QStyle& style, const QStyleOption& option, QPainter& painter) {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
  const qreal ratio = devicePixelRatioF();
  if (!painting_ || !frame || ratio != std::floor(ratio) || painter.hasClipping() ||
      !painter.worldTransform().isIdentity() || painter.opacity() != 1 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
      (QRegion(frame->rect) - *painting_).isEmpty())
    return false;
  const Picture* picture = PictureFor(style, *frame);
  if (!picture || !(*painting_ - picture->opaque).isEmpty()) return false;
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& area : *painting_) {
    const QPoint at = area.topLeft() - frame->rect.topLeft();
    painter.drawImage(area.topLeft(), picture->image,
                      QRectF(QPointF(at) * ratio, QSizeF(area.size()) * ratio));
  }
  painter.restore();
  return true;
}
