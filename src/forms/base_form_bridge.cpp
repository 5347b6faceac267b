// The base form as sibling libraries and scripts see it.

#include "controls/edits/control_values.h"
#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "forms/form_internals.h"
#include "forms/form_services.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"
#include "platform/ui/popup_menu.h"

namespace {

enum DataKey { kCaptionKey = 12, kCustomMenuKey = 13, kAlwaysFalseKey = 15 };
constexpr int kUserActions = -16;

// The context menu that the screen gave itself, if any.
TPopupMenu* OwnPopupMenu(const TBasisKavForm& form) {
  // Searches direct children only. BuildCustomMenu must drop its earlier menu before asking,
  // because that one may also be attached to the form and would pass for the screen's own.
  for (QObject* child : form.children())
    if (auto* menu = dynamic_cast<TPopupMenu*>(child); menu && menu->AttachedTo() == &form) return menu;
  return nullptr;
}

}  // namespace

QObject* TBasisKavForm::GetFormObject() { return this; }

QVariant TBasisKavForm::GetData(int key) {
  if (key == kCaptionKey) return Caption();
  // Throws if the form's data never received this value, and so do BuildCustomMenu and
  // RemoveCustomMenu, which ask for it first.
  if (key == kCustomMenuKey) return FormData.GetData(form_value::kSupportCustomMenu);
  if (key == kAlwaysFalseKey) return false;
  return {};
}

void TBasisKavForm::SetData(int, const QVariant&) {}

QString TBasisKavForm::GetSenderName(QObject& sender) {
  return dynamic_cast<TForm*>(&sender) ? ClassNameOf(sender) : sender.objectName();
}

QString TBasisKavForm::GetComponentTitle(QObject& component) {
  // A component that lacks a property gives an empty text here, so the search moves on. A button
  // of class TFoo with the text "&Save" ends as "Save(TFoo)".
  for (const char* property : {"title", "windowTitle", "text", "currentText"}) {
    QString title = component.property(property).toString();
    if (!title.trimmed().isEmpty()) return title.remove('&') + "(" + ClassNameOf(component) + ")";
  }
  return {};
}

QObject* TBasisKavForm::FindComponentByName(const QString& name) {
  return SameText(name, ClassNameOf(*this)) ? this : FindComponent(name);
}

QObject* TBasisKavForm::GetComponentByNameEx(const QString& path) {
  if (QObject* whole = FindComponentByName(path)) return whole;
  const QStringList parts = path.split('.');
  QObject* found = nullptr;
  // Tries the next part inside the widget just found. If "Panel.Edit" has no Edit within Panel,
  // the loop goes on and looks for Edit in the whole form, so the result may lie outside Panel.
  for (int i = 0; i < parts.size(); ++i) {
    found = FindComponentByName(parts[i]);
    if (!found || !found->isWidgetType() || i + 1 == parts.size()) continue;
    if (QObject* inner = ::FindComponent(*found, parts[i + 1])) return inner;
  }
  return found;
}

QList<QObject*> TBasisKavForm::GetComponents() const {
  QList<QObject*> components = findChildren<QObject*>();
  // A stable sort keeps components of one class in the order in which findChildren gave them.
  std::ranges::stable_sort(components, TurkishLess(),
                           [](const QObject* component) { return ClassNameOf(*component); });
  return components;
}

QVariant TBasisKavForm::GetComponentDispatch(const QString& name) {
  QObject* component = SameText(name, GetSenderName(*this)) ? this : FindComponent(name);
  return component ? GetObjectDispatch(*component) : QVariant();
}

QVariant TBasisKavForm::GetObjectDispatch(QObject& object) {
  if (!UpperFormServices().CreateScriptWrapper) NotAvailable("CreateScriptWrapper");
  return UpperFormServices().CreateScriptWrapper(object);
}

bool TBasisKavForm::AllowsBridgeCall(const QVariant&) { return true; }

bool TBasisKavForm::ComponentIsOfClassName(QObject& component, const QString& class_name) {
  return ClassNameInChain(component, class_name);
}

void TBasisKavForm::BuildCustomMenu(bool detached, const QString& lines) {
  if (!GetData(kCustomMenuKey).toBool()) return;
  // The old menu goes before the lines are looked at, so a call that yields no items still leaves
  // the form without a custom menu.
  RemoveCustomMenu();
  const QStringList items = SplitLines(lines.trimmed());
  if (items.isEmpty()) return;

  TPopupMenu* own = OwnPopupMenu(*this);
  auto* holder = new TPopupMenu(this, "pmCustomPerForm");
  internals_->custom_menu = holder;
  TPopupMenu* actions = holder->AddSubMenu("mnKullaniciIslemleri", GetMessageText(kUserActions));
  // Only the first equals sign divides: "acOpen=A=B" gives the name "acOpen" and the caption
  // "A=B".
  for (const QString& item : items) actions->Add(item.section('=', 0, 0), item.section('=', 1), {});

  // A detached menu is still kept in custom_menu, so RemoveCustomMenu frees it too.
  if (detached) return;
  if (own)
    own->addMenu(actions);
  else
    holder->AttachTo(*this);
}

void TBasisKavForm::RemoveCustomMenu() {
  if (GetData(kCustomMenuKey).toBool()) delete internals_->custom_menu.data();
}

bool TBasisKavForm::SetKavrelVCLEnabled(const QObject& control, bool active) const {
  // A screen sets its controls' states at every row; most forms keep no designed state to look up.
  if (internals_->designed_enabled.isEmpty()) return active;
  if (!FormData.GetData(form_value::kKFDUygulanacak).toBool()) return active;
  // The stored state wins in both directions: a control stored as enabled stays enabled even when
  // the screen passes false. One without an entry gets what the screen passed.
  return internals_->designed_enabled.value(AsciiUpper(control.objectName()), active);
}
