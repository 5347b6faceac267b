/*
 * Writes a report selection into a query as joins, a WHERE clause and an ORDER BY clause, and
 * converts values between what users type and SQL literals. The calls must come in that order,
 * because each adds to the SQL so far, and the last two inspect that SQL for a WHERE or an
 * ordering of its own. Values enter the SQL as plain text, so each condition first passes its
 * value through LiteralsOf(), which accepts nothing but literals, a range or a list of them.
 */
#include "reporting/data/report_clauses.h"

#include <QRegularExpression>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "database/dataset/xquery.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"

namespace {

using enum RestrictionKind;

constexpr int kBadRestriction = -90301;
constexpr int kTagKeyColumns = 6;
constexpr char kRangeSeparator[] = " And ";

// A quoted text or a number.
const QString kLiteral = R"((?:'(?:[^']++|'')*+'|[-+]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][-+]?[0-9]+)?))";

QRegularExpression Whole(const QString& pattern) {
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// The text with the contents of its literals blanked, so that no value passes for a keyword.
QString WithoutLiterals(QString sql) {
  bool quoted = false;
  for (QChar& letter : sql) {
    // A doubled quote inside a literal toggles twice and so leaves the state as it was.
    if (letter == '\'') quoted = !quoted;
    if (quoted || letter.isSpace()) letter = ' ';
  }
  return AsciiUpper(sql);
}

// Matches whole words only, so NAME is not found in FIRSTNAME or NAME_2. Case counts, so both
// texts must already be in upper case.
bool HasWord(const QString& text, const QString& word) {
  return text.contains(QRegularExpression("\\b" + QRegularExpression::escape(word) + "\\b"));
}

// The enumerator's number picks the operator, so the list must keep the order of RestrictionKind.
// Tags do not get here, as Condition() handles them earlier.
QString OperatorText(RestrictionKind kind) {
  static const QStringList operators = {"=", "<", "<=", ">", ">=", "BETWEEN", "LIKE", "=", "<>", "IN"};
  return ' ' + operators.value(static_cast<int>(kind)) + ' ';
}

QString BracketText(Bracket bracket) {
  static const QStringList texts = {" ) ", " Not ( ", " Or ( ", " And ( ", " ( "};
  return texts.value(static_cast<int>(bracket) - static_cast<int>(Bracket::kClose));
}

// A NULL counts as the empty value, which lies below every other.
bool LetsNullPass(RestrictionKind kind, const QStringList& literals, TFieldType type) {
  if (kind == kGreater || kind == kGreaterOrEqual || kind == kInList) return false;
  if (kind == kLess || kind == kLessOrEqual || kind == kEmpty || kind == kNotEqual) return true;
  return literals.contains(SQLEmptyValue(type));
}

// Beside a joined table, the view's own columns need its name.
QString ColumnOf(const ReportSelection& selection, int index) {
  const ReportField& field = selection.Field(index);
  // An empty column or view name counts as qualified too, since a prefix would leave a name with a
  // bare dot at one end.
  const bool qualified =
      field.column.isEmpty() || field.column.contains('.') || selection.view_name.isEmpty();
  return qualified || !FieldTableMatchKisitVar(selection) ? field.column
                                                          : selection.view_name + '.' + field.column;
}

// Empty for a view whose rows cannot be tagged.
QString TagKey(const QString& view) {
  const TXQuery mapping(IsOracle()
                            ? "SELECT * FROM HASHTAGTABLEVIEW_MAPPING TTV WHERE TTV.VIEWNAME=$0 AND ROWNUM=1"
                            : "SELECT TOP 1 * FROM HASHTAGTABLEVIEW_MAPPING TTV WHERE TTV.VIEWNAME=$0",
                        view);
  QStringList columns;
  for (int number = 1; mapping.Found() && number <= kTagKeyColumns; ++number) {
    const QString column = mapping["COLUMN" + QString::number(number)].AsString().trimmed();
    // The first blank column ends the key, so the mapping must fill its columns without gaps.
    if (column.isEmpty()) break;
    columns.append(view + '.' + column);
  }
  // For view V with columns A and B this gives V.A+'#$$#'+V.B, or the same with || on Oracle.
  // Without a mapping row the result is empty.
  return columns.join(IsOracle() ? "||'#$$#'||" : "+'#$$#'+");
}

QString TagCondition(const QString& view, const RestrictionEntry& entry) {
  const QString key = TagKey(view);
  // A condition that is always true keeps the And or OR around it valid. It is returned before the
  // negation is looked at.
  if (key.isEmpty()) return "1=1";
  // Each tagged record has a row of its own, whose text is that key.
  const QString condition = key +
                            " IN (SELECT HT.TAGGEDDATA FROM HASHTAG HT INNER JOIN HASHTAGTRATABLEVIEW TV ON "
                            "TV.TAGTRAID=HT.TAGTRAID "
                            "WHERE HT.TAGTYPE='D' AND HT.TAG = " +
                            entry.value + " AND TV.VIEWNAME=" + SQLQuotedStr(view) + ')';
  return entry.negated ? " Not (" + condition + ')' : condition;
}

QString Condition(const ReportSelection& selection, const RestrictionEntry& entry) {
  const auto literals = LiteralsOf(entry.value, entry.kind);
  // Comes before the tag branch so that a tag's value is checked as well. The code below
  // dereferences the literals and so relies on this call not coming back.
  if (!literals) RaiseWarning(kBadRestriction);
  if (entry.kind == kTag) return TagCondition(selection.view_name, entry);

  // A negated equality turns into <> so that NULL rows can be let in: not equal to 5 gives (A <> 5
  // OR A IS NULL), whereas Not (A = 5) would drop them.
  const bool unequal = entry.negated && entry.kind == kEqual;
  const RestrictionKind kind = unequal ? kNotEqual : entry.kind;
  const QString column = ColumnOf(selection, entry.field);
  // A list is rebuilt from its literals, because its stored form has carriage returns around it. A
  // range already contains the And that BETWEEN needs.
  QString text =
      column + ' ' + OperatorText(kind) + (kind == kInList ? '(' + literals->join(',') + ')' : entry.value);
  if (LetsNullPass(kind, *literals, selection.Field(entry.field).type)) text += " OR " + column + " IS NULL ";
  return entry.negated && !unequal ? "( Not (" + text + "))" : '(' + text + ')';
}

QStringList ConditionLines(const ReportSelection& selection, const std::vector<RestrictionEntry>& entries) {
  QStringList lines;
  bool at_start = true;
  for (const RestrictionEntry& entry : entries) {
    // Brackets bring their own And or Or, and the first condition after an opening one takes no
    // joiner: A, And (, B, ), C becomes A And ( B ) And C.
    if (!entry.IsBracket() && !at_start) lines.append(entry.joined_by_and ? " And " : " OR ");
    lines.append(entry.IsBracket() ? BracketText(entry.bracket) : Condition(selection, entry));
    at_start = entry.Opens();
  }
  return lines;
}

// Key fields and keys pair up by position: fields A and B of table T with keys X and Y give T.A=X
// AND T.B=Y.
QString JoinCondition(const MappingTable& table, const QStringList& keys) {
  QStringList equalities;
  for (qsizetype i = 0; i < keys.size(); ++i)
    equalities.append(table.table + '.' + table.key_fields.value(i) + '=' + keys[i]);
  return equalities.join(" AND ");
}

bool IsDay(TFieldType type) { return IsDateType(type) && type != ftTime; }

}  // namespace

// Decides both whether a join is added and whether ColumnOf() puts the view's name before a
// column, so the two stay in step.
bool FieldTableMatchKisitVar(const ReportSelection& selection) {
  const auto is_mapped = [&](const auto& entry) {
    return selection.Field(entry.field).source == fstFieldTableMatch;
  };
  return std::ranges::any_of(selection.restrictions, is_mapped) ||
         std::ranges::any_of(selection.order, is_mapped);
}

void SetFieldTableMatchInnerJoin(TXQuery& query, const ReportSelection& selection, const QStringList& keys) {
  if (selection.mapping_tables.empty() || !FieldTableMatchKisitVar(selection)) return;
  const MappingTable& table = selection.mapping_tables.front();
  query.AddSQL(" LEFT OUTER JOIN " + table.table + " ON " + JoinCondition(table, keys));
}

void SetFieldTableMatchJoins(TXQuery& query, const ReportSelection& selection,
                             const QMap<QString, QString>& keys_by_table) {
  if (!FieldTableMatchKisitVar(selection)) return;
  // The keys of a table come as one text split at semicolons. A table that the map does not name
  // gets no join.
  for (const MappingTable& table : selection.mapping_tables)
    if (keys_by_table.contains(table.table))
      query.AddSQL("LEFT JOIN " + table.table + " ON (" +
                   JoinCondition(table, keys_by_table[table.table].split(';')) + ')');
}

void SetWhereClausePrm(TXQuery& query, const ReportSelection& selection) {
  if (!selection.RestrictionsAreValid()) RaiseWarning(kBadRestriction);
  QStringList lines = ConditionLines(selection, selection.restrictions);
  // Without the brackets, A OR B followed by And C would let every row with A past the quick
  // restriction C.
  if (!lines.isEmpty() && !selection.quick_restrictions.empty()) {
    lines.prepend(BracketText(Bracket::kOpen));
    lines << BracketText(Bracket::kClose) << " And ";
  }
  lines += ConditionLines(selection, selection.quick_restrictions);
  if (lines.isEmpty()) return;

  const QString text = JoinLines(lines);
  query.AddSQL(HasWord(WithoutLiterals(query.SQL()), "WHERE") ? " And ( " + text + " ) " : "WHERE " + text);
}

void SetOrderByClausePrm(TXQuery& query, const ReportSelection& selection) {
  const QString own_order = QueryParse(WithoutLiterals(query.SQL()), qtSelect, kOrderClause).Query.trimmed();
  QStringList terms;
  for (const OrderEntry& entry : selection.order) {
    const QString column = ColumnOf(selection, entry.field);
    const QString name = AsciiUpper(column.section('.', -1));
    // A column the query already orders by is left out, since SQL Server refuses a column named
    // twice in ORDER BY.
    if (!name.isEmpty() && !HasWord(own_order, name))
      terms.append(column + (entry.ascending ? " ASC" : " DESC"));
  }
  // A comma continues the query's own ordering, so that clause must be the last in the SQL: ORDER
  // BY A becomes ORDER BY A, B DESC.
  if (!terms.isEmpty()) query.AddSQL((own_order.isEmpty() ? "ORDER BY " : ", ") + terms.join(", "));
}

QString KisitDegeriSqlYap(TFieldType type, const QString& value) {
  if (value.trimmed().isEmpty()) return SQLEmptyValue(type);
  if (IsDay(type)) return DateToSQLLiteral(DateOf(StrToDateTime(QString(value).remove('\''))));
  if (!IsNumericType(type)) return SQLQuotedStr(value);

  // Users type either separator for the decimal one.
  const TFormatSettings& settings = FormatSettings();
  // With a comma for decimals, both 1.5 and 1,5 mean one and a half. Thousands can therefore not
  // be grouped: 1.234 is read as a little over one.
  const double number =
      StrToFloat(QString(value).replace(settings.ThousandSeparator, settings.DecimalSeparator));
  return IsIntegerType(type) ? FloatToStr(number, TFormatSettings::Invariant()) : FloatToSQLStr(number);
}

QString RangeValue(const QString& first, const QString& second) { return first + kRangeSeparator + second; }

// LiteralsOf() knows a list by these carriage returns. An empty list gives a text that it refuses.
QString ListValue(const QStringList& literals) { return "\r(" + literals.join(',') + ")\r"; }

// The whole value must match, so 'O''Brien' is one literal while 'a' OR 'b' gives nullopt. An IN
// value that is not in list form may still be a single literal.
std::optional<QStringList> LiteralsOf(const QString& value, RestrictionKind kind) {
  static const QString padded = "( *" + kLiteral + " *)";
  static const QRegularExpression single = Whole(padded);
  static const QRegularExpression range = Whole(padded + kRangeSeparator + padded);
  static const QRegularExpression list = Whole("\r\\(" + padded + "(?:," + padded + ")*\\)\r");
  static const QRegularExpression item(kLiteral);

  if (kind == kInList && list.match(value).hasMatch()) {
    QStringList literals;
    // A repeated group keeps just its last capture, so a second scan collects the items.
    for (const QRegularExpressionMatch& match : item.globalMatch(value)) literals.append(match.captured());
    return literals;
  }
  const QRegularExpressionMatch match = (kind == kBetween ? range : single).match(value);
  if (!match.hasMatch()) return std::nullopt;
  return match.capturedTexts().mid(1);
}

QString LiteralText(TFieldType type, const QString& literal) {
  if (literal == SQLEmptyValue(type)) return {};
  const QString text = literal.trimmed();
  if (!text.startsWith('\'')) return FloatToStr(StrToFloatDef(text, 0, TFormatSettings::Invariant()));
  // Takes off the outer quotes and then undoubles the inner ones: 'O''Brien' becomes O'Brien.
  const QString plain = text.mid(1, text.size() - 2).replace("''", "'");
  return IsDay(type) ? NormalizeDateStr(plain) : plain;
}
