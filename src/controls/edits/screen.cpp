/*
 * Describes the controls of a screen as nodes, before any widget exists. Each function that starts
 * a node gives it a factory, which makes the widget once a BuildContext with its parent and source
 * is known. The chained settings hand closures to Configure or With, to be run on the finished
 * control, so they capture their arguments by value. Input controls are also bound to a field by
 * their name. Ranges of two edits are marked with dynamic properties on the widgets, which
 * RangesIn and ReversedRangeOf read back.
 */
#include "controls/edits/screen.h"

#include "controls/edits/date_calendar.h"
#include "controls/edits/edit_mask.h"
#include "controls/edits/edit_size.h"
#include "controls/edits/quick_view_settings.h"
#include "controls/edits/tag_texts.h"
#include "platform/base/exception.h"
#include "platform/ui/components.h"
#include "platform/ui/icons.h"

namespace {

constexpr int kOkCaption = -44;
constexpr int kCancelCaption = -25;
constexpr int kCloseCaption = -9303;

constexpr int kIntegerLength = 10;

// A node whose control is named after its field and binds to the source in force.
template <typename Kind>
Kind Input(const QString& name, Node::Factory make) {
  Kind node(std::move(make));
  // The one name serves as the node's name and as the field to bind. The reference cast throws if
  // a factory makes something that is not a TInputControl.
  node.Name(name).AddBinding([name](QWidget& control, TDataSource& source) {
    dynamic_cast<TInputControl&>(control).Bind(&source, name);
  });
  return node;
}

template <typename Control>
QWidget* Make(const BuildContext& context) {
  return new Control(context.parent);
}

template <typename BoundEdit>
EditNode EditOfKind(const QString& name, TTypeOfField kind) {
  // Which class is made depends on the source in the context, known only at build time: with one
  // the bound edit, without one a TKavEdit that is told its type. Settings that need a certain
  // class must therefore check it with Require.
  return Input<EditNode>(name, [kind](const BuildContext& context) -> QWidget* {
    if (context.source) return new BoundEdit(context.parent);
    auto* edit = new TKavEdit(context.parent, kind);
    edit->SetComma(kind == taDouble);
    return edit;
  });
}

template <typename Wanted>
Wanted& Require(QWidget& control, const char* setting) {
  // A setting used on the wrong class of control throws, naming the setting and the control,
  // rather than being passed over in silence.
  auto* wanted = dynamic_cast<Wanted*>(&control);
  if (!wanted)
    throw Exception(QString("%1 does not apply to the %2 \"%3\"")
                        .arg(setting, ClassNameOf(control), control.objectName()));
  return *wanted;
}

QStringList TextsOf(const std::vector<Choice>& choices) {
  QStringList texts;
  for (const Choice& choice : choices) texts.append(choice.text);
  return texts;
}

// Only radio buttons have a use for mnemonics.
QStringList PlainTextsOf(const std::vector<Choice>& choices) {
  QStringList texts;
  for (const Choice& choice : choices) texts.append(StripMnemonic(choice.text));
  return texts;
}

QStringList ValuesOf(const std::vector<Choice>& choices) {
  // No values at all gives an empty list, which makes a radio group store captions or indexes. If
  // only some choices have a value, the others use their text, so both lists stay equally long:
  // "A" and "B" with value "2" give "A", "2".
  if (std::ranges::none_of(choices, &Choice::has_value)) return {};
  QStringList values;
  for (const Choice& choice : choices) values.append(choice.has_value ? choice.value : choice.text);
  return values;
}

auto TagWith(const Caption& caption) {
  return [number = caption.Number()](TControl& control) { control.Tag = number; };
}

constexpr char kRangeDash[] = "range_dash";
constexpr char kReversedRange[] = "reversed_range";

// The edit that is the widget or, in a row of it and its buttons, leads it.
TCustomEdit* EditOf(QWidget* widget) {
  // A layout item that is a spacer or a nested layout has no widget, so null is expected here.
  if (!widget) return nullptr;
  if (auto* edit = dynamic_cast<TCustomEdit*>(widget)) return edit;
  for (QWidget* child : widget->findChildren<QWidget*>())
    if (auto* edit = dynamic_cast<TCustomEdit*>(child)) return edit;
  return nullptr;
}

}  // namespace

LabelNode RangeDash() {
  // The property, not the text, makes this a range's dash; another label that shows the same
  // character is not taken for one.
  return Label("–").With([](TKavLabel& dash) { dash.setProperty(kRangeDash, true); });
}

std::vector<std::pair<TCustomEdit*, TCustomEdit*>> RangesIn(const QWidget& inside) {
  std::vector<std::pair<TCustomEdit*, TCustomEdit*>> ranges;
  for (QLabel* dash : inside.findChildren<QLabel*>()) {
    QLayout* row = dash->parentWidget() ? dash->parentWidget()->layout() : nullptr;
    if (!dash->property(kRangeDash).toBool() || !row) continue;
    const int at = row->indexOf(dash);
    // The start is sought in the first item of the row, not in the one just before the dash, while
    // the end is sought right after the dash. In a row of edit, description, dash, edit the pair
    // is items 0 and 3.
    TCustomEdit* from = row->count() > 0 ? EditOf(row->itemAt(0)->widget()) : nullptr;
    TCustomEdit* to = at + 1 < row->count() ? EditOf(row->itemAt(at + 1)->widget()) : nullptr;
    if (from && to) ranges.emplace_back(from, to);
  }
  return ranges;
}

void AllowReversedRange(QWidget& start, ReversedRange how) {
  start.setProperty(kReversedRange, static_cast<int>(how));
}

ReversedRange ReversedRangeOf(const QWidget& start) {
  // A property that was never set reads as 0, so a start without AllowReversedRange yields the
  // enumerator of value 0.
  return static_cast<ReversedRange>(start.property(kReversedRange).toInt());
}

EditNode& EditNode::Value(const QString& text) {
  return Configure([text](TCustomEdit& edit) { edit.SetText(text); });
}

EditNode& EditNode::Value(double number) {
  return Configure([number](TCustomEdit& edit) { edit.SetAsFloat(number); });
}

EditNode& EditNode::DateValue(TDateTime date) {
  return Configure([date](TCustomEdit& edit) { edit.SetAsDate(date); });
}

EditNode& EditNode::Width(int chars) {
  return Configure([chars](TCustomEdit& edit) { edit.SetWidthInChars(chars); });
}

EditNode& EditNode::MaxLength(int length) {
  return Configure([length](TCustomEdit& edit) { edit.SetMaxLength(length); });
}

EditNode& EditNode::Upper(bool upper) {
  return Configure([upper](TCustomEdit& edit) { edit.SetUpperCase(upper); });
}

EditNode& EditNode::Password() {
  return Configure([](TCustomEdit& edit) { edit.setEchoMode(QLineEdit::Password); });
}

EditNode& EditNode::Mask(const QString& mask) {
  return Configure([mask](TCustomEdit& edit) { edit.SetEditMask(mask); });
}

EditNode& EditNode::Decimals(int decimals) {
  return Configure([decimals](TCustomEdit& edit) { edit.SetDecimal(decimals); });
}

EditNode& EditNode::NeverEmpty() {
  // AllowNullDate belongs to TKavMaskEdit, so on an edit of another class this setting throws when
  // it is applied.
  return Configure(
      [](TCustomEdit& edit) { Require<TKavMaskEdit>(edit, "NeverEmpty").AllowNullDate = false; });
}

EditNode& EditNode::QuickView(const TQuickView& settings) {
  return Configure(
      [settings](TCustomEdit& edit) { Require<TDBNEdit>(edit, "QuickView").SetQuickView(settings); });
}

EditNode& EditNode::Calendar() {
  return Configure([](TCustomEdit& edit) { AttachCalendar(edit); });
}

EditNode& EditNode::Button(const QString& name, TNotifyEvent on_click, TKavButtonType kind) {
  // The button is made only when the edit exists, since it is built on that edit; the name,
  // handler and kind are copied into the closure until then.
  return Configure([=](TCustomEdit& edit) {
    auto* button = new TKavSpeedButton(&edit, kind);
    button->setObjectName(name);
    button->OnClick = on_click;
    edit.AddButton(button);
  });
}

EditNode Edit(const QString& name) { return EditOfKind<TDBNEdit>(name, taString); }

EditNode Number(const QString& name, TKDSType kind) {
  return EditOfKind<TDBNumber>(name, taDouble).With([kind](TCustomEdit& edit) { edit.SetKDSType(kind); });
}

EditNode Integer(const QString& name) {
  return EditOfKind<TDBNEdit>(name, taInteger).With([](TCustomEdit& edit) {
    edit.SetWidthInChars(StandardChars(kIntegerLength));
  });
}

EditNode Date(const QString& name) {
  const auto make = [](const BuildContext& context) {
    // Make returns a plain QWidget pointer for both classes, which gives the two branches the one
    // type they need. The mask is set below for either.
    return context.source ? Make<TDBNEdit>(context) : Make<TKavMaskEdit>(context);
  };
  return Input<EditNode>(name, make).Mask(DateEditMask());
}

EditNode Description(const QString& name) {
  // Stays an edit but looks like a label: no frame, a transparent ground, and no focus, so that
  // Tab passes it by. It widens with the row and keeps its height.
  return Edit(name).Unbound().ReadOnly().With([](TCustomEdit& edit) {
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    edit.setPalette(palette);
    edit.setFrame(false);
    edit.setFocusPolicy(Qt::NoFocus);
    edit.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  });
}

EditNode Description(const QString& field, SourceRef source) { return Description(field).Source(source); }

EditNode ShadowEdit(const QString& name) {
  // At a fixed size of 0 by 0 the edit shows nothing, yet code can still set and read its text.
  return Edit(name).Unbound().With([](TCustomEdit& edit) { edit.setFixedSize(0, 0); });
}

PickerNode& PickerNode::Value(TDateTime value) {
  return Configure([value](TDBDateTime& picker) { picker.SetDateTime(value); });
}

PickerNode DatePicker(const QString& name) { return Input<PickerNode>(name, Make<TDBDateTime>); }

PickerNode TimePicker(const QString& name) {
  return Input<PickerNode>(name, [](const BuildContext& context) {
    return new TDBDateTime(context.parent, TDBDateTime::dtkTime);
  });
}

CheckNode& CheckNode::Checked(bool checked) {
  return Configure([checked](TKavCheckBox& box) { box.SetChecked(checked); });
}

CheckNode& CheckNode::Values(const QString& checked, const QString& unchecked) {
  return Configure([=](TKavCheckBox& box) {
    box.ValueChecked = checked;
    box.ValueUnchecked = unchecked;
  });
}

CheckNode& CheckNode::EmptyIsChecked() {
  return Configure([](TKavCheckBox& box) { box.EmptyIsChecked = true; });
}

CheckNode Check(const QString& name, const Caption& caption) {
  // The caption's text is fetched now and copied, not looked up again when the box is built.
  const auto make = [text = caption.Text()](const BuildContext& context) {
    return new TKavCheckBox(text, context.parent);
  };
  return Input<CheckNode>(name, make).With(TagWith(caption));
}

ComboNode& ComboNode::Items(const QStringList& items, const QStringList& values) {
  return Configure([=](TKavComboBox& combo) { combo.SetItems(items, values); });
}

ComboNode& ComboNode::Index(int index) {
  return Configure([index](TKavComboBox& combo) { combo.SetItemIndex(index); });
}

ComboNode& ComboNode::Editable() {
  return Configure([](TKavComboBox& combo) { combo.SetEditable(); });
}

ComboNode& ComboNode::Width(int chars) {
  return Configure([chars](TKavComboBox& combo) { combo.SetWidthInChars(chars); });
}

ComboNode Combo(const QString& name, const std::vector<Choice>& choices) {
  // The texts lose their mnemonics, which a combo would show as plain ampersands; the values come
  // from the choices unchanged.
  return Input<ComboNode>(name, Make<TKavComboBox>).Items(PlainTextsOf(choices), ValuesOf(choices));
}

ComboNode DistinctCombo(const QString& name, const QString& table, const QString& filter) {
  return Input<ComboNode>(name, [=](const BuildContext& context) {
    auto* combo = new TDBDistCombo(context.parent);
    combo->TableName = table;
    combo->SetFilter(filter);
    return combo;
  });
}

RadioNode& RadioNode::Columns(int columns) {
  return Configure([columns](TRadioGroup& group) { group.SetColumns(columns); });
}

RadioNode& RadioNode::Index(int index) {
  // SetItemIndex makes the choice now, EmptyIndex repeats it whenever a bound field turns out
  // empty. With Index(1) both show the second item.
  return Configure([index](TRadioGroup& group) {
    group.EmptyIndex = index;
    group.SetItemIndex(index);
  });
}

RadioNode Radio(const QString& name, const std::vector<Choice>& choices) {
  return Input<RadioNode>(name, [choices](const BuildContext& context) {
    auto* group = new TRadioGroup(context.parent);
    group->SetItems(TextsOf(choices), ValuesOf(choices));
    // A new group starts on its first item. EmptyIndex stays -1, so once bound to an empty field
    // it shows no choice unless Index says otherwise or an item stands for the empty text.
    group->SetItemIndex(0);
    return group;
  });
}

MemoNode& MemoNode::Lines(int lines) {
  return Configure([lines](TMemo& memo) { memo.SetHeightInLines(lines); });
}

MemoNode Memo(const QString& name) { return Input<MemoNode>(name, Make<TMemo>); }

ListNode& ListNode::Items(const QStringList& items) {
  return Configure([items](TListBox& list) { list.SetItems(items); });
}

ListNode& ListNode::Columns(int columns) {
  return Configure([columns](TListBox& list) { list.SetColumns(columns); });
}

ListNode ListBox(const QString& name, const std::vector<Choice>& items) {
  return Input<ListNode>(name, Make<TListBox>).Items(PlainTextsOf(items));
}

ListNode CheckList(const QString& name, const std::vector<Choice>& items) {
  // A check list fits the same node as a plain list because it derives from TListBox; SetItems
  // reaches its own AddItem, which gives each item a check box.
  return Input<ListNode>(name, Make<TDBCheckListBox>).Items(PlainTextsOf(items));
}

ButtonNode& ButtonNode::Result(TModalResult result) {
  return Configure([result](TKavBitButton& button) { button.SetModalResult(result); });
}

ButtonNode& ButtonNode::Default() {
  return Configure([](TKavBitButton& button) { button.setDefault(true); });
}

ButtonNode Button(const QString& name, const Caption& caption, TKavButtonType kind) {
  // The kind and the text are copied into the factory, because the caption may be gone by the time
  // the button is made.
  ButtonNode node([kind, text = caption.Text()](const BuildContext& context) {
    auto* button = new TKavBitButton(text, context.parent);
    button->SetKavButtonType(kind);
    return button;
  });
  return node.Name(name).With(TagWith(caption));
}

ButtonNode OkButton(const QString& name) { return Button(name, kOkCaption, kbtnOk).Result(mrOk); }

ButtonNode CancelButton(const QString& name) {
  return Button(name, kCancelCaption, kbtnCancel).Result(mrCancel);
}

ButtonNode CloseButton(const QString& name) { return Button(name, kCloseCaption, kbtnClose).Result(mrClose); }

ToolButtonNode& ToolButtonNode::Icon(const QString& icon) {
  return Configure([icon](TKavSpeedButton& button) { button.setIcon(ThemeIcon(icon)); });
}

ToolButtonNode& ToolButtonNode::IconOnly() {
  return Configure([](TKavSpeedButton& button) {
    button.setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The caption is no longer seen, so it moves to the tool tip. The factory has set the text by
    // then, and the tip is taken from it without its mnemonic.
    button.setToolTip(StripMnemonic(button.text()));
  });
}

ToolButtonNode& ToolButtonNode::Toggle(bool down) {
  return Configure([down](TKavSpeedButton& button) {
    // Must come first: Qt ignores setChecked on a button that is not checkable, and the button
    // would start up even with down set.
    button.setCheckable(true);
    button.setChecked(down);
  });
}

ToolButtonNode ToolButton(const QString& name, const Caption& caption, TKavButtonType kind) {
  ToolButtonNode node([kind, text = caption.Text()](const BuildContext& context) {
    auto* button = new TKavSpeedButton(context.parent, kind);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
  });
  return node.Name(name).With(TagWith(caption));
}

LabelNode& LabelNode::Bold() {
  return Configure([](TKavLabel& label) {
    // A fresh font has only its weight set here, so the label still inherits family and size from
    // its surroundings.
    QFont font;
    font.setBold(true);
    label.setFont(font);
  });
}

LabelNode& LabelNode::Wrap() {
  return Configure([](TKavLabel& label) {
    label.setWordWrap(true);
    // The label's own policy is changed rather than replaced, because word wrap has set its
    // height-for-width flag, without which wrapped lines could be cut off.
    QSizePolicy policy = label.sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    label.setSizePolicy(policy);
  });
}

LabelNode Label(const Caption& caption) {
  // A label here has no use for a mnemonic, so the ampersand is taken out before the text is
  // shown.
  LabelNode node([text = StripMnemonic(caption.Text())](const BuildContext& context) {
    return new TKavLabel(text, context.parent);
  });
  return node.With(TagWith(caption));
}

WidgetNode<TGroupBox> Group(const Caption& caption, const Node& content) {
  // The text goes to the box and the caption's number to its Tag, as for the buttons and labels
  // above.
  return GroupWithText(caption.Text(), content).With(TagWith(caption));
}

PageNode Page(const Caption& caption, const Node& content) {
  return PageNode(caption.Text(), content).With(TagWith(caption));
}

PageNode LazyPage(const Caption& caption, std::function<Node()> content) {
  // The content is made only when this closure is called, and another caption module may be in
  // force by then. The present one is therefore captured and put in force again while content()
  // runs, so that its captions are found in the module where the page was described.
  const auto in_same_module = [content = std::move(content), module = CaptionModuleScope::Current()] {
    const CaptionModuleScope texts(module);
    // The inner closure runs on the built page, after the scope above has ended, so the module is
    // handed to ApplyTagTexts directly.
    return Node(Column{content()}.With([module](QWidget& page) { ApplyTagTexts(page, module); }));
  };
  return PageNode(caption.Text(), in_same_module).With(TagWith(caption));
}
