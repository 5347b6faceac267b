/*
 * Gives Qt an accessibility interface for the program's own controls, so that automation tools can
 * read and set them. The installed factory passes objects to CreateAccesibleObject, which wraps
 * only widgets that are also a TControl. The wrapper settles its role when it is made, and at each
 * later question looks at the widget's actual type to find the name, value or description. Texts
 * are read and written inside Guarded.
 */
#include "controls/edits/accessible_control.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/control_values.h"
#include "controls/edits/list_box.h"
#include "core/baselib/switches.h"
#include "platform/base/text.h"
#include "platform/ui/guard.h"

namespace {

// The first match wins, so the order counts. A TKavCheckBox is also a QAbstractButton and a
// TInputControl, and a TKavComboBox is a TInputControl too, so both are asked for before the
// general tests. EditableText is left for an input control that nothing above has matched, and
// SetValue writes free text for that role alone.
QAccessible::Role RoleOf(const QWidget& control) {
  if (dynamic_cast<const TKavCheckBox*>(&control)) return QAccessible::CheckBox;
  if (dynamic_cast<const TKavComboBox*>(&control)) return QAccessible::ComboBox;
  if (dynamic_cast<const TListBox*>(&control)) return QAccessible::List;
  if (dynamic_cast<const QAbstractButton*>(&control)) return QAccessible::Button;
  if (dynamic_cast<const QGroupBox*>(&control)) return QAccessible::Grouping;
  if (dynamic_cast<const QTabWidget*>(&control)) return QAccessible::PageTabList;
  if (dynamic_cast<const QLabel*>(&control)) return QAccessible::StaticText;
  return dynamic_cast<const TInputControl*>(&control) ? QAccessible::EditableText : QAccessible::Client;
}

class TUIAccessibleControl : public QAccessibleWidget {
 public:
  explicit TUIAccessibleControl(QWidget& control) : QAccessibleWidget(&control, RoleOf(control)) {}

  // A kind other than these three gives an empty text.
  QString text(QAccessible::Text kind) const override {
    QString answer;
    Guarded([&] {
      if (kind == QAccessible::Name) answer = Name();
      if (kind == QAccessible::Value) answer = Value();
      if (kind == QAccessible::Description) answer = Description();
    });
    return answer;
  }

  void setText(QAccessible::Text kind, const QString& value) override {
    if (kind == QAccessible::Value) Guarded([&] { SetValue(value); });
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = !widget()->isEnabled();
    return state;
  }

 private:
  TKavCheckBox* CheckBox() const { return dynamic_cast<TKavCheckBox*>(widget()); }

  // The control's text: a button's or a check box's caption, an input's value.
  QString Description() const {
    if (const auto* button = dynamic_cast<const QAbstractButton*>(widget())) return button->text();
    return GetControlText(widget());
  }

  // A check box with a caption goes by that caption. Otherwise an object name edtCode with Tag 3
  // gives edtCode_3, which tells repeated controls apart, and with Tag 0 it stays edtCode.
  QString Name() const {
    if (CheckBox() && !CheckBox()->text().isEmpty()) return CheckBox()->text();
    const TControl* control = FindControl(widget());
    const int tag = control ? control->Tag : 0;
    return widget()->objectName() + (tag > 0 ? '_' + QString::number(tag) : QString());
  }

  QString Value() const {
    // These words do not depend on ValueChecked and ValueUnchecked, and SetValue takes them back.
    if (CheckBox()) return CheckBox()->Checked() ? "True" : "False";
    return GetControlText(widget());
  }

  void SetValue(const QString& value) {
    // A number other than zero checks the box too: "1" does, while "0", "False" and other texts
    // that are no number convert to 0 and clear it.
    if (CheckBox()) return CheckBox()->SetChecked(SameText(value, "True") || value.toDouble() != 0);
    if (auto* combo = dynamic_cast<TKavComboBox*>(widget())) {
      // Only an item of the list can be chosen; a text that is not found leaves a fixed list as it
      // is.
      if (!combo->isEditable() && combo->findText(value) >= 0) combo->SetItemIndex(combo->findText(value));
    } else if (role() == QAccessible::EditableText) {
      SetControlText(*widget(), value);
    }
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) { return CreateAccesibleObject(object); }

}  // namespace

QAccessibleInterface* CreateAccesibleObject(QObject* object) {
  // Asked for every object that gains the focus, also the browser engine's own, which are no widgets and
  // whose classes carry no type information: unless the switch is on, the object is not looked at.
  if (!HasParamSwitch("UIAUTOMATION") || !object || !object->isWidgetType()) return nullptr;
  auto* control = static_cast<QWidget*>(object);
  if (!dynamic_cast<TControl*>(control)) return nullptr;
  return new TUIAccessibleControl(*control);
}

// Can be repeated because Qt keeps a factory function once, and this hands over the same pointer
// each time.
void InstallAccessibleControls() { QAccessible::installFactory(Factory); }
