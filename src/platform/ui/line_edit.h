#pragma once

#include <QImage>
#include <QLineEdit>
#include <QRegion>
#include <QStyleOptionFrame>
#include <functional>

// A line edit that keeps pictures of its frame, each drawn by the style over what the window showed beneath
// the edit, and copies one where the window shows the same beneath it: the style's rounded, antialiased
// frame costs more to draw than the text. Its changes of text, caret or selection made through ChangeInside
// repaint only the inside of its frame, where the base class repaints the whole edit.
class LineEdit : public QLineEdit {
 public:
  explicit LineEdit(QWidget* parent = nullptr);

  // Runs a change of what the edit shows inside its frame (its text, caret or selection) and repaints the
  // inside, or the whole edit where the change also altered how the frame is drawn. Code that the change
  // runs and that may paint or show something calls LeaveRepaintToQt first.
  void ChangeInside(const std::function<void()>& change);
  // From here on the change repaints the whole edit, as the base class does.
  void LeaveRepaintToQt();

  // Draws the frame as the style would, from a picture; false where the style is to draw it.
  bool PaintPanel(const QStyle& style, const QStyleOption& option, QPainter& painter);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The frame as the style drew it over what lay beneath.
  struct Picture {
    const QStyle* drawn_by = nullptr;
    QStyleOptionFrame option;
    QImage beneath;
    QImage image;
  };

  QStyleOptionFrame PanelOption() const;
  // Whether the window's image holds, in the region, what the picture was drawn over.
  bool Beneath(const Picture& picture, const QImage& store, const QRect& in_store, const QRegion& region,
               int ratio) const;

  // The region of the paint under way; null outside a paint.
  const QRegion* painting_ = nullptr;
  bool narrowing_ = false;
  // The frame's latest looks, such as with and without the focus; the latest first.
  std::vector<Picture> pictures_;
};
