#pragma once

#include <QLineEdit>
#include <QStyleOptionFrame>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/window_pictures.h"

// A line edit that keeps pictures of its frame (WindowPictures): the style's rounded, antialiased frame costs
// more to draw than the text. It also keeps pictures of the whole edit as the base class paints it, keyed
// by everything that the base class paints it from, and copies one where it would paint the same again. Its
// changes of text, caret or selection made through ChangeInside repaint only the inside of its frame, where
// the base class repaints the whole edit. A key's release, at which the base class shows the caret and
// starts its blinking again, repaints only where the caret was hidden by a blink since.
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

  // What the base class paints the whole edit from: the frame, and the text, caret and selection inside it.
  struct EditLook {
    PanelLook panel;
    QString text;
    QString shown;
    QString placeholder;
    QMargins margins;
    uint alignment = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int cursor = 0;
    int preedit_cursor = 0;
    int selection_start = 0;
    int selection_end = 0;
    bool caret = false;
    bool blink = false;
    bool read_only = false;
    bool masked = false;
    // The horizontal scroll that the paint starts from, which decides where the text goes only where the
    // text does not fit (kFits otherwise).
    int scroll = 0;
    bool operator==(const EditLook& other) const;
  };

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // A key that the base class would only pass on to the widgets around it.
  bool IsNoneOfItsKeys(const QKeyEvent& key) const;

  // A paint of the base class, the window's pixels beneath it, both known where it painted, and what the
  // paint left in the edit's state besides.
  struct EditPicture {
    EditLook look;
    QRegion painted;
    QImage beneath;
    QImage image;
    int hscroll = 0;
    int vscroll = 0;
    int cursor_width = 0;
    // When it was painted or copied last.
    std::uint64_t used = 0;
  };

  QStyleOptionFrame PanelOption() const;
  // Null where the base class paints from more than the look holds, or not through the edit's own style.
  std::optional<EditLook> LookNow() const;
  // Paints the edit from a picture, or as the base class does, keeping what it painted from a look's second
  // paint on; false where the base class is to paint as ever, outside the window's own image.
  bool PaintWhole(QPaintEvent& event);
  // Paints as the base class does. The base class measures the height of the text's glyphs by shaping the
  // text again; where the line control's layout holds the same glyphs, they are measured there. The frame's
  // style option may come from the caller, which has just made it for the same paint (PanelOption).
  void PaintAsBase(QPaintEvent& event, const QStyleOptionFrame* frame = nullptr);
  // That height from the line control's layout, as the base class's paint measures it; null where the layout
  // could hold other glyphs than the text shaped on its own, or where the base class measures another text.
  std::optional<int> LaidTextHeight() const;

  // The region of the paint under way; null outside a paint.
  const QRegion* painting_ = nullptr;
  bool narrowing_ = false;
  // Whether the caret is as a key's release leaves it: no blink since the latest release.
  bool caret_shown_ = false;
  // Hears the blinks; null where the base class's line control is not found.
  QObject* caret_watch_ = nullptr;
  // The frame's latest looks, such as with and without the focus.
  WindowPictures<PanelLook> pictures_;
  // The latest paints of the edit, and the looks of the latest paints that were not kept: a look is kept
  // from its second paint on, so that a text shown once, such as a total, is not.
  std::vector<EditPicture> edit_pictures_;
  std::vector<EditLook> looks_painted_;
  std::uint64_t paints_ = 0;
};
