#pragma once

#include <QImage>
#include <QLineEdit>
#include <QRegion>
#include <QStyleOptionFrame>
#include <functional>

// A line edit whose changes of text, caret or selection made through ChangeInside repaint only the inside of
// its frame, where the base class repaints the whole edit; there the frame is copied from a picture that the
// edit keeps of it. The style's rounded frame costs more to draw than the text.
class LineEdit : public QLineEdit {
 public:
  explicit LineEdit(QWidget* parent = nullptr);

  // Runs a change of what the edit shows inside its frame (its text, caret or selection) and repaints the
  // inside, or the whole edit where the change also altered how the frame is drawn. Code that the change
  // runs and that may paint or show something calls LeaveRepaintToQt first.
  void ChangeInside(const std::function<void()>& change);
  // From here on the change repaints the whole edit, as the base class does.
  void LeaveRepaintToQt();

  // Draws the frame as the style would, from the picture, where the edit paints only what the picture shows
  // as it is; false where the style is to draw it.
  bool PaintPanel(const QStyle& style, const QStyleOption& option, QPainter& painter);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The frame as the style drew it, and the pixels of it that show nothing of what lies beneath.
  struct Picture {
    const QStyle* drawn_by = nullptr;
    QStyleOptionFrame option;
    QImage image;
    QRegion opaque;
  };

  QStyleOptionFrame PanelOption() const;
  const Picture* PictureFor(const QStyle& style, const QStyleOptionFrame& option);

  // The region of the paint under way; null outside a paint.
  const QRegion* painting_ = nullptr;
  bool narrowing_ = false;
  // A few of the frame's looks, such as with and without the focus; the latest first.
  std::vector<Picture> pictures_;
};
