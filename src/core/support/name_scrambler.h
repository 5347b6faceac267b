#pragma once

#include <QString>

// The reversible scrambling of stored user names. It hides them from a casual reader only.
QString ScrambleText(const QString& text);
// A text that was stored unscrambled comes back as it is.
QString UnscrambleText(const QString& stored);
