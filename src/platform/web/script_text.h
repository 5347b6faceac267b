#pragma once

#include <QString>

// A text as a script string literal in single quotes, safe inside a script call and inside a <script>
// element: quotes, "\", line breaks and "</" are escaped, so the page receives exactly the text.
QString ScriptString(const QString& text);

// A number as a script literal: a point, up to 14 decimals, no trailing zeros ("10", "33.33333333333334").
QString ScriptNumber(double value);
