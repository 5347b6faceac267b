#include "database/driver/statement_text.h"

#include <algorithm>

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "platform/base/text.h"

namespace {

const QString kWorkPlaceMarker = "/* KAVREL_WORKPLACE_SYSTEM */";
const QString kLongLockTimeout = "SET LOCK_TIMEOUT 1000000;\r\n";

// The first small letter from a position on; a text in capitals is passed over many characters at a time.
qsizetype FirstSmallLetter(const char16_t* units, qsizetype from, qsizetype end) {
  const auto is_lower = [](char16_t unit) { return unsigned(unit - u'a') < 26U; };
  constexpr qsizetype kStride = 32;
  for (; from + kStride <= end; from += kStride) {
    bool any = false;
    for (qsizetype i = from; i < from + kStride; ++i) any |= is_lower(units[i]);
    if (any) break;
  }
  for (; from < end; ++from)
    if (is_lower(units[from])) return from;
  return -1;
}

// The first quote from a position on, or `end`. The literals of a statement are short, and a plain pass over
// them costs less than a search that first sets itself up.
qsizetype NextQuote(const char16_t* units, qsizetype from, qsizetype end) {
  return std::find(units + from, units + end, u'\'') - units;
}

// Whether a small letter stands outside the quoted literals, going from one small letter to the next: a
// long statement in capitals has them only in its literals.
bool HasSmallLetterOutsideQuotes(QStringView text) {
  const auto* const units = reinterpret_cast<const char16_t*>(text.utf16());
  for (qsizetype outside = 0;;) {
    const qsizetype letter = FirstSmallLetter(units, outside, text.size());
    if (letter < 0) return false;
    if (std::count(units + outside, units + letter, u'\'') % 2 == 0) return true;
    const qsizetype closing = NextQuote(units, letter, text.size());
    if (closing == text.size()) return false;
    outside = closing + 1;
  }
}

// Whether `text` holds `word` (of at least one character), looked for at each of its first character: a
// statement mostly has few of them, and a general search first sets itself up.
bool Holds(QStringView text, QStringView word) {
  const auto* const units = reinterpret_cast<const char16_t*>(text.utf16());
  const auto* const end = units + text.size();
  const char16_t first = word.front().unicode();
  for (const char16_t* at = std::find(units, end, first); at != end; at = std::find(at + 1, end, first))
    if (text.sliced(at - units).startsWith(word)) return true;
  return false;
}

}  // namespace

QString GetWorkPlaceMarker() {
  return Session().WorkPlaceVarMi ? "\r\n" + kWorkPlaceMarker + "\r\n" : QString();
}

QString WrapWorkPlaceSQL(bool is_workplace, TDataBaseType type, const QString& sql) {
  if (!is_workplace && !(sql.contains(u'*') && Holds(sql, kWorkPlaceMarker))) return sql;
  if (sql.contains(kLongLockTimeout)) return sql;
  if (type == dtMsSQL) return kLongLockTimeout + sql + "\r\nSET LOCK_TIMEOUT -1;\r\n";
  return kWorkPlaceMarker + "\r\n" + sql;
}

namespace {

// Blanks and control characters, such as a stray end-of-file mark; other white space is part of the text.
QString TrimmedStatement(const QString& sql) { return TrimLeft(TrimRight(sql)); }

}  // namespace

QString TranslateStatementChars(const QString& sql) { return TranslateTurkishChars(TrimmedStatement(sql)); }

QString PrepareSQLText(bool is_workplace, TDataBaseType type, const QString& sql) {
  const QString wrapped = WrapWorkPlaceSQL(is_workplace, type, sql);
  return type == dtMsSQL ? TranslateStatementChars(wrapped) : TrimmedStatement(wrapped);
}

QString UpperOutsideQuotes(const QString& sql) {
  // A dataset that writes many rows sends the same text each time.
  thread_local QString last_sql, last_upper;
  const bool remembered = sql.size() <= kLongestRememberedStatement;
  if (remembered && sql == last_sql) return last_upper;
  const QStringView text(sql);
  const auto is_lower = [](char16_t unit) { return unsigned(unit - u'a') < 26U; };
  // A long text in capitals is passed over once.
  if (!HasSmallLetterOutsideQuotes(text)) {
    if (remembered) last_sql = last_upper = sql;
    return sql;
  }
  if (Holds(sql, u"sp_helpfile")) return sql;
  // The text is taken in runs between quotes; most statements are written in capitals already.
  QString upper = sql;
  char16_t* units = nullptr;
  const char16_t* const read = text.utf16();
  for (qsizetype from = 0; from < text.size();) {
    const qsizetype quote = NextQuote(read, from, text.size());
    if (!units) {
      bool any = false;
      for (qsizetype i = from; i < quote; ++i) any |= is_lower(read[i]);
      if (any) units = reinterpret_cast<char16_t*>(upper.data());
    }
    if (units) {
      for (qsizetype i = from; i < quote; ++i)
        units[i] = char16_t(units[i] - (is_lower(units[i]) ? u'a' - u'A' : 0));
    }
    if (quote == text.size()) break;
    const qsizetype closing = NextQuote(read, quote + 1, text.size());
    if (closing == text.size()) break;
    from = closing + 1;
  }
  if (remembered) {
    last_sql = sql;
    last_upper = upper;
  }
  return upper;
}
