#pragma once

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <optional>

// A scroll bar that repaints only what a change of its range, page or value alters on the screen, and
// keeps a picture of itself. Qt's raster painter shares out every fill or line of some 96 lines or
// pixels or more among its pool of threads and waits for them; this bar draws itself in pieces smaller
// than that, and a list's bars, which its layout repaints at every change of the list, are copied from
// the picture where they look as they did. A bar that paints every pixel of itself opaque tells Qt so, which
// then paints it on its own and leaves it out of the walk over the window's other widgets.
class ScrollBar : public QScrollBar {
 public:
  explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void sliderChange(SliderChange change) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // What the style draws the bar from that a change of range, page or value can alter.
  struct Look {
    QRect slider;
    QRect groove;
    QRect add_line;
    QRect sub_line;
    bool at_minimum = false;
    bool at_maximum = false;
    bool operator==(const Look&) const = default;
  };

  QStyleOptionSlider Option() const;
  // Repaints what the changes of range, page and value since the last call alter on the screen.
  void ShowChange();
  Look LookOf(const QStyleOptionSlider& option) const;
  // Where the bar looks otherwise with one look than with the other.
  QRegion Difference(const Look& before, const Look& now) const;
  // Paints the region from the picture, drawing again what has changed since; false where the picture
  // would not show what the style shows.
  bool PaintFromPicture(const QStyleOptionSlider& option, const QRegion& region);
  bool Draw(const QStyleOptionSlider& option, const QRegion& region);
  // The piece of the bar as the style draws it, over the pixels of `beneath` where one is given and over
  // nothing otherwise.
  QImage DrawPiece(const QStyleOptionSlider& option, const QRect& piece, const QImage* beneath) const;
  // The whole bar, drawn in pieces as Draw draws it.
  QImage DrawWhole(const QStyleOptionSlider& option, const QImage* beneath) const;
  // Whether the style draws the bar as its groove, which does not depend on the slider, with the rest drawn
  // over it: then each piece starts from a picture of the groove, and only the rest is drawn.
  bool Composes(const QStyleOptionSlider& option);
  // Moves or stretches the slider in the picture from where it stood to where it stands now, from the ends
  // of the slider as drawn, its middle line repeated and the groove where it has left; the lines that
  // changed, or none where the bar is not drawn so or the slider's ends would meet the arrows.
  std::optional<QRegion> Stretch(const Look& before, const Look& now, QImage& image) const;
  // Whether the screen shows the bar as its picture, drawn for the look that the option gives but for the
  // slider.
  bool Pictured(const QStyleOptionSlider& option) const;
  // Whether a paint now comes from the picture, drawn over the groove: every pixel opaque.
  bool PaintsOpaque(const QStyleOptionSlider& option) const;
  // Tells Qt, as WA_OpaquePaintEvent, whether the bar paints opaque, before Qt paints the window again.
  void ShowOpaque();

  // What the screen shows once the updates asked for are painted; empty until the bar is painted whole.
  std::optional<Look> shown_;
  QImage picture_;
  // What the picture was drawn from.
  std::optional<QStyleOptionSlider> drawn_;
  const QStyle* drawn_by_ = nullptr;
  // The groove alone, and what it was drawn from; null where the style does not compose the bar so.
  QImage groove_;
  std::optional<QStyleOptionSlider> groove_for_;
  const QStyle* groove_by_ = nullptr;
  // The lines of the groove's picture that are all alike, and whether a stretched picture has once shown
  // what the style draws: unknown until tried, and tried again with each new groove.
  std::pair<int, int> uniform_;
  std::optional<bool> stretches_;
  bool change_posted_ = false;
};
