#pragma once

#include <QStringList>

#include "stock/labels/label_design_form.h"

// The lists of a label design, in the order of the positions that the design stores.
QStringList PrinterNames();
// One character for each printer: "0" to "9", then "A" for 10 to "F" for 15.
QString PrinterCode(int position);
// The position of such a character; -1 for none.
int PrinterPosition(const QString& code);
QStringList PortNames();
QStringList SymbologyNames();
QStringList AngleNames();
QStringList RoundingNames();
// What a field of a design of the kind can print: "position-text".
QStringList ContentNames(TCariStok kind);
// "K" for a text, "S" for a number, for each content of a stock label.
QStringList StockContentTypes();
// The program field (0) and the text field (1).
QString FieldKindCaption(TCariStok kind, int field_kind);
