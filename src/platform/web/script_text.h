#pragma once

#include <QString>

// A text as a script string literal in single quotes, safe inside a script call and inside a <script>
// element: quotes, "\", line breaks and "</" are escaped, so the page receives exactly the text.
QString ScriptString(const QString& text);
