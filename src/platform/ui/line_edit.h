#pragma once

#include <QLineEdit>
#include <QStyleOptionFrame>
#include <functional>

#include "platform/ui/window_pictures.h"

// A line edit that keeps pictures of its frame (WindowPictures): the style's rounded, antialiased frame costs
// more to draw than the text. Its changes of text, caret or selection made through ChangeInside
// repaint only the inside of its frame, where the base class repaints the whole edit. A key's release, at
// which the base class shows the caret and starts its blinking again, repaints only where the caret was
// hidden by a blink since.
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

  // What the style draws the frame from.
  struct PanelLook {
    const QStyle* style = nullptr;
    QStyleOptionFrame option;
  };

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QStyleOptionFrame PanelOption() const;

  // The region of the paint under way; null outside a paint.
  const QRegion* painting_ = nullptr;
  bool narrowing_ = false;
  // Whether the caret is as a key's release leaves it: no blink since the latest release.
  bool caret_shown_ = false;
  // Hears the blinks; null where the base class's line control is not found.
  QObject* caret_watch_ = nullptr;
  // The frame's latest looks, such as with and without the focus.
  WindowPictures<PanelLook> pictures_;
};
