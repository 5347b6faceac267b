/*
 * Turns a control's Tag into message numbers and puts the texts on the screen. ApplyTagTexts walks
 * all the widgets in a container, names the items of lists and then sets the tooltip of those that
 * ShowHint marked, so a mark made after the walk has no effect until the next one.
 */
#include "controls/edits/tag_texts.h"

#include "controls/edits/buttons.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/list_box.h"
#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/baselib/optional_messages.h"
#include "platform/ui/components.h"

namespace {

constexpr char kShowHint[] = "ShowHint";

QStringList Messages(qsizetype count, int first, int step, int module) {
  QStringList texts;
  for (int index = 0; index < count; ++index) texts.append(GetModulMessageText(first + index * step, module));
  return texts;
}

void NameItems(QWidget& control, int tag, int module) {
  if (auto* list = dynamic_cast<TListBox*>(&control)) {
    const QStringList texts = Messages(list->count(), tag, 1, module);
    // Renaming an item makes the list signal a change, which handlers would take for the user's.
    const QSignalBlocker no_change(list);
    for (int index = 0; index < texts.size(); ++index)
      list->item(index)->setText(StripMnemonic(texts[index]));
  } else if (auto* combo = dynamic_cast<TKavComboBox*>(&control)) {
    const QStringList texts = Messages(combo->count(), tag + 2, 1, module);
    for (int index = 0; index < texts.size(); ++index) combo->setItemText(index, StripMnemonic(texts[index]));
  } else if (auto* radio = dynamic_cast<TRadioGroup*>(&control); radio && radio->IsBound()) {
    radio->SetItems(Messages(radio->Items().size(), tag + 2, 2, module), QStringList(radio->Values()));
  }
}

}  // namespace

QString HintOfTag(int tag, int module) {
  // The hint lies one step further from zero than the caption: tag 120 takes message 121, and tag
  // -120 takes -121.
  return StripMnemonic(GetOptionalMessageText(tag < 0 ? tag - 1 : tag + 1, module));
}

void ShowHint(QWidget& control) { control.setProperty(kShowHint, true); }

void ApplyTagTexts(QWidget& container, int module) {
  for (QWidget* widget : container.findChildren<QWidget*>()) {
    const TControl* control = FindControl(widget);
    // A Tag of 0 stands for no texts, so such a control gets no tooltip here even when it is
    // marked.
    if (!control || control->Tag == 0) continue;
    NameItems(*widget, control->Tag, module);
    if (!widget->property(kShowHint).toBool()) continue;
    // A speed button's caption is its hint.
    const auto* button = dynamic_cast<TKavSpeedButton*>(widget);
    widget->setToolTip(button ? StripMnemonic(button->text()) : HintOfTag(control->Tag, module));
  }
}
