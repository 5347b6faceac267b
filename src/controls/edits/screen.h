#pragma once

#include "controls/edits/buttons.h"
#include "controls/edits/caption.h"
#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/date_picker.h"
#include "controls/edits/field_edit.h"
#include "controls/edits/label.h"
#include "controls/edits/list_box.h"
#include "controls/edits/memo.h"
#include "controls/edits/radio_group.h"
#include "controls/edits/typed_edit.h"
#include "platform/ui/focus.h"
#include "platform/ui/form.h"
#include "platform/ui/layout.h"

// All that a screen's BuildScreen needs; CONTRIBUTING.md shows it at work. The layouts are in
// platform/ui/layout.h, and what every node can be told (Name, As, Visible, Beside, OnExit...) in node.h.
//
// An input's first argument is its component name and, where a source is in force, its field.

template <typename Self, typename Widget>
class InputNode : public NodeOf<Self, Widget> {
 public:
  using NodeOf<Self, Widget>::NodeOf;

  // Also takes the control out of the tab order.
  Self& ReadOnly(bool read_only = true) {
    if (!read_only) return this->self();
    return this->Configure([](Widget& control) {
      control.SetReadOnly(true);
      if (control.focusPolicy() != Qt::NoFocus) control.setFocusPolicy(Qt::ClickFocus);
    });
  }

  Self& OnChange(TNotifyEvent handler) { return this->Handle(&TInputControl::OnChange, std::move(handler)); }
};

class EditNode : public InputNode<EditNode, TCustomEdit> {
 public:
  using InputNode::InputNode;

  // The first value of an unbound edit.
  EditNode& Value(const QString& text);
  EditNode& Value(double number);
  EditNode& DateValue(TDateTime date);

  // In characters. Seldom needed: the width follows from the field or from MaxLength.
  EditNode& Width(int chars);
  EditNode& MaxLength(int length);
  EditNode& Upper(bool upper = true);
  EditNode& Password();
  // See TCustomEdit::SetEditMask and TDBNEdit::SetEditMask.
  EditNode& Mask(const QString& mask);
  EditNode& Decimals(int decimals);
  // For an unbound Date: left empty, it becomes today.
  EditNode& NeverEmpty();
  // For a bound Edit; needs controls/edits/quick_view_settings.h.
  EditNode& QuickView(const TQuickView& settings);

  // For a Date: a button that drops down a calendar (controls/edits/date_calendar.h).
  EditNode& Calendar();
  // A small button inside the edit, for a screen that runs its own lookup or file dialog.
  EditNode& Button(const QString& name, TNotifyEvent on_click, TKavButtonType kind = kbtnRehber);

  // Calls AttachLookup(edit, args...), whose forms controls/lookups declares.
  template <typename... Args>
  EditNode& Lookup(Args... args) {
    return Configure([=](auto& edit) { AttachLookup(edit, args...); });
  }
};

// Bound, these make a TDBNEdit, except that Number makes a TDBNumber. Unbound, they make a TKavEdit, except
// that Date makes a TKavMaskEdit. A TCustomEdit* holds any of them.
EditNode Edit(const QString& name);
EditNode Number(const QString& name, TKDSType kind = kdstNone);
EditNode Integer(const QString& name);
EditNode Date(const QString& name);

// The name that belongs to a code: Edit("CARI_KODU").Beside(Description("CARI_ISIM", accounts_)). Without a
// source of its own it is unbound, and the screen sets its text.
EditNode Description(const QString& name);
EditNode Description(const QString& field, SourceRef source);

// An invisible tab stop, usually the last, whose OnEnter saves the row.
EditNode ShadowEdit(const QString& name);

class PickerNode : public InputNode<PickerNode, TDBDateTime> {
 public:
  using InputNode::InputNode;
  PickerNode& Value(TDateTime value);
};

PickerNode DatePicker(const QString& name);
PickerNode TimePicker(const QString& name);

class CheckNode : public InputNode<CheckNode, TKavCheckBox> {
 public:
  using InputNode::InputNode;

  CheckNode& Checked(bool checked = true);
  // What the field holds, in place of "E" and "H".
  CheckNode& Values(const QString& checked, const QString& unchecked);
  CheckNode& EmptyIsChecked();
  CheckNode& OnClick(TNotifyEvent handler) { return Handle(&TKavCheckBox::OnClick, std::move(handler)); }
};

CheckNode Check(const QString& name, const Caption& caption = "");

class ComboNode : public InputNode<ComboNode, TKavComboBox> {
 public:
  using InputNode::InputNode;

  ComboNode& Items(const QStringList& items, const QStringList& values = {});
  // The first item of an unbound combo box; -1 for none.
  ComboNode& Index(int index);
  ComboNode& Editable();
  ComboNode& Width(int chars);
  ComboNode& OnDropDown(TNotifyEvent handler) {
    return Handle(&TKavComboBox::OnDropDown, std::move(handler));
  }
};

// Combo("C_YEDEK3", {{718, ""}, {1868, "F"}, {1869, "L"}}), or captions alone: Combo("Sira", {506, 507}).
ComboNode Combo(const QString& name, const std::vector<Choice>& choices = {});
// A TDBDistCombo.
ComboNode DistinctCombo(const QString& name, const QString& table = {}, const QString& filter = {});

class RadioNode : public InputNode<RadioNode, TRadioGroup> {
 public:
  using InputNode::InputNode;

  RadioNode& Columns(int columns);
  // The first choice of an unbound group, which is otherwise 0, and what an empty field shows in a bound one.
  RadioNode& Index(int index);
  RadioNode& OnClick(TNotifyEvent handler) { return Handle(&TRadioGroup::OnClick, std::move(handler)); }
};

// It has no frame; for one, put it in a Group.
RadioNode Radio(const QString& name, const std::vector<Choice>& choices);

class MemoNode : public InputNode<MemoNode, TMemo> {
 public:
  using InputNode::InputNode;
  MemoNode& Lines(int lines);
};

MemoNode Memo(const QString& name);

class ListNode : public InputNode<ListNode, TListBox> {
 public:
  using InputNode::InputNode;
  ListNode& Items(const QStringList& items);
  // See TListBox::SetColumns.
  ListNode& Columns(int columns);
};

ListNode ListBox(const QString& name, const std::vector<Choice>& items = {});
// A TDBCheckListBox.
ListNode CheckList(const QString& name, const std::vector<Choice>& items = {});

class ButtonNode : public NodeOf<ButtonNode, TKavBitButton> {
 public:
  using NodeOf::NodeOf;

  ButtonNode& OnClick(TNotifyEvent handler) { return Handle(&TKavBitButton::OnClick, std::move(handler)); }
  ButtonNode& Result(TModalResult result);
  // Enter presses it from anywhere on the form, instead of moving to the next control.
  ButtonNode& Default();
};

ButtonNode Button(const QString& name, const Caption& caption, TKavButtonType kind = kbtnCustom);
// These end a dialog with mrOk, mrCancel and mrClose; an OnClick that throws keeps it open.
ButtonNode OkButton(const QString& name = "OkBtn");
ButtonNode CancelButton(const QString& name = "CancelBtn");
ButtonNode CloseButton(const QString& name = "CloseBtn");

class ToolButtonNode : public NodeOf<ToolButtonNode, TKavSpeedButton> {
 public:
  using NodeOf::NodeOf;

  ToolButtonNode& OnClick(TNotifyEvent handler) {
    return Handle(&TKavSpeedButton::OnClick, std::move(handler));
  }
  // A theme icon in place of the kind's.
  ToolButtonNode& Icon(const QString& icon);
  // Shows the caption as a hint only.
  ToolButtonNode& IconOnly();
  // Stays down until it is clicked again.
  ToolButtonNode& Toggle(bool down = false);
};

ToolButtonNode ToolButton(const QString& name, const Caption& caption, TKavButtonType kind = kbtnCustom);

class LabelNode : public NodeOf<LabelNode, TKavLabel> {
 public:
  using NodeOf::NodeOf;

  LabelNode& Bold();
  // For a sentence or more: takes the width that there is and breaks its lines.
  LabelNode& Wrap();

  // Calls AttachLink(label, args...), whose forms the form links declare.
  template <typename... Args>
  LabelNode& Link(Args... args) {
    return Configure([=](auto& label) { AttachLink(label, args...); });
  }
};

// In Fields it is named after its control: "DEPO_KODU_L".
LabelNode Label(const Caption& caption);

// The dash between the two ends of a range, which marks them as one.
LabelNode RangeDash();

// The two ends of a range in one cell: FromTo(Date("BasTarih"), Date("BitTarih")). Both are bound as the
// start is.
template <typename From>
From FromTo(From from, const Node& to) {
  From range = from.Beside(RangeDash()).Beside(to);
  range.BindBesideAlike();
  return range;
}

// The edits of each range that FromTo put inside the widget: its start and its end.
std::vector<std::pair<TCustomEdit*, TCustomEdit*>> RangesIn(const QWidget& inside);

// How a range may be given with its start after its end, which otherwise would leave nothing in it: months
// that run across the new year, or an end of 0 that stands for no end. Set on the start.
enum class ReversedRange { kRefused, kWraps, kOpenAtZero };
void AllowReversedRange(QWidget& start, ReversedRange how);
ReversedRange ReversedRangeOf(const QWidget& start);

WidgetNode<TGroupBox> Group(const Caption& caption, const Node& content);

PageNode Page(const Caption& caption, const Node& content);
// Built when it is first shown: LazyPage(123, [this] { return PricesPage(); }).
PageNode LazyPage(const Caption& caption, std::function<Node()> content);
