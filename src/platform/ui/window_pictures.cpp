#include "platform/ui/window_pictures.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QWidget>
#include <cmath>
#include <cstring>

namespace window_pictures {

std::optional<Target> TargetOf(const QWidget& widget, QPainter& painter, const QRect& rect) {
  const qreal ratio = widget.devicePixelRatioF();
  if (ratio != std::floor(ratio) || painter.hasClipping() || !painter.worldTransform().isIdentity() ||
      painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return {};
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
  const int scale = int(ratio);
  const QRect in_pixels(int(to_device.dx()) + rect.x() * scale, int(to_device.dy()) + rect.y() * scale,
                        rect.width() * scale, rect.height() * scale);
  if (!image->rect().contains(in_pixels)) return {};
  return Target{image, in_pixels, scale};
}

bool SameBeneath(const QImage& beneath, const Target& target, const QRect& rect, const QRegion& region) {
  if (beneath.format() != target.image->format() || beneath.size() != target.rect.size()) return false;
  const int ratio = target.ratio;
  for (const QRect& area : region) {
    const QPoint at = (area.topLeft() - rect.topLeft()) * ratio;
    const qsizetype bytes = qsizetype(area.width()) * ratio * 4;
    for (int line = at.y(); line < at.y() + area.height() * ratio; ++line)
      if (std::memcmp(target.image->constScanLine(target.rect.y() + line) + (target.rect.x() + at.x()) * 4,
                      beneath.constScanLine(line) + at.x() * 4, bytes) != 0)
        return false;
  }
  return true;
}

std::pair<QImage, QImage> Draw(const QWidget& widget, const Target& target, const QRect& rect,
                               const std::function<void(QPainter&)>& draw) {
  QImage beneath = target.image->copy(target.rect);
  beneath.setDevicePixelRatio(target.ratio);
  QImage image = beneath.copy();
  QPainter painter(&image);
  // As a painter begun on the widget itself starts.
  painter.setPen(QPen(widget.palette().brush(widget.foregroundRole()), 1));
  painter.setBackground(widget.palette().brush(widget.backgroundRole()));
  painter.setFont(widget.font());
  painter.translate(-rect.topLeft());
  draw(painter);
  painter.end();
  return {std::move(beneath), std::move(image)};
}

void Copy(QPainter& painter, const QImage& image, const QRect& rect, const QRegion& region, int ratio) {
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& area : region) {
    const QPoint at = area.topLeft() - rect.topLeft();
    painter.drawImage(area.topLeft(), image, QRectF(QPointF(at) * ratio, QSizeF(area.size()) * ratio));
  }
  painter.restore();
}

}  // namespace window_pictures
