#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace window_pictures {

// Where the painter draws the rectangle into the window's own image: that image, and the rectangle in its
// pixels.
struct Target {
  const QImage* image = nullptr;
  QRect rect;
  int ratio = 1;
};

}  // namespace window_pictures

// Pictures of what a widget draws, each drawn over a copy of what the window showed beneath the widget, and
// copied where the window shows the same beneath it and the widget looks as it did. Drawn over the very
// pixels that the window shows there, a picture is what the widget would draw, the antialiased edges and the
// rounded corners, which let those pixels show through, included.
template <typename Look>
class WindowPictures {
 public:
  using Same = bool (*)(const Look&, const Look&);
  // Keeps the latest pictures, so many of them.
  WindowPictures(std::size_t kept, Same same) : kept_(kept), same_(same) {}

  // Paints the region of the rectangle (in the widget's pixels) with a picture of the look, drawing one with
  // `draw` where none fits and the region covers the rectangle, as only there is what lies beneath known;
  // false where the painter draws elsewhere than into the window's own image, or is turned or clipped, and
  // where no picture fits: the caller then draws as ever.
  bool Paint(const QWidget& widget, QPainter& painter, const QRect& rect, const QRegion& region,
             const Look& look, const std::function<void(QPainter&)>& draw);
  // The same in the widget's own paint, which begins a painter on the widget only where one must draw: where
  // the paint goes into the window's own image (window_pictures::ImageTargetOf), a picture's lines are
  // written there without one.
  bool Paint(QWidget& widget, const QRect& rect, const QRegion& region, const Look& look,
             const std::function<void(QPainter&)>& draw);

 private:
  struct Picture {
    Look look;
    QImage beneath;
    QImage image;
  };

  bool PaintAt(const window_pictures::Target& target, const QWidget& widget, const QRect& rect,
               const QRegion& region, const Look& look, const std::function<void(QPainter&)>& draw,
               const std::function<QPainter&()>& painter);

  std::size_t kept_;
  Same same_;
  // The latest first.
  std::vector<Picture> pictures_;
};

namespace window_pictures {

std::optional<Target> TargetOf(const QWidget& widget, QPainter& painter, const QRect& rect);
// Where a painter begun on the widget in its paint would draw the rectangle, known without one: a paint into
// the window's own image, with no outer painter shared and at a ratio of 1, is redirected there at the
// widget's offset in the window, and such a painter paints at that offset with neither a clip, a turn nor a
// scale of its own. Null elsewhere, where a painter tells where it paints.
std::optional<Target> ImageTargetOf(const QWidget& widget, const QRect& rect);
// Whether the window's image holds, in the region, what the picture's beneath holds.
bool SameBeneath(const QImage& beneath, const Target& target, const QRect& rect, const QRegion& region);
// What lies beneath, and a picture drawn over it as a painter begun on the widget draws.
std::pair<QImage, QImage> Draw(const QWidget& widget, const Target& target, const QRect& rect,
                               const std::function<void(QPainter&)>& draw);
void Copy(QPainter& painter, const QImage& image, const QRect& rect, const QRegion& region, int ratio);
// What Copy draws, written into the window's image at the target without a painter; false, with nothing
// written, for an image whose pixels a painter would convert rather than take as they are. The region lies
// within what the painter may paint, and the painter is as TargetOf found it.
bool CopyInto(const Target& target, const QImage& image, const QRect& rect, const QRegion& region);
// What a painter's fill of the region with an opaque colour draws, written into the window's image at the
// target without one; false, with nothing written, for a colour that lets the window show through or an image
// whose pixels a painter would convert.
bool FillInto(const Target& target, const QColor& colour, const QRect& rect, const QRegion& region);

}  // namespace window_pictures

template <typename Look>
bool WindowPictures<Look>::Paint(const QWidget& widget, QPainter& painter, const QRect& rect,
                                 const QRegion& region, const Look& look,
                                 const std::function<void(QPainter&)>& draw) {
  const std::optional<window_pictures::Target> target = window_pictures::TargetOf(widget, painter, rect);
  return target && PaintAt(*target, widget, rect, region, look, draw, [&]() -> QPainter& { return painter; });
}

template <typename Look>
bool WindowPictures<Look>::Paint(QWidget& widget, const QRect& rect, const QRegion& region, const Look& look,
                                 const std::function<void(QPainter&)>& draw) {
  const std::optional<window_pictures::Target> target = window_pictures::ImageTargetOf(widget, rect);
  if (!target) {
    QPainter painter(&widget);
    return Paint(widget, painter, rect, region, look, draw);
  }
  std::optional<QPainter> painter;
  return PaintAt(*target, widget, rect, region, look, draw, [&]() -> QPainter& {
    if (!painter) painter.emplace(&widget);
    return *painter;
  });
}

template <typename Look>
bool WindowPictures<Look>::PaintAt(const window_pictures::Target& target, const QWidget& widget,
                                   const QRect& rect, const QRegion& region, const Look& look,
                                   const std::function<void(QPainter&)>& draw,
                                   const std::function<QPainter&()>& painter) {
  const QRegion painted = region & rect;
  if (painted.isEmpty()) return false;
  auto picture = std::find_if(pictures_.begin(), pictures_.end(), [&](const Picture& kept) {
    return same_(kept.look, look) && window_pictures::SameBeneath(kept.beneath, target, rect, painted);
  });
  if (picture != pictures_.end()) {
    std::rotate(pictures_.begin(), picture, picture + 1);
  } else {
    if (!(QRegion(rect) - painted).isEmpty()) return false;
    auto [beneath, image] = window_pictures::Draw(widget, target, rect, draw);
    if (pictures_.size() >= kept_) pictures_.pop_back();
    pictures_.insert(pictures_.begin(), Picture{look, std::move(beneath), std::move(image)});
  }
  if (!window_pictures::CopyInto(target, pictures_.front().image, rect, painted))
    window_pictures::Copy(painter(), pictures_.front().image, rect, painted, target.ratio);
  return true;
}
