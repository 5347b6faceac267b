#include "database/dataset/sql_text.h"

#include <QRegularExpression>
#include <array>

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "platform/base/text.h"

namespace {

constexpr QStringView kNoLock = u" WITH (NOLOCK)";

// By TQueryType, in the order in which the clauses follow one another.
constexpr std::array<std::array<QStringView, 6>, 4> kKeywords = {{
    {u"SELECT ", u" FROM ", u" WHERE ", u" GROUP ", u" HAVING ", u" ORDER "},
    {u"INSERT ", u" INTO ", u" VALUES "},
    {u"UPDATE ", u" SET ", u" WHERE "},
    {u"DELETE ", u" FROM ", u" WHERE "},
}};

// The text as it is searched for keywords: in upper case, with blanks for control characters and with the
// insides of literals hidden. Positions stay the same.
QString KeywordView(const QString& text) {
  // A statement is mostly searched for several keywords in turn.
  thread_local QString last_text, last_view;
  if (text.size() == last_text.size() && text == last_text) return last_view;
  QString sql = text;
  bool quoted = false;
  auto* const units = reinterpret_cast<char16_t*>(sql.data());
  for (char16_t *unit = units, *end = units + sql.size(); unit != end; ++unit) {
    if (*unit == u'\'')
      quoted = !quoted;
    else if (quoted)
      *unit = u'_';
    else if (*unit < u' ')
      *unit = u' ';
    else if (*unit >= u'a' && *unit <= u'z')
      *unit -= u'a' - u'A';
  }
  last_text = text;
  last_view = sql;
  return sql;
}

bool IsFollowedByAlias(QStringView rest) {
  static const QRegularExpression alias(
      R"(^\s+(?!(JOIN|INNER|LEFT|RIGHT|FULL|CROSS|OUTER|WITH|ON|UNION)\b)\w)");
  return alias.match(rest.toString()).hasMatch();
}

}  // namespace

TQueryResult QueryParse(const QString& query, TQueryType type, int keyword) {
  const auto& keywords = kKeywords[type];
  if (keyword < 1 || std::cmp_greater(keyword, keywords.size()) || keywords[keyword - 1].isEmpty()) return {};
  const QString text = KeywordView(query);
  qsizetype start = text.indexOf(keywords[keyword - 1]);
  if (start < 0) return {};
  start += keywords[keyword - 1].size();
  while (start < text.size() && text[start] == u' ') ++start;

  qsizetype end = -1;
  for (size_t next = keyword; end < 0 && next < keywords.size() && !keywords[next].isEmpty(); ++next)
    end = text.indexOf(keywords[next]);
  if (end < 0) end = text.size();

  // A hint inside a condition belongs to a subquery, which must stay whole.
  const qsizetype hint = keyword == kWhereClause ? -1 : text.indexOf(kNoLock, start);
  if (hint >= 0) end = std::min(end, hint);
  return {static_cast<int>(start) + 1, query.mid(start, std::max<qsizetype>(end - start, 0)).trimmed()};
}

QString NoLockHint() { return IsMsSQL() ? " WITH (NOLOCK) " : " "; }

QString SQLWithNoLock(const QString& sql) {
  if (!IsMsSQL()) return sql;
  const QString text = KeywordView(sql);
  const TQueryResult from = QueryParse(sql, qtSelect, kFromClause);
  if (from.Query.isEmpty() || !text.contains(u"SELECT")) return sql;
  const qsizetype end = from.Index - 1 + from.Query.size();
  // A hint can follow only a table, and only once.
  const bool ends_in_table = !from.Query.endsWith(u')') && !KeywordView(from.Query).contains(u" ON ");
  if (!ends_in_table || text.mid(end).trimmed().startsWith(kNoLock.trimmed())) return sql;
  return QString(sql).insert(end, NoLockHint());
}

QString SubstituteParams(const QString& sql, std::span<const SqlParam> params) {
  const QStringView text(sql);
  // Most texts that come here have their values in them already: a search for the two markers, which runs
  // many characters at a time, passes them on untouched.
  const qsizetype dollar = text.indexOf(u'$'), hash = text.indexOf(u'#');
  const qsizetype last_possible = text.size() - 2;  // a marker needs its digit after it
  if ((dollar < 0 || dollar > last_possible) && (hash < 0 || hash > last_possible)) return sql;
  QString result;
  qsizetype inserted = 0;
  for (const SqlParam& param : params) inserted += param.Text().size() + 2;
  result.reserve(text.size() + inserted);
  const char16_t* const units = text.utf16();
  qsizetype copied = 0;
  bool quoted = false;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    const char16_t marker = units[i];
    if (marker == u'\'') quoted = !quoted;
    if (quoted || (marker != u'$' && marker != u'#') || units[i + 1] < u'0' || units[i + 1] > u'9') continue;

    const size_t slot = units[i + 1] - u'0';
    const SqlParam param = slot < params.size() ? params[slot] : SqlParam();
    result += text.sliced(copied, i - copied);
    // Two minus signs would start a comment.
    if (marker == u'#' && result.endsWith(u'-') && param.Text().startsWith(u'-')) result += u' ';
    result += marker == u'$' ? param.Quoted() : param.Text();
    copied = ++i + 1;
  }
  return copied == 0 ? sql : result.append(text.sliced(copied));
}

bool IsStatementSQL(const QString& sql) {
  const QString text = KeywordView(sql);
  const auto has = [&](QStringView word) { return text.contains(word); };
  if (!has(u"SELECT") || (has(u"INSERT") && has(u"INTO"))) return true;
  return has(u"CREATE") && (has(u"TRIGGER") || has(u"VIEW") || has(u"PROCEDURE"));
}

QString MapCurrencyTableName(const QString& table) {
  return Session().YTLSirket() && SameText(table.trimmed(), "DOVIZ") ? "YTLDOVIZ" : table;
}

QString MapCurrencyTable(const QString& sql, TDataBaseType type) {
  if (!Session().YTLSirket() || (type != dtMsSQL && type != dtOracle)) return sql;
  const TQueryResult from = QueryParse(sql, qtSelect, kFromClause);
  const QString tables = KeywordView(from.Query);
  if (!tables.contains(u"DOVIZ") || tables.contains(u"YTLDOVIZ")) return sql;

  static const QRegularExpression table_name(R"((?<![^\s,.])DOVIZ(?![^\s,]))");
  const QRegularExpressionMatch match = table_name.match(tables);
  if (!match.hasMatch()) return sql;
  QString mapped = "YTLDOVIZ";
  if (!IsFollowedByAlias(QStringView(tables).sliced(match.capturedEnd())))
    mapped += type == dtMsSQL ? " AS DOVIZ" : " DOVIZ";
  return QString(sql).replace(from.Index - 1 + match.capturedStart(), match.capturedLength(), mapped);
}

QString WrapInBlock(const QStringList& statements, TDataBaseType type) {
  QString block = "BEGIN \r\n";
  for (const QString& statement : statements) {
    const QStringView text = QStringView(statement).trimmed();
    if (!text.isEmpty()) block.append(text).append(QStringView(text.endsWith(u';') ? u"\r\n" : u";\r\n"));
  }
  return block.append(QStringView(type == dtOracle ? u" END;" : u" END"));
}
