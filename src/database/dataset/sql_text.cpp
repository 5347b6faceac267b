#include "database/dataset/sql_text.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "platform/base/char_search.h"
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
// insides of literals hidden. Positions stay the same. It is made as far as a search needs it, as the
// keywords mostly come early and a block of many rows' statements runs to megabytes.
class KeywordView {
 public:
  // A statement is mostly searched for several keywords in turn: the view of the last text is kept.
  static KeywordView& Of(const QString& text) {
    thread_local KeywordView last;
    if (text.size() != last.text_.size() || text != last.text_) last = KeywordView(text);
    return last;
  }

  qsizetype size() const { return text_.size(); }
  QChar at(qsizetype position) {
    Extend(position + 1);
    return view_[position];
  }
  qsizetype indexOf(QStringView word, qsizetype from = 0) {
    if (from + word.size() > text_.size()) return -1;
    Extend(std::max(from + word.size(), kFirstPart));
    for (qsizetype searched = from;;) {
      const qsizetype found = QStringView(view_).sliced(searched).indexOf(word);
      if (found >= 0) return searched + found;
      if (view_.size() == text_.size()) return -1;
      // A word may run across the end of what was made.
      searched = std::max(from, view_.size() - word.size() + 1);
      Extend(2 * view_.size());
    }
  }
  bool contains(QStringView word) { return indexOf(word) >= 0; }
  QStringView from(qsizetype position) {
    Extend(text_.size());
    return QStringView(view_).sliced(position);
  }

 private:
  static constexpr qsizetype kFirstPart = 4096;

  KeywordView() = default;
  explicit KeywordView(const QString& text) : text_(text) {
    view_.reserve(std::min(text.size(), kFirstPart));
  }

  void Extend(qsizetype wanted) {
    const qsizetype end = std::min(wanted, text_.size());
    if (end <= view_.size()) return;
    const qsizetype start = view_.size();
    view_.append(QStringView(text_).sliced(start, end - start));
    auto* const units = reinterpret_cast<char16_t*>(view_.data());
    for (char16_t *unit = units + start, *stop = units + end; unit != stop; ++unit) {
      if (*unit == u'\'')
        quoted_ = !quoted_;
      else if (quoted_)
        *unit = u'_';
      else if (*unit < u' ')
        *unit = u' ';
      else if (*unit >= u'a' && *unit <= u'z')
        *unit -= u'a' - u'A';
    }
  }

  QString text_;
  QString view_;         // of the beginning of the text
  bool quoted_ = false;  // at the end of the view
};

// Whether the text holds "DOVIZ" in any case of its letters as a name of its own (after a blank, a comma or a
// dot, or at the start, and before a blank, a comma or the end), literals too: only such a text can name the
// currency table, and most that hold the letters name a column (DOVIZ_TIPI, DOVIZLI). Its middle letter is
// searched for many characters at a time, where the clauses' search upper-cases a copy of the text.
bool MayNameCurrencyTable(QStringView text) {
  static constexpr char16_t kName[] = u"DOVIZ";
  constexpr qsizetype kMiddle = 2;
  constexpr qsizetype kLength = std::ssize(kName) - 1;
  const auto blank = [](char16_t unit) { return unit < u' ' || QChar::isSpace(unit); };
  for (const char16_t middle : {u'V', u'v'}) {
    for (qsizetype at = IndexOfChar(text, middle, kMiddle); at >= 0 && at + kMiddle < text.size();
         at = IndexOfChar(text, middle, at + 1)) {
      const qsizetype start = at - kMiddle;
      const char16_t* const word = text.utf16() + start;
      bool same = true;
      for (qsizetype letter = 0; same && letter < kLength; ++letter)
        same = (word[letter] & ~0x20) == kName[letter];
      if (!same) continue;
      const char16_t before = start == 0 ? u' ' : word[-1];
      const char16_t after = start + kLength == text.size() ? u' ' : word[kLength];
      if ((blank(before) || before == u',' || before == u'.') && (blank(after) || after == u',')) return true;
    }
  }
  return false;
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
  KeywordView& text = KeywordView::Of(query);
  qsizetype start = text.indexOf(keywords[keyword - 1]);
  if (start < 0) return {};
  start += keywords[keyword - 1].size();
  while (start < text.size() && text.at(start) == u' ') ++start;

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

namespace {

QString WithNoLockHint(const QString& sql) {
  const TQueryResult from = QueryParse(sql, qtSelect, kFromClause);
  if (from.Query.isEmpty() || !KeywordView::Of(sql).contains(u"SELECT")) return sql;
  const qsizetype end = from.Index - 1 + from.Query.size();
  // A hint can follow only a table, and only once.
  const bool ends_in_table = !from.Query.endsWith(u')') && !KeywordView::Of(from.Query).contains(u" ON ");
  if (!ends_in_table || KeywordView::Of(sql).from(end).trimmed().startsWith(kNoLock.trimmed())) return sql;
  return QString(sql).insert(end, NoLockHint());
}

}  // namespace

QString SQLWithNoLock(const QString& sql) {
  if (!IsMsSQL()) return sql;
  // The rules ask for the hint in the same few texts again and again, mostly before their values go in:
  // what each becomes is found once.
  constexpr qsizetype kMostKept = 512;
  thread_local QHash<QString, QString> known;
  if (sql.size() > kLongestKeptText) return WithNoLockHint(sql);
  if (const auto found = known.constFind(sql); found != known.cend()) return *found;
  if (known.size() >= kMostKept) known.clear();
  return *known.insert(sql, WithNoLockHint(sql));
}

QString SubstituteParams(const QString& sql, std::span<const SqlParam> params) {
  const QStringView text(sql);
  // Most texts that come here have their values in them already: a search for the two markers, which runs
  // many characters at a time, passes them on untouched.
  const qsizetype dollar = IndexOfChar(text, u'$'), hash = IndexOfChar(text, u'#');
  const qsizetype last_possible = text.size() - 2;  // a marker needs its digit after it
  if ((dollar < 0 || dollar > last_possible) && (hash < 0 || hash > last_possible)) return sql;
  QString result;
  qsizetype inserted = 0;
  for (const SqlParam& param : params) inserted += param.Text().size() + 2;
  result.reserve(text.size() + inserted);
  const char16_t* const units = text.utf16();
  static const SqlParam kNoValue;
  // From one marker to the next, each found by a search that runs many characters at a time; whether a
  // marker stands in a literal is told by the count of the quotes before it.
  qsizetype next_dollar = dollar, next_hash = hash, copied = 0, counted = 0;
  bool quoted = false;
  while (true) {
    const qsizetype at = next_dollar < 0 ? next_hash
                         : next_hash < 0 ? next_dollar
                                         : std::min(next_dollar, next_hash);
    if (at < 0 || at > last_possible) break;
    const char16_t marker = units[at];
    (marker == u'$' ? next_dollar : next_hash) = IndexOfChar(text, marker, at + 1);
    if (std::count(units + counted, units + at, u'\'') % 2 != 0) quoted = !quoted;
    counted = at;
    const char16_t digit = units[at + 1];
    if (quoted || digit < u'0' || digit > u'9') continue;

    const size_t slot = digit - u'0';
    const SqlParam& param = slot < params.size() ? params[slot] : kNoValue;
    result += text.sliced(copied, at - copied);
    // Two minus signs would start a comment.
    if (marker == u'#' && result.endsWith(u'-') && param.Text().startsWith(u'-')) result += u' ';
    if (marker == u'$')
      param.AppendQuoted(result);
    else
      result += param.Text();
    copied = counted = at + 2;
  }
  return copied == 0 ? sql : result.append(text.sliced(copied));
}

bool IsStatementSQL(const QString& sql) {
  // The texts that datasets open are mostly the few of the rules, opened again and again.
  constexpr qsizetype kMostKept = 512;
  thread_local QHash<QString, bool> known;
  if (sql.size() <= kLongestKeptText)
    if (const auto found = known.constFind(sql); found != known.cend()) return *found;
  KeywordView& text = KeywordView::Of(sql);
  const auto has = [&](QStringView word) { return text.contains(word); };
  const bool statement = !has(u"SELECT") || (has(u"INSERT") && has(u"INTO")) ||
                         (has(u"CREATE") && (has(u"TRIGGER") || has(u"VIEW") || has(u"PROCEDURE")));
  if (sql.size() > kLongestKeptText) return statement;
  if (known.size() >= kMostKept) known.clear();
  known.insert(sql, statement);
  return statement;
}

QString MapCurrencyTableName(const QString& table) {
  return Session().YTLSirket() && SameText(table.trimmed(), "DOVIZ") ? "YTLDOVIZ" : table;
}

namespace {

QString MapCurrencyTableOf(const QString& sql, TDataBaseType type) {
  if (!MayNameCurrencyTable(sql)) return sql;
  const TQueryResult from = QueryParse(sql, qtSelect, kFromClause);
  const QString tables = KeywordView::Of(from.Query).from(0).toString();
  if (!tables.contains(u"DOVIZ") || tables.contains(u"YTLDOVIZ")) return sql;

  static const QRegularExpression table_name(R"((?<![^\s,.])DOVIZ(?![^\s,]))");
  const QRegularExpressionMatch match = table_name.match(tables);
  if (!match.hasMatch()) return sql;
  QString mapped = "YTLDOVIZ";
  if (!IsFollowedByAlias(QStringView(tables).sliced(match.capturedEnd())))
    mapped += type == dtMsSQL ? " AS DOVIZ" : " DOVIZ";
  return QString(sql).replace(from.Index - 1 + match.capturedStart(), match.capturedLength(), mapped);
}

}  // namespace

QString MapCurrencyTable(const QString& sql, TDataBaseType type) {
  if (!Session().YTLSirket() || (type != dtMsSQL && type != dtOracle)) return sql;
  // A rule's read comes again and again as the very text that is kept for it, whose characters cannot change
  // while it is kept: its answer is known again without reading it.
  thread_local struct {
    TDataBaseType type{};
    QString sql;
    QString mapped;
  } last;
  const auto same_text = [&] {
    return last.sql.isSharedWith(sql) && last.sql.constData() == sql.constData() &&
           last.sql.size() == sql.size();
  };
  if (last.type == type && same_text()) return last.mapped;
  QString mapped = MapCurrencyTableOf(sql, type);
  // Only a text that is kept elsewhere too; a fresh one would be held here after its caller let it go.
  if (!sql.isDetached() && sql.size() <= kLongestKeptText) last = {type, sql, mapped};
  return mapped;
}

QString WrapInBlock(const QStringList& statements, TDataBaseType type) {
  // Made in one piece: the statements of a row run to kilobytes.
  qsizetype size = 16;
  for (const QString& statement : statements) size += statement.size() + 3;
  QString block;
  block.reserve(size);
  block.append(u"BEGIN \r\n");
  for (const QString& statement : statements) {
    const QStringView text = QStringView(statement).trimmed();
    if (!text.isEmpty()) block.append(text).append(QStringView(text.endsWith(u';') ? u"\r\n" : u";\r\n"));
  }
  return block.append(QStringView(type == dtOracle ? u" END;" : u" END"));
}
