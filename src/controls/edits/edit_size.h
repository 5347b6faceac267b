#pragma once

class QWidget;

// Edits come in a few widths, so that a column of them looks tidy: the one for a text of this length.
int StandardChars(int length);

// The pixels that so many characters take in the widget's font.
int TextWidthFor(const QWidget& widget, int chars);

// The height that edits, combo boxes and pickers share.
int LineControlHeight(const QWidget& widget);

// Gives a control that cannot be typed into the colour of the window.
void ShowReadOnly(QWidget& widget, bool read_only);
