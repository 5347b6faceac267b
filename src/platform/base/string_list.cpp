/*
 * Splits and joins delimited texts with quoted items, and looks up and edits "Name=Value" lines.
 * Splitting and joining share Separates, so that an item is quoted when it holds something the
 * splitter would stop at. The name functions all find their line through IndexOfName, which takes
 * the first match.
 */
#include "platform/base/string_list.h"

#include <algorithm>

#include "platform/base/text.h"

namespace {

constexpr QChar kQuote = u'"';

bool Separates(QChar c, QChar delimiter, Blanks blanks) {
  return c == delimiter || (blanks == Blanks::kSeparate && c <= u' ');
}

// Reads from the opening quote at `at` and leaves `at` behind the closing one.
QString ReadQuoted(const QString& text, qsizetype& at) {
  QString item;
  for (++at; at < text.size(); ++at) {
    // A quote followed by another stands for one quote and reading goes on; any other quote ends
    // the item with `at` already behind it. Without a closing quote the item runs to the end of
    // the text.
    if (text[at] == kQuote && (++at == text.size() || text[at] != kQuote)) break;
    item += text[at];
  }
  return item;
}

}  // namespace

QStringList SplitDelimited(const QString& text, QChar delimiter, Blanks blanks) {
  QStringList items;
  qsizetype at = 0;
  // Stops at the delimiter even if that is itself a blank, such as a tab; otherwise empty items
  // between tabs would be lost.
  const auto skip_blanks = [&] {
    while (at < text.size() && text[at] != delimiter && Separates(text[at], delimiter, blanks)) ++at;
  };
  for (skip_blanks(); at < text.size();) {
    if (text[at] == kQuote) {
      items += ReadQuoted(text, at);
    } else {
      const qsizetype start = at;
      while (at < text.size() && !Separates(text[at], delimiter, blanks)) ++at;
      items += text.mid(start, at - start);
    }
    skip_blanks();
    if (at < text.size() && text[at] == delimiter) {
      ++at;
      skip_blanks();
      // The loop ends here, so the empty item behind a final delimiter is added now: "a," gives
      // "a" and "".
      if (at == text.size()) items += QString();
    }
  }
  return items;
}

QString JoinDelimited(const QStringList& items, QChar delimiter, Blanks blanks) {
  const auto is_special = [&](QChar c) { return c == kQuote || Separates(c, delimiter, blanks); };
  QStringList written;
  for (QString item : items) {
    // A single empty item would be written as an empty text, which splits into no items at all.
    const bool would_vanish = item.isEmpty() && items.size() == 1;
    if (would_vanish || std::ranges::any_of(item, is_special))
      item = kQuote + item.replace(kQuote, "\"\"") + kQuote;
    written += item;
  }
  return written.join(delimiter);
}

QString JoinLines(const QStringList& lines) {
  return lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n";
}

int IndexOfText(const QStringList& items, const QString& text) {
  for (int i = 0; i < items.size(); ++i)
    if (SameText(items[i], text)) return i;
  return -1;
}

QString NameOfLine(const QString& line) { return line.contains(u'=') ? line.section(u'=', 0, 0) : QString(); }

// Only the first "=" parts name and value: "a=b=c" has the value "b=c".
QString ValueOfLine(const QString& line) { return line.section(u'=', 1); }

int IndexOfName(const QStringList& lines, const QString& name) {
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].contains(u'=') && SameText(NameOfLine(lines[i]), name)) return i;
  return -1;
}

QString ValueOfName(const QStringList& lines, const QString& name) {
  // For a missing name the index is -1, for which value() returns an empty text.
  return ValueOfLine(lines.value(IndexOfName(lines, name)));
}

void SetValueOfName(QStringList& lines, const QString& name, const QString& value) {
  const int index = IndexOfName(lines, name);
  if (value.isEmpty()) {
    if (index >= 0) lines.removeAt(index);
  } else if (index >= 0) {
    lines[index] = name + u'=' + value;
  } else {
    lines += name + u'=' + value;
  }
}
