#include "platform/ui/control.h"

#include <QGlobalStatic>
#include <QHash>
#include <QKeyEvent>
#include <QWidget>

namespace {

class AttachedControl : public QObject, public TControl {
 public:
  using QObject::QObject;
};

// The controls attached to plain widgets, by their widgets: the focus asks for the control of every parent
// of the focused widget at each move and key, where a dynamic property was searched by its name.
using AttachedControls = QHash<const QWidget*, AttachedControl*>;
Q_GLOBAL_STATIC(AttachedControls, attached_controls)

}  // namespace

TControl::~TControl() = default;

bool TControl::WantsKey(const QKeyEvent&) const { return false; }

bool TControl::KeyDown(const QKeyEvent& key) { return OnKeyDown && OnKeyDown(key); }

void TControl::DoEnter() {
  if (OnEnter) OnEnter();
}

void TControl::DoExit() {
  if (OnExit) OnExit();
}

TControl* FindControl(const QWidget* widget) {
  if (!widget) return nullptr;
  if (auto* own = dynamic_cast<TControl*>(const_cast<QWidget*>(widget))) return own;
  return attached_controls.isDestroyed() ? nullptr : attached_controls->value(widget);
}

TControl& ControlOf(QWidget& widget) {
  if (TControl* control = FindControl(&widget)) return *control;
  // A child of the widget, so that it goes with it, and leaves the table as it goes.
  auto* attached = new AttachedControl(&widget);
  attached_controls->insert(&widget, attached);
  QObject::connect(attached, &QObject::destroyed, [key = &widget] {
    if (!attached_controls.isDestroyed()) attached_controls->remove(key);
  });
  return *attached;
}

bool IsKey(const QKeyEvent& event, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  const int pressed = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
  return pressed == (key == Qt::Key_Enter ? Qt::Key_Return : key) &&
         (event.modifiers() & ~Qt::KeypadModifier) == modifiers;
}
