#pragma once

#include <QString>

class QWidget;

// The texts that follow from a control's Tag, beside its caption: its hint and the items of a list.

// The message after the caption's, without mnemonics; empty when there is none.
QString HintOfTag(int tag, int module);

// Has the control show that hint: Button("Yaz", 120).With(ShowHint)
void ShowHint(QWidget& control);

// Gives them to the controls inside the container. Item i is message Tag + i in a list box, Tag + i + 2 in a
// combo box and Tag + 2 * (i + 1) in a bound radio group; the stored values stay.
void ApplyTagTexts(QWidget& container, int module);
