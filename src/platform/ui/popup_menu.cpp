/*
 * Builds menus whose handlers all run through Fire, and ties a menu to a widget by sharing its
 * actions and opening on the widget's context-menu request.
 */
#include "platform/ui/popup_menu.h"

#include <QAbstractScrollArea>

#include "platform/ui/guard.h"
#include "platform/ui/icons.h"

TPopupMenu::TPopupMenu(QWidget* owner, const QString& name) : QMenu(owner) {
  setObjectName(name);
  connect(this, &QMenu::aboutToShow, this, [this] { Fire(OnPopup); });
}

QAction* TPopupMenu::Add(const QString& name, const QString& caption, TNotifyEvent on_click,
                         const QString& icon) {
  QAction* item = addAction(ThemeIcon(icon), caption);
  item->setObjectName(name);
  // The shortcut works only while the focus is in a widget that holds the action or in a child of
  // it, so AttachTo has to add the actions to the widget.
  item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // The item as context, since a menu that lets go of an item cuts all that ties the item to the menu.
  connect(item, &QAction::triggered, item, [on_click = std::move(on_click)] { Fire(on_click); });
  return item;
}

TPopupMenu* TPopupMenu::AddSubMenu(const QString& name, const QString& caption) {
  // The parent given here owns the submenu; addMenu does not take ownership.
  auto* menu = new TPopupMenu(this, name);
  menu->setTitle(caption);
  addMenu(menu);
  return menu;
}

void TPopupMenu::AttachTo(QWidget& widget) {
  attached_to_ = &widget;
  widget.addActions(actions());
  widget.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&widget, &QWidget::customContextMenuRequested, this, [this, &widget](QPoint at) {
    // A scroll area reports the position in its viewport's coordinates, so mapping from the area
    // itself would be off by the frame and any headers.
    const auto* area = dynamic_cast<QAbstractScrollArea*>(&widget);
    popup((area ? area->viewport() : &widget)->mapToGlobal(at));
  });
}

void TPopupMenu::PopupBelow(const QWidget& widget) { popup(widget.mapToGlobal(widget.rect().bottomLeft())); }
