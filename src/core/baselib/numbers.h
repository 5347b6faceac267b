#pragma once

#include <QString>
#include <QVariant>

// Numbers to and from text in the user's regional settings.

// Rounds half away from zero on the decimal digits, so that 2.675 gives 2.68. At most 8 decimals count.
double RoundDecimal(int decimals, double value);

// Both skip thousands separators. The first gives 0 for what is no number, the second throws.
double StrToFloatSafe(const QString& text);
int StrToIntSafe(const QString& text);
bool IsIntegerText(const QString& text);

// With thousands separators. Negative decimals mean 8; -1 or the flag drops trailing zeros.
QString FloatToStrDec(int decimals, bool trim, double value);
// With thousands separators. show_zero matters without decimals, fixed keeps trailing zeros.
QString FormatAmount(int decimals, bool show_zero, bool fixed, double value);

// 0 for NULL and for what is no number; VarToIntDef gives -1 for a number that is too large.
int VarToIntDef(const QVariant& value);
double VarToFloatDef(const QVariant& value);
