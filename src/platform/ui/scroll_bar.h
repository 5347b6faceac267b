#pragma once

#include <QScrollBar>

class QStyleOptionSlider;

// A scroll bar that repaints only what a change of its range, page or value alters on the screen, and
// paints a tall bar in strips. Qt's raster painter shares out each fill of some 96 lines or more among
// its pool of threads and waits for them; a list's bar, painted whole after each change of the list,
// made the painting thread wait for others many times over.
class ScrollBar : public QScrollBar {
 public:
  explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void sliderChange(SliderChange change) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // What the style draws the bar from, besides its state and palette.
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
  Look LookOf(const QStyleOptionSlider& option) const;
  // Paints the area in strips of fewer lines than the painter shares out; false where that would not
  // show what one paint of the whole shows.
  bool PaintInStrips(const QStyleOptionSlider& option, const QRect& area);

  // What the screen shows once the updates asked for are painted; empty until the bar is painted whole.
  std::optional<Look> shown_;
};
