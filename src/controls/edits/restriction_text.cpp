/*
 * Tells SQL expressions from literals by the marks around them and turns either into text for a
 * query. The other functions all rely on HasLineParenMarks, which wants both marks.
 */
#include "controls/edits/restriction_text.h"

#include "core/baselib/sql_dialect.h"

namespace {

constexpr QStringView kOpeningMark = u"\r(";
constexpr QStringView kClosingMark = u")\r";
constexpr int kExpressionKind = 9;

}  // namespace

bool HasLineParenMarks(const QString& text) {
  return text.contains(kOpeningMark) && text.contains(kClosingMark);
}

// Takes out the first of each mark, parentheses included: "\r(A+B)\r" becomes "A+B", which
// WrapLineParenText then puts in plain parentheses.
QString RemoveLineParenMarks(const QString& text) {
  QString plain = text;
  for (const QStringView mark : {kOpeningMark, kClosingMark})
    if (const qsizetype at = plain.indexOf(mark); at >= 0) plain.remove(at, mark.size());
  return plain;
}

QString WrapLineParenText(const QString& text) {
  return HasLineParenMarks(text) ? '(' + RemoveLineParenMarks(text) + ')' : text;
}

QString ConvertRestrictionText(const QString& text) {
  return HasLineParenMarks(text) ? text : SQLQuotedStr(text);
}

int LineParenKind(const QString& text) { return HasLineParenMarks(text) ? kExpressionKind : 0; }
