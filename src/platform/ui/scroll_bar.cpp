#include "platform/ui/scroll_bar.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <cmath>

namespace {

// The painter shares out fills of this many lines or more; a strip stays well below it.
constexpr int kSharedLines = 96;
constexpr int kStripLines = 64;
// How far outside its place a style may draw the slider's frame or shadow.
constexpr int kFrame = 3;

bool Opaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(line[x]) != 255) return false;
  }
  return true;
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
          .at_minimum = value() == minimum(),
          .at_maximum = value() == maximum()};
}

// The base class repaints the whole bar at every change. The groove looks the same wherever the slider
// stands, so only the slider's old and new places change (with its frame, which a style may draw just
// outside it), and the arrows where the value reaches or leaves an end.
void ScrollBar::sliderChange(SliderChange change) {
  if (!shown_ || style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
    shown_.reset();
    return QScrollBar::sliderChange(change);
  }
  const Look now = LookOf(Option());
  const Look before = *std::exchange(shown_, now);
  if (now == before) return;
  if (now.groove != before.groove || now.add_line != before.add_line || now.sub_line != before.sub_line)
    return update();
  const auto framed = [this](const QRect& slider) {
    return slider.adjusted(-kFrame, -kFrame, kFrame, kFrame) & rect();
  };
  QRegion changed = QRegion(framed(before.slider)) | framed(now.slider);
  if (now.at_minimum != before.at_minimum) changed |= before.sub_line;
  if (now.at_maximum != before.at_maximum) changed |= before.add_line;
  update(changed);
}

void ScrollBar::paintEvent(QPaintEvent* event) {
  const QStyleOptionSlider option = Option();
  if ((QRegion(rect()) - event->region()).isEmpty()) shown_ = LookOf(option);
  for (const QRect& area : event->region())
    if (!PaintInStrips(option, area)) return QScrollBar::paintEvent(event);
}

void ScrollBar::resizeEvent(QResizeEvent* event) {
  shown_.reset();
  QScrollBar::resizeEvent(event);
}

void ScrollBar::changeEvent(QEvent* event) {
  shown_.reset();
  QScrollBar::changeEvent(event);
}

// Each strip is drawn on its own picture, as the style may set clips of its own, and copied where it
// belongs. The base class draws the parts under the mouse or pressed as such; those are left to it.
bool ScrollBar::PaintInStrips(const QStyleOptionSlider& option, const QRect& area) {
  const qreal ratio = devicePixelRatioF();
  if (area.height() * ratio < kSharedLines || ratio != std::floor(ratio) || underMouse() || isSliderDown() ||
      QGuiApplication::mouseButtons() != Qt::NoButton)
    return false;
  const int lines = kStripLines / int(ratio);
  std::vector<std::pair<QPoint, QImage>> strips;
  for (int top = area.top(); top <= area.bottom(); top += lines) {
    const QRect strip(area.left(), top, area.width(), std::min(lines, area.bottom() + 1 - top));
    QImage image(strip.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // As a painter begun on the bar itself starts.
    painter.setPen(QPen(palette().brush(foregroundRole()), 1));
    painter.setBackground(palette().brush(backgroundRole()));
    painter.setFont(font());
    painter.translate(-strip.topLeft());
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    painter.end();
    // What shows through would be blended twice.
    if (!Opaque(image)) return false;
    strips.emplace_back(strip.topLeft(), std::move(image));
  }
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const auto& [place, image] : strips) painter.drawImage(place, image);
  return true;
}
