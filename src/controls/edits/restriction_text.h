#pragma once

#include <QString>

// A restriction's value is an SQL expression, not a literal, when it stands between these marks: a carriage
// return and "(" before it, ")" and a carriage return after it.

bool HasLineParenMarks(const QString& text);
QString RemoveLineParenMarks(const QString& text);
// An expression in plain parentheses; any other text as it is.
QString WrapLineParenText(const QString& text);
// An expression as it is; any other text as a quoted literal.
QString ConvertRestrictionText(const QString& text);
// 9 for an expression, else 0.
int LineParenKind(const QString& text);
