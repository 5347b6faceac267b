#pragma once

#include <QLabel>

#include "platform/ui/control.h"

// The label of every screen. It can be a link that a double click follows to another program.
class TKavLabel : public QLabel, public TControl {
 public:
  explicit TKavLabel(const QString& caption = {}, QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);

  bool KavFormLinkEnabled = false;
  // Runs before the link is followed, to give it the screen's values.
  TNotifyEvent OnKavlinkExecute;
  // Opens the link's target; set by whoever attaches the link.
  TNotifyEvent FollowLink;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void ShowAsLink(bool link);
};
