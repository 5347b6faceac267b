/*
 * Finds where a widget's rectangle lies in its window's backing image, and moves pixels between
 * that image and kept pictures. TargetOf or ImageTargetOf gives the place in pixels; Draw renders
 * a picture over a copy of what is there, and SameBeneath tells later whether that background
 * still holds. Copy goes through a painter, while CopyInto and FillInto write the window's memory
 * themselves. A Target borrows the image by pointer, so it is good only while the image lives.
 */
#include "platform/ui/window_pictures.h"

#include <private/qwidget_p.h>
#include <QBackingStore>
#include <QPaintEngine>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace window_pictures {

std::optional<Target> TargetOf(const QWidget& widget, QPainter& painter, const QRect& rect) {
  const qreal ratio = widget.devicePixelRatioF();
  // Clips, transforms, opacity and blending are things that raw copying of pixels would bypass,
  // and at a ratio of 1.5 the coordinate 1 would fall between two pixels.
  if (ratio != std::floor(ratio) || painter.hasClipping() || !painter.worldTransform().isIdentity() ||
      painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return {};
  const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  QBackingStore* window = widget.window()->backingStore();
  // A widget rendered elsewhere, into a pixmap for instance, has another device and gets no
  // target.
  if (!device || !window || device != window->paintDevice() || device->devType() != QInternal::Image)
    return {};
  const auto* image = static_cast<const QImage*>(device);
  const QTransform& to_device = painter.deviceTransform();
  if (to_device.type() > QTransform::TxScale || to_device.m11() != ratio || to_device.m22() != ratio ||
      to_device.dx() != std::floor(to_device.dx()) || to_device.dy() != std::floor(to_device.dy()) ||
      image->depth() != 32)
    return {};
  const int scale = int(ratio);
  // With ratio 2 and the widget's origin at pixel 20, an x of 5 and a width of 30 become pixel 30
  // and 60 pixels.
  const QRect in_pixels(int(to_device.dx()) + rect.x() * scale, int(to_device.dy()) + rect.y() * scale,
                        rect.width() * scale, rect.height() * scale);
  if (!image->rect().contains(in_pixels)) return {};
  return Target{image, in_pixels, scale};
}

// Takes device and offset from the widget's redirection, so no painter is needed. The scale is 1
// throughout: a redirect of (-40, -10) puts the widget's origin at pixel (40, 10).
std::optional<Target> ImageTargetOf(const QWidget& widget, const QRect& rect) {
  const QWidgetPrivate& d = *QWidgetPrivate::get(&widget);
  QPoint redirect;
  const QPaintDevice* device = d.redirected(&redirect);
  QBackingStore* window = widget.window()->backingStore();
  if (!device || !window || device != window->paintDevice() || d.sharedPainter() ||
      device->devType() != QInternal::Image || widget.devicePixelRatioF() != 1)
    return {};
  const auto* image = static_cast<const QImage*>(device);
  const QRect in_pixels = rect.translated(-redirect);
  if (image->depth() != 32 || image->devicePixelRatio() != 1 || !image->rect().contains(in_pixels)) return {};
  return Target{image, in_pixels, 1};
}

// Compares only the region, which must lie within rect, as the offsets are not clipped. An empty
// region counts as the same. An area 10 wide at ratio 2 is compared as 80 bytes a line.
bool SameBeneath(const QImage& beneath, const Target& target, const QRect& rect, const QRegion& region) {
  if (beneath.format() != target.image->format() || beneath.size() != target.rect.size()) return false;
  const qsizetype shown_line = target.image->bytesPerLine();
  const qsizetype beneath_line = beneath.bytesPerLine();
  const uchar* const shown = target.image->constBits() + target.rect.y() * shown_line + target.rect.x() * 4;
  const uchar* const kept = beneath.constBits();
  const int ratio = target.ratio;
  for (const QRect& area : region) {
    const QPoint at = (area.topLeft() - rect.topLeft()) * ratio;
    const qsizetype bytes = qsizetype(area.width()) * ratio * 4;
    for (int line = at.y(); line < at.y() + area.height() * ratio; ++line)
      if (std::memcmp(shown + line * shown_line + at.x() * 4, kept + line * beneath_line + at.x() * 4,
                      bytes) != 0)
        return false;
  }
  return true;
}

// Returns the untouched background first and the finished picture second; the window itself is not
// drawn on. The callback paints in widget coordinates.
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
  // The picture already holds its background, so its pixels replace the window's instead of being
  // blended over them again.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& area : region) {
    const QPoint at = area.topLeft() - rect.topLeft();
    // The place is in widget units but the source in picture pixels: 10 units into rect at ratio 2
    // reads from pixel 20.
    painter.drawImage(area.topLeft(), image, QRectF(QPointF(at) * ratio, QSizeF(area.size()) * ratio));
  }
  painter.restore();
}

// False means that nothing was written, so the caller can still paint another way. The region must
// lie within rect.
bool CopyInto(const Target& target, const QImage& image, const QRect& rect, const QRegion& region) {
  // A painter in the source mode takes these pixels as they are, line by line, into the same format.
  const QImage::Format format = target.image->format();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
      image.format() != format || image.size() != target.rect.size())
    return false;
  // A painter detaches the window's image as it begins on it, and so does bits().
  auto& window = const_cast<QImage&>(*target.image);
  const qsizetype into_line = window.bytesPerLine();
  const qsizetype from_line = image.bytesPerLine();
  uchar* const into = window.bits() + target.rect.y() * into_line + target.rect.x() * 4;
  const uchar* const from = image.constBits();
  const int ratio = target.ratio;
  for (const QRect& area : region) {
    const QPoint at = (area.topLeft() - rect.topLeft()) * ratio;
    const qsizetype bytes = qsizetype(area.width()) * ratio * 4;
    for (int line = at.y(); line < at.y() + area.height() * ratio; ++line)
      std::memcpy(into + line * into_line + at.x() * 4, from + line * from_line + at.x() * 4, bytes);
  }
  return true;
}

bool FillInto(const Target& target, const QColor& colour, const QRect& rect, const QRegion& region) {
  const QImage::Format format = target.image->format();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
      colour.alpha() != 255)
    return false;
  // Opaque, the colour is the same premultiplied.
  const QRgb pixel = colour.rgba();
  auto& window = const_cast<QImage&>(*target.image);
  const qsizetype into_line = window.bytesPerLine();
  uchar* const into = window.bits() + target.rect.y() * into_line + target.rect.x() * 4;
  const int ratio = target.ratio;
  // The clip to rect keeps the writes inside the target.
  for (const QRect& area : region.intersected(rect)) {
    const QPoint at = (area.topLeft() - rect.topLeft()) * ratio;
    for (int line = at.y(); line < at.y() + area.height() * ratio; ++line) {
      // Here x counts whole pixels, not bytes, as the pointer is to QRgb.
      auto* const from = reinterpret_cast<QRgb*>(into + line * into_line) + at.x();
      std::fill(from, from + area.width() * ratio, pixel);
    }
  }
  return true;
}

}  // namespace window_pictures
