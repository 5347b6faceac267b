#pragma once

#include <QStringView>

// The place of the first `letter` in `text` at or after `from` (0 or more), or -1. It is Qt's search of one
// character, which runs many characters at a time, called directly: QStringView::indexOf reaches it only
// through the search for a text, which costs more than the search itself in a statement's short text.
inline qsizetype IndexOfChar(QStringView text, char16_t letter, qsizetype from = 0) {
  if (from >= text.size()) return -1;
  const char16_t* const found = QtPrivate::qustrchr(text.sliced(from), letter);
  const char16_t* const begin = text.utf16();
  return found == begin + text.size() ? -1 : found - begin;
}
