#include "platform/ui/scroll_bar.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/messages.h"

namespace {

// The painter shares out what covers 96 lines or more; a piece stays well below it.
constexpr int kPieceLength = 64;
// How far outside its place a style may draw the slider's frame or shadow.
constexpr int kFrame = 3;
// How many lines at each end of the slider a style may draw otherwise than its middle.
constexpr int kSliderEnd = 6;

bool Opaque(const QImage& image) {
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (!std::all_of(line, line + width, [](QRgb pixel) { return qAlpha(pixel) == 255; })) return false;
  }
  return true;
}

// Whether the style draws the two alike but for the slider's place and size and the ends it reaches.
bool AlikeButForTheSlider(const QStyleOptionSlider& one, const QStyleOptionSlider& other) {
  return one.state == other.state && one.direction == other.direction && one.rect == other.rect &&
         one.palette == other.palette && one.fontMetrics == other.fontMetrics &&
         one.styleObject == other.styleObject && one.subControls == other.subControls &&
         one.activeSubControls == other.activeSubControls && one.orientation == other.orientation &&
         one.upsideDown == other.upsideDown && one.tickPosition == other.tickPosition &&
         one.tickInterval == other.tickInterval && one.notchTarget == other.notchTarget &&
         one.dialWrapping == other.dialWrapping && one.keyboardModifiers == other.keyboardModifiers;
}

// Whether the two place the slider alike: with all the rest alike, the style draws them the same.
bool SameSlider(const QStyleOptionSlider& one, const QStyleOptionSlider& other) {
  return one.minimum == other.minimum && one.maximum == other.maximum &&
         one.sliderPosition == other.sliderPosition && one.sliderValue == other.sliderValue &&
         one.singleStep == other.singleStep && one.pageStep == other.pageStep;
}

// The pieces of the rectangle along the given direction, none longer than the painter does alone.
std::vector<QRect> Pieces(const QRect& area, Qt::Orientation along, int length) {
  std::vector<QRect> pieces;
  if (along == Qt::Vertical)
    for (int top = area.top(); top <= area.bottom(); top += length)
      pieces.emplace_back(area.left(), top, area.width(), std::min(length, area.bottom() + 1 - top));
  else
    for (int left = area.left(); left <= area.right(); left += length)
      pieces.emplace_back(left, area.top(), std::min(length, area.right() + 1 - left), area.height());
  return pieces;
}

bool LinesAlike(const QImage& image, int one, int other) {
  return std::memcmp(image.constScanLine(one), image.constScanLine(other), image.bytesPerLine()) == 0;
}

}  // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

QStyleOptionSlider ScrollBar::Option() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  return option;
}

ScrollBar::Look ScrollBar::LookOf(const QStyleOptionSlider& option) const {
  const auto place = [&](QStyle::SubControl part) {
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
  };
  return {.slider = place(QStyle::SC_ScrollBarSlider),
          .groove = place(QStyle::SC_ScrollBarGroove),
          .add_line = place(QStyle::SC_ScrollBarAddLine),
          .sub_line = place(QStyle::SC_ScrollBarSubLine),
          .at_minimum = option.sliderValue == option.minimum,
          .at_maximum = option.sliderValue == option.maximum};
}

// The groove looks the same wherever the slider stands, so only the slider's old and new places differ
// (with its frame, which a style may draw just outside it), and the arrows where the value reaches or
// leaves an end.
QRegion ScrollBar::Difference(const Look& before, const Look& now) const {
  if (now.groove != before.groove || now.add_line != before.add_line || now.sub_line != before.sub_line)
    return rect();
  QRegion changed;
  if (now.slider != before.slider)
    for (const QRect& slider : {before.slider, now.slider})
      changed |= slider.adjusted(-kFrame, -kFrame, kFrame, kFrame) & rect();
  if (now.at_minimum != before.at_minimum) changed |= now.sub_line;
  if (now.at_maximum != before.at_maximum) changed |= now.add_line;
  return changed;
}

// The base class repaints the whole bar at every change.
void ScrollBar::sliderChange(SliderChange change) {
  if (!shown_ || style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
    shown_.reset();
    return QScrollBar::sliderChange(change);
  }
  // A list that changes sets the range and then the value, and the slider may stand between its old and
  // new places in the meantime; the screen follows once, before the window is painted.
  if (stretches_ == true) {
    if (!change_posted_) PostCall(this, [this] { ShowChange(); });
    change_posted_ = true;
    return;
  }
  ShowChange();
}

void ScrollBar::ShowChange() {
  change_posted_ = false;
  if (!shown_) return update();
  const QStyleOptionSlider option = Option();
  const Look now = LookOf(option);
  const Look before = *std::exchange(shown_, now);
  QRegion changed = Difference(before, now);
  // Where the screen shows the picture, the picture is brought up to date at once, and only the lines that
  // it changed are painted again.
  if (!changed.isEmpty() && stretches_ == true && Pictured(option) && LookOf(*drawn_) == before) {
    if (std::optional<QRegion> lines = Stretch(before, now, picture_)) {
      changed = *lines;
      drawn_ = option;
    }
  }
  if (!changed.isEmpty()) update(changed);
}

bool ScrollBar::Pictured(const QStyleOptionSlider& option) const {
  const qreal ratio = devicePixelRatioF();
  return ratio == std::floor(ratio) && !underMouse() && !isSliderDown() &&
         QGuiApplication::mouseButtons() == Qt::NoButton && !picture_.isNull() && drawn_by_ == style() &&
         picture_.devicePixelRatio() == ratio && orientation() == Qt::Vertical &&
         AlikeButForTheSlider(*drawn_, option) &&
         !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
}

// A groove that the style draws opaque throughout, and the rest over it, makes every piece of the picture
// opaque, however the slider stands.
bool ScrollBar::PaintsOpaque(const QStyleOptionSlider& option) const {
  const qreal ratio = devicePixelRatioF();
  return orientation() == Qt::Vertical && ratio == std::floor(ratio) && !underMouse() && !isSliderDown() &&
         QGuiApplication::mouseButtons() == Qt::NoButton &&
         !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this) && !groove_.isNull() &&
         groove_by_ == style() && groove_.devicePixelRatio() == ratio &&
         AlikeButForTheSlider(*groove_for_, option);
}

// Called wherever what PaintsOpaque asks of may have changed: Qt decides how to paint the bar before its
// paint event, from the attribute as it stands then.
void ScrollBar::ShowOpaque() {
  const bool opaque = PaintsOpaque(Option());
  if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque) setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void ScrollBar::paintEvent(QPaintEvent* event) {
  const QStyleOptionSlider option = Option();
  const QRegion& region = event->region();
  if ((QRegion(rect()) - region).isEmpty()) shown_ = LookOf(option);
  if (!PaintFromPicture(option, region)) {
    picture_ = {};
    // Qt painted nothing beneath a bar that it took for opaque; what shows through would be stale. A
    // style that draws its groove opaque draws the whole bar so, and then this is the bar's last paint.
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
      setAttribute(Qt::WA_OpaquePaintEvent, false);
      update();
    }
    QScrollBar::paintEvent(event);
  }
  ShowOpaque();
}

void ScrollBar::resizeEvent(QResizeEvent* event) {
  shown_.reset();
  QScrollBar::resizeEvent(event);
  ShowOpaque();
}

void ScrollBar::changeEvent(QEvent* event) {
  shown_.reset();
  QScrollBar::changeEvent(event);
  ShowOpaque();
}

// The mouse over the bar or a button pressed changes how the bar is painted.
bool ScrollBar::event(QEvent* event) {
  const bool handled = QScrollBar::event(event);
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      ShowOpaque();
      break;
    default:
      break;
  }
  return handled;
}

// The base class draws the parts under the mouse or pressed as such; those are left to it.
bool ScrollBar::PaintFromPicture(const QStyleOptionSlider& option, const QRegion& region) {
  const qreal ratio = devicePixelRatioF();
  if (ratio != std::floor(ratio) || underMouse() || isSliderDown() ||
      QGuiApplication::mouseButtons() != Qt::NoButton ||
      style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this))
    return false;
  QRegion stale = rect();
  // A slider that moved or changed its length is mostly the same lines as before, in other places.
  std::optional<QImage> stretched;
  if (!picture_.isNull() && drawn_by_ == style() && picture_.devicePixelRatio() == ratio &&
      AlikeButForTheSlider(*drawn_, option)) {
    // Drawn from this very option, as after a change that the picture has followed, it is up to date.
    stale = QRegion();
    if (!SameSlider(*drawn_, option)) {
      const Look before = LookOf(*drawn_);
      const Look now = LookOf(option);
      stale = Difference(before, now);
      if (!stale.isEmpty() && stretches_ != false && orientation() == Qt::Vertical && Composes(option)) {
        stretched = picture_.copy();
        if (!Stretch(before, now, *stretched)) stretched.reset();
      }
    }
  } else {
    picture_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  }
  picture_.setDevicePixelRatio(ratio);
  if (stretched && stretches_ == true) {
    picture_ = *std::move(stretched);
  } else {
    if (!stale.isEmpty() && !Draw(option, stale)) return false;
    // Trusted once it has shown what the style draws.
    if (stretched) stretches_ = *stretched == picture_;
  }
  drawn_ = option;
  drawn_by_ = style();

  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& area : region)
    for (const QRect& piece : Pieces(area, Qt::Vertical, kPieceLength / int(ratio)))
      painter.drawImage(piece.topLeft(), picture_,
                        QRectF(QPointF(piece.topLeft()) * ratio, QSizeF(piece.size()) * ratio));
  return true;
}

// Each piece is drawn on a picture of its own, as the style may set clips of its own, and copied into
// the bar's picture. Drawing a horizontal bar in pieces would change the corners where its long lines
// meet the short ones; it is drawn again only when it looks otherwise, seldom.
bool ScrollBar::Draw(const QStyleOptionSlider& option, const QRegion& region) {
  const qreal ratio = devicePixelRatioF();
  const bool composed = orientation() == Qt::Vertical && Composes(option);
  QStyleOptionSlider rest = option;
  if (composed) rest.subControls &= ~QStyle::SC_ScrollBarGroove;
  for (const QRect& area : region) {
    // A vertical bar's lines run along its pieces' sides; a horizontal bar has fewer lines than the
    // painter shares out across its pieces, and is drawn whole.
    const int length = orientation() == Qt::Vertical ? kPieceLength / int(ratio) : area.width();
    for (const QRect& piece : Pieces(area, orientation(), length)) {
      const QImage image = DrawPiece(rest, piece, composed ? &groove_ : nullptr);
      // What shows through would be blended twice.
      if (!Opaque(image)) return false;
      const QPoint at = piece.topLeft() * ratio;
      for (int y = 0; y < image.height(); ++y)
        std::memcpy(picture_.scanLine(at.y() + y) + at.x() * 4, image.constScanLine(y), image.width() * 4);
    }
  }
  return true;
}

QImage ScrollBar::DrawPiece(const QStyleOptionSlider& option, const QRect& piece,
                            const QImage* beneath) const {
  const qreal ratio = devicePixelRatioF();
  QImage image = beneath ? beneath->copy(QRect(piece.topLeft() * ratio, piece.size() * ratio))
                         : QImage(piece.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  if (!beneath) image.fill(Qt::transparent);
  QPainter painter(&image);
  // As a painter begun on the bar itself starts.
  painter.setPen(QPen(palette().brush(foregroundRole()), 1));
  painter.setBackground(palette().brush(backgroundRole()));
  painter.setFont(font());
  painter.translate(-piece.topLeft());
  style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
  painter.end();
  return image;
}

QImage ScrollBar::DrawWhole(const QStyleOptionSlider& option, const QImage* beneath) const {
  const qreal ratio = devicePixelRatioF();
  QImage whole(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  whole.setDevicePixelRatio(ratio);
  for (const QRect& piece : Pieces(rect(), Qt::Vertical, kPieceLength / int(ratio))) {
    const QImage image = DrawPiece(option, piece, beneath);
    const QPoint at = piece.topLeft() * ratio;
    for (int y = 0; y < image.height(); ++y)
      std::memcpy(whole.scanLine(at.y() + y) + at.x() * 4, image.constScanLine(y), image.width() * 4);
  }
  return whole;
}

// Tried once for each look of the groove: the bar drawn over its groove must be the bar drawn at once, and
// the groove opaque. Fusion draws its groove first, then the slider and the arrows over it.
bool ScrollBar::Composes(const QStyleOptionSlider& option) {
  const qreal ratio = devicePixelRatioF();
  if (groove_for_ && groove_by_ == style() && AlikeButForTheSlider(*groove_for_, option) &&
      (groove_.isNull() || groove_.devicePixelRatio() == ratio))
    return !groove_.isNull();
  groove_for_ = option;
  groove_by_ = style();
  QStyleOptionSlider groove = option;
  groove.subControls = QStyle::SC_ScrollBarGroove;
  QStyleOptionSlider rest = option;
  rest.subControls &= ~QStyle::SC_ScrollBarGroove;
  groove_ = DrawWhole(groove, nullptr);
  if (!Opaque(groove_) || DrawWhole(rest, &groove_) != DrawWhole(option, nullptr)) groove_ = {};
  stretches_.reset();
  // The groove's lines that are alike around its middle; a style may draw its ends otherwise.
  uniform_ = {0, 0};
  const QRect along = LookOf(option).groove & QRect(QPoint(0, 0), size());
  if (!groove_.isNull() && !along.isEmpty()) {
    const int middle = (along.top() + along.height() / 2) * int(ratio);
    uniform_ = {middle, middle + 1};
    while (uniform_.first > along.top() * int(ratio) && LinesAlike(groove_, middle, uniform_.first - 1))
      --uniform_.first;
    while (uniform_.second < (along.bottom() + 1) * int(ratio) &&
           LinesAlike(groove_, middle, uniform_.second))
      ++uniform_.second;
  }
  return !groove_.isNull();
}

// In lines of the picture: the slider's ends, with what a style may draw just outside them, are copied from
// where they were, and its middle lines from one middle line, as a style that shades the slider across the
// bar draws them alike. Ends that move are kept off the arrows, whose lines differ from the groove's.
std::optional<QRegion> ScrollBar::Stretch(const Look& before, const Look& now, QImage& image) const {
  const int ratio = int(devicePixelRatioF());
  const QRect& was = before.slider;
  const QRect& is = now.slider;
  if (now.groove != before.groove || now.add_line != before.add_line || now.sub_line != before.sub_line ||
      now.at_minimum != before.at_minimum || now.at_maximum != before.at_maximum || was.left() != is.left() ||
      was.width() != is.width() || was.height() < 3 * kSliderEnd || is.height() < 2 * kSliderEnd + 1)
    return std::nullopt;
  // The lines between the arrows where the groove is alike.
  int groove_top = now.groove.top();
  int groove_end = now.groove.bottom() + 1;
  if (!now.sub_line.isEmpty()) groove_top = std::max(groove_top, now.sub_line.bottom() + 1);
  if (!now.add_line.isEmpty()) groove_end = std::min(groove_end, now.add_line.top());
  groove_top = std::max(groove_top * ratio, uniform_.first);
  groove_end = std::min(groove_end * ratio, uniform_.second);
  const auto in_groove = [&](int from, int to) { return from >= groove_top && to <= groove_end; };
  const int top_shift = (is.top() - was.top()) * ratio;
  const int bottom_shift = (is.bottom() - was.bottom()) * ratio;
  // The lines of each end, outside and inside the slider, as they stand now.
  const int top_from = (is.top() - kFrame) * ratio;
  const int top_to = (is.top() + kSliderEnd) * ratio;
  const int bottom_from = (is.bottom() + 1 - kSliderEnd) * ratio;
  const int bottom_to = (is.bottom() + 1 + kFrame) * ratio;
  // Where the slider and its frame stood.
  const int left_from = std::max((was.top() - kFrame) * ratio, 0);
  const int left_to = std::min((was.bottom() + 1 + kFrame) * ratio, image.height());
  if (top_from < 0 || bottom_to > image.height()) return std::nullopt;
  if (top_shift != 0 &&
      !in_groove(std::min(top_from, top_from - top_shift), std::max(top_to, top_to - top_shift)))
    return std::nullopt;
  if (bottom_shift != 0 && !in_groove(std::min(bottom_from, bottom_from - bottom_shift),
                                      std::max(bottom_to, bottom_to - bottom_shift)))
    return std::nullopt;
  const int middle = (was.top() + kSliderEnd) * ratio;
  for (int y = middle; y < (was.bottom() + 1 - kSliderEnd) * ratio; ++y)
    if (!LinesAlike(image, middle, y)) return std::nullopt;
  for (int y = left_from; y < left_to; ++y)
    if ((y < top_from || y >= bottom_to) && !in_groove(y, y + 1)) return std::nullopt;

  // Every line read lies where the slider stood, every line written where it stood or stands.
  const int first = std::min(top_from, left_from);
  const int last = std::max(bottom_to, left_to);
  const QImage old = image.copy(0, first, image.width(), last - first);
  const auto line_of = [&](int y) { return old.constScanLine(y - first); };
  QRegion changed;
  for (int y = first; y < last; ++y) {
    const uchar* line = y >= top_from && y < bottom_to  ? line_of(y < top_to         ? y - top_shift
                                                                  : y >= bottom_from ? y - bottom_shift
                                                                                     : middle)
                        : y >= left_from && y < left_to ? groove_.constScanLine(y)
                                                        : line_of(y);
    if (std::memcmp(line, line_of(y), image.bytesPerLine()) == 0) continue;
    std::memcpy(image.scanLine(y), line, image.bytesPerLine());
    changed |= QRect(0, y / ratio, width(), 1);
  }
  return changed;
}
