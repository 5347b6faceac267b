#pragma once

#include <QMenu>
#include <QPointer>

#include "platform/ui/control.h"

// A context menu whose items have component names and guarded handlers.
class TPopupMenu : public QMenu {
 public:
  explicit TPopupMenu(QWidget* owner, const QString& name = {});

  // Runs before the menu shows, to enable and hide items.
  TNotifyEvent OnPopup;

  // The icon is a theme icon's name.
  QAction* Add(const QString& name, const QString& caption, TNotifyEvent on_click, const QString& icon = {});
  TPopupMenu* AddSubMenu(const QString& name, const QString& caption);

  // Makes this the widget's context menu. The shortcuts of the items added so far work inside the widget.
  void AttachTo(QWidget& widget);
  // The widget that it was last attached to; null when there is none.
  QWidget* AttachedTo() const { return attached_to_; }

  // Opens below the widget, as the menu of a button does, and returns at once.
  void PopupBelow(const QWidget& widget);

 private:
  QPointer<QWidget> attached_to_;
};
