#include "platform/ui/components.h"

#include <cxxabi.h>

#include <QEvent>
#include <QLabel>
#include <QPointer>

#include "platform/base/text.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus_controller.h"

namespace {

// Passes a control's visibility and enabled state on to its label and to what stands beside it.
class Companions : public QObject {
 public:
  static Companions* Find(const QWidget& control) {
    for (QObject* child : control.children())
      if (auto* companions = dynamic_cast<Companions*>(child)) return companions;
    return nullptr;
  }

  static Companions& Of(QWidget& control) {
    Companions* existing = Find(control);
    return existing ? *existing : *new Companions(control);
  }

  void Add(QWidget& companion) {
    widgets_.append(&companion);
    if (IsHidden()) companion.hide();
    if (IsDisabled()) companion.setEnabled(false);
  }

  QPointer<QLabel> label;

 private:
  explicit Companions(QWidget& control) : QObject(&control), control_(control) {
    control.installEventFilter(this);
  }

  bool IsHidden() const {
    return control_.isHidden() && control_.testAttribute(Qt::WA_WState_ExplicitShowHide);
  }
  bool IsDisabled() const { return control_.testAttribute(Qt::WA_ForceDisabled); }

  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::HideToParent) hidden_ = true;
    if (type == QEvent::HideToParent || (type == QEvent::ShowToParent && hidden_)) {
      hidden_ = type == QEvent::HideToParent;
      for (QWidget* widget : widgets_)
        if (widget) widget->setVisible(!hidden_);
    } else if (type == QEvent::EnabledChange) {
      // Not the control's own flag: it can change without an event while a container is disabled.
      for (QWidget* widget : widgets_)
        if (widget && !widget->isAncestorOf(&control_)) widget->setEnabled(control_.isEnabled());
    }
    return false;
  }

  QWidget& control_;
  QList<QPointer<QWidget>> widgets_;
  bool hidden_ = IsHidden();
};

QObject* FindBuilt(const QObject& root, const QString& name) {
  QObject* in_other_case = nullptr;
  for (QObject* child : root.findChildren<QObject*>()) {
    const QString child_name = child->objectName();
    if (child_name == name) return child;
    if (!in_other_case && SameText(child_name, name)) in_other_case = child;
  }
  return in_other_case;
}

bool BuildAnotherPage(const QObject& root) {
  for (TTabSheet* page : ComponentsOf<TTabSheet>(root)) {
    if (page->IsBuilt()) continue;
    page->EnsureBuilt();
    return true;
  }
  return false;
}

}  // namespace

QObject* FindComponent(const QObject& root, const QString& name) {
  if (name.isEmpty()) return nullptr;
  QObject* found = FindBuilt(root, name);
  while (!found && BuildAnotherPage(root)) found = FindBuilt(root, name);
  return found;
}

QString ClassNameOf(const QObject& object) { return ClassNameOf(typeid(object)); }

QString ClassNameOf(const std::type_info& type) {
  const char* mangled = type.name();
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                    std::free);
  return QString::fromLatin1(name ? name.get() : mangled).section("::", -1);
}

QString LabelNameFor(const QString& control_name) {
  const bool numbered = control_name.contains("__") && control_name.back().isDigit();
  return (numbered ? control_name.chopped(3) : control_name) + "_L";
}

void PairLabel(QWidget& control, QLabel& label) {
  if (label.objectName().isEmpty() && !control.objectName().isEmpty())
    label.setObjectName(LabelNameFor(control.objectName()));
  label.setBuddy(&control);
  Companions& companions = Companions::Of(control);
  companions.label = &label;
  companions.Add(label);
}

QLabel* LabelOf(const QWidget& control) {
  const QWidget& root = FocusRootOf(control);
  for (const QWidget* widget = &control; widget != &root; widget = widget->parentWidget())
    if (const Companions* companions = Companions::Find(*widget); companions && companions->label)
      return companions->label;
  if (control.objectName().isEmpty()) return nullptr;
  return dynamic_cast<QLabel*>(FindBuilt(root, LabelNameFor(control.objectName())));
}

void AddCompanion(QWidget& control, QWidget& companion) { Companions::Of(control).Add(companion); }

namespace {
constexpr const char* kShownField = "kavrelShownField";
}  // namespace

void SetShownField(QWidget& control, const QString& field_name) {
  control.setProperty(kShownField, field_name);
}

QString CaptionOfField(const QWidget& window, const QString& field_name) {
  if (field_name.isEmpty()) return {};
  QString hidden;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (control->property(kShownField).toString().compare(field_name, Qt::CaseInsensitive) != 0) continue;
    const QLabel* label = LabelOf(*control);
    QString caption = label ? StripMnemonic(label->text()).trimmed() : QString();
    if (caption.endsWith(':')) caption = caption.chopped(1).trimmed();
    if (caption.isEmpty()) continue;
    if (control->isVisibleTo(&window)) return caption;
    if (hidden.isEmpty()) hidden = caption;
  }
  return hidden;
}

QString StripMnemonic(QString caption) {
  for (qsizetype at = caption.indexOf('&'); at >= 0; at = caption.indexOf('&', at + 1)) caption.remove(at, 1);
  return caption;
}
