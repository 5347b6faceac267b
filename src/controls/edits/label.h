#pragma once

#include <QLabel>
#include <optional>

#include "platform/ui/control.h"
#include "platform/ui/focus_colour.h"

// The label of every screen. It can be a link that a double click follows to another program.
class TKavLabel : public QLabel, public TControl, public ShowsFocusColour {
 public:
  explicit TKavLabel(const QString& caption = {}, QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);

  bool KavFormLinkEnabled = false;
  // Runs before the link is followed, to give it the screen's values.
  TNotifyEvent OnKavlinkExecute;
  // Opens the link's target; set by whoever attaches the link.
  TNotifyEvent FollowLink;

  void ShowFocusColour(const QColor& colour) override;
  // The colour that the caption shows in place of its own; invalid where it shows its own.
  QColor FocusColour() const { return focus_colour_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Reached only where the caption is not painted from its pictures.
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowAsLink(bool link);
  void PutOwnPaletteBack();

  QColor focus_colour_;
  // The palette that the label had of its own, while the focus colour is in its palette.
  std::optional<QPalette> own_palette_;
};
