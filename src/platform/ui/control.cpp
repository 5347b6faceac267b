#include "platform/ui/control.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

constexpr char kAttachedControl[] = "attachedControl";

class AttachedControl : public QObject, public TControl {
 public:
  using QObject::QObject;
};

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
  return dynamic_cast<TControl*>(widget->property(kAttachedControl).value<QObject*>());
}

TControl& ControlOf(QWidget& widget) {
  if (TControl* control = FindControl(&widget)) return *control;
  auto* attached = new AttachedControl(&widget);
  widget.setProperty(kAttachedControl, QVariant::fromValue<QObject*>(attached));
  QObject::connect(attached, &QObject::destroyed, &widget,
                   [&widget] { widget.setProperty(kAttachedControl, {}); });
  return *attached;
}

bool IsKey(const QKeyEvent& event, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  const int pressed = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
  return pressed == (key == Qt::Key_Enter ? Qt::Key_Return : key) &&
         (event.modifiers() & ~Qt::KeypadModifier) == modifiers;
}
