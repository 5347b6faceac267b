/*
 * Walks a widget tree and turns the values of its named controls into JSON, or puts such values
 * back. Saving and loading share one walk, so both meet the same kinds of control, and the object
 * name is the key that joins them. Loading also passes over controls that are not offered at that
 * moment.
 */
#include "reporting/prequery/control_state.h"

#include "controls/edits/screen.h"

namespace {

bool HoldsState(const QWidget& widget) {
  return dynamic_cast<const TInputControl*>(&widget) || dynamic_cast<const MessageTarget*>(&widget);
}

// The walk does not go below a widget that holds state, so the inner parts of a compound control
// are not visited on their own. Without an object name there is no key, and the control is passed
// over.
void ForEachControl(QWidget& widget, const QWidget* skipped, const std::function<void(QWidget&)>& visit) {
  if (&widget == skipped || widget.isWindow()) return;
  if (HoldsState(widget)) return widget.objectName().isEmpty() ? void() : visit(widget);
  for (QObject* child : widget.children())
    if (auto* inner = dynamic_cast<QWidget*>(child)) ForEachControl(*inner, skipped, visit);
}

QJsonValue StateOf(QWidget& control) {
  if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) {
    // A date is kept as a number, and text that is no date becomes 0.
    if (edit->IsDateEdit()) return TryStrToDate(edit->Text()).value_or(0);
    // An empty numeric edit is kept as text, so that it does not come back as the number 0.
    return edit->IsNumeric() && !edit->IsEmpty() ? QJsonValue(edit->AsFloat()) : edit->Text();
  }
  if (auto* box = dynamic_cast<TKavCheckBox*>(&control)) return box->Checked();
  if (auto* group = dynamic_cast<TRadioGroup*>(&control)) return group->ItemIndex();
  if (auto* combo = dynamic_cast<TKavComboBox*>(&control);
      combo && !combo->isEditable() && combo->Values().isEmpty())
    return combo->ItemIndex();
  if (auto* combo = dynamic_cast<TKavComboBox*>(&control)) return combo->Value();
  if (auto* input = dynamic_cast<TInputControl*>(&control)) return input->Text();

  // What gets this far is a MessageTarget, since HoldsState() admits nothing else. An answer that
  // is not a QString counts as an empty state.
  TMessage message{kFrameStateMessage, 0, kGiveFrameState};
  SendMessage(&control, message);
  const auto* text = std::any_cast<QString>(&message.Data);
  return text ? *text : QString();
}

void SetEditState(TCustomEdit& edit, const QJsonValue& value) {
  if (edit.IsDateEdit())
    edit.SetAsDate(value.toDouble());
  else if (value.isDouble())
    edit.SetAsFloat(value.toDouble());
  else
    edit.SetText(value.toString());
}

void SetComboState(TKavComboBox& combo, const QJsonValue& value) {
  // The JSON type tells how the combo was saved: a string is a value, a number an index. Index 5
  // in a combo of 4 items leaves the choice as it is.
  if (value.isString())
    combo.SetValue(value.toString());
  else if (value.toInt(-1) >= 0 && value.toInt() < combo.count())
    combo.SetItemIndex(value.toInt());
  // The screen enables its other controls from there.
  if (combo.OnChange) combo.OnChange();
}

void SetState(QWidget& control, const QJsonValue& value) {
  if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) {
    SetEditState(*edit, value);
  } else if (auto* box = dynamic_cast<TKavCheckBox*>(&control)) {
    box->SetChecked(value.toBool());
  } else if (auto* group = dynamic_cast<TRadioGroup*>(&control)) {
    const int index = value.toInt(-1);
    // The single button is asked too, since one choice may be disabled within an enabled group.
    if (index >= 0 && index < group->Items().size() && IsOffered(*group->ButtonAt(index)))
      group->SetItemIndex(index);
  } else if (auto* combo = dynamic_cast<TKavComboBox*>(&control)) {
    SetComboState(*combo, value);
  } else if (auto* input = dynamic_cast<TInputControl*>(&control)) {
    input->SetText(value.toString());
  } else {
    SendMessage(&control, kFrameStateMessage, 0, kLoadFrameState, value.toString());
  }
}

}  // namespace

bool IsOffered(const QWidget& control) {
  for (const QWidget* widget = &control; widget && !dynamic_cast<const TForm*>(widget);
       widget = widget->parentWidget()) {
    // A page behind the front one is hidden by its tab control, so a page is judged by its tab.
    const auto* page = dynamic_cast<const TTabSheet*>(widget);
    // Qt also reports a child as hidden before its parent is first shown; the attribute tells an
    // explicit hide from that.
    const bool hidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if ((page ? !page->TabVisible() : hidden) || widget->testAttribute(Qt::WA_ForceDisabled)) return false;
  }
  return true;
}

void SaveControlState(QWidget& widget, QJsonObject& state, const QWidget* skipped) {
  ForEachControl(widget, skipped, [&](QWidget& control) { state[control.objectName()] = StateOf(control); });
}

void LoadControlState(QWidget& widget, const QJsonObject& state, const QWidget* skipped) {
  ForEachControl(widget, skipped, [&](QWidget& control) {
    // This is asked during the walk, so a control that an earlier combo's OnChange has enabled
    // still gets its value.
    if (state.contains(control.objectName()) && IsOffered(control))
      SetState(control, state[control.objectName()]);
  });
}
