#include "database/dataset/select_text.h"

#include <QRegularExpression>

#include "core/baselib/warning.h"
#include "platform/base/text.h"

namespace {

constexpr int kOnlyReadingAllowed = -90130;

// The text in upper case and of the same length, with literals and quoted names turned into "?" and comments
// into "~". A quote that is never closed stays.
QString Masked(const QString& sql) {
  static const QRegularExpression kHidden(
      R"('(?:[^']|'')*+'|"[^"]*"|\[(?:[^\]]|\]\])*+\]|(--[^\r\n]*|/\*[\s\S]*?\*/))");
  QString masked = AsciiUpper(sql);
  for (const QRegularExpressionMatch& match : kHidden.globalMatch(sql))
    masked.replace(match.capturedStart(), match.capturedLength(),
                   QString(match.capturedLength(), match.capturedLength(1) > 0 ? '~' : '?'));
  return masked;
}

// The same with all that lies in parentheses turned into "?" too; nothing when they do not pair up.
std::optional<QString> Outermost(QString masked) {
  int depth = 0;
  for (QChar& letter : masked) {
    if (letter == '(') ++depth;
    const bool inside = depth > 0;
    if (letter == ')' && --depth < 0) return {};
    if (inside) letter = '?';
  }
  return depth == 0 ? std::optional(masked) : std::nullopt;
}

// The outermost text before the statement's own FROM; empty when there is none.
QString SelectList(const QString& sql) {
  static const QRegularExpression kFrom(R"(\bFROM\b)");
  const QString outermost = Outermost(Masked(sql)).value_or(QString());
  return outermost.left(std::max<qsizetype>(outermost.indexOf(kFrom), 0));
}

}  // namespace

void RequireReadOnlySelect(const QString& sql) {
  // A word may follow a number without a blank. Q'...' is Oracle's way of choosing other quotes.
  static const QRegularExpression kForbidden(
      R"([;'"\[~]|/\*|\bN?Q\?|(?<![A-Z_])(?:INSERT|UPDATE|DELETE|MERGE|INTO|EXEC|EXECUTE|CALL|DROP|ALTER|CREATE|)"
      R"(TRUNCATE|GRANT|REVOKE|DENY|BACKUP|RESTORE|SHUTDOWN|KILL|DBCC|WAITFOR|DECLARE|BEGIN|COMMIT|ROLLBACK|SET|USE|)"
      R"(OPENROWSET|OPENQUERY|OPENDATASOURCE|NEXTVAL|NEXT\s+VALUE|DBMS_\w+|UTL_\w+)\b)");
  const QString masked = Masked(sql);
  if (!Outermost(masked) || masked.contains(kForbidden)) RaiseWarning(kOnlyReadingAllowed);
}

QString AddSelectItems(const QString& sql, const QStringList& items) {
  const qsizetype end = SelectList(sql).size();
  if (end == 0) throw Exception("The statement has no FROM clause");
  return sql.left(end) + ", " + items.join(", ") + "\r\n" + sql.mid(end);
}

QString ReplaceSelectWildcard(const QString& sql, const QStringList& fields) {
  static const QRegularExpression kWildcard(R"((?:\bSELECT|\bDISTINCT|\bTOP\s*[\d?]+|,)\s*(\*)\s*(?:,|$))");
  const QRegularExpressionMatch match = kWildcard.match(SelectList(sql));
  if (!match.hasMatch() || fields.isEmpty()) return sql;
  return QString(sql).replace(match.capturedStart(1), 1, ' ' + fields.join(',') + ' ');
}

QString WithoutRowCountAndLockHints(const QString& sql) {
  static const QRegularExpression kHint(R"(\bWITH ?\(NOLOCK\))");
  QStringList lines = SplitLines(sql.trimmed());
  const bool wrapped = lines.size() > 2 && AsciiUpper(lines.first()).contains("SET ROWCOUNT");
  QString text = wrapped ? lines.mid(1, lines.size() - 2).join("\r\n") : sql;
  QRegularExpressionMatch hint;
  while (Masked(text).contains(kHint, &hint)) text.remove(hint.capturedStart(), hint.capturedLength());
  return text;
}
