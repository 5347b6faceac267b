#include "suite/siblings/lookup/lookup_list.h"

#include <QRegularExpression>

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"

namespace {

QStringList WordsOf(const QString& search) { return search.split(' ', Qt::SkipEmptyParts); }

// A server takes no ORDER BY inside a derived table, unless it belongs to a TOP or to a subquery.
QString WithoutFinalOrder(const QString& select) {
  static const QRegularExpression kTokens(R"('[^']*'|[()]|\bORDER\s+BY\b)",
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kTop(R"(^\s*SELECT\s+(DISTINCT\s+)?TOP\b)",
                                       QRegularExpression::CaseInsensitiveOption);
  if (kTop.match(select).hasMatch()) return select;
  int depth = 0;
  for (const QRegularExpressionMatch& token : kTokens.globalMatch(select)) {
    const QChar first = token.capturedView().front();
    depth += (first == u'(') - (first == u')');
    if (depth == 0 && first.isLetter()) return select.left(token.capturedStart());
  }
  return select;
}

// What is typed stands for itself, except "%", which clerks know as "anything". The dotted and the dotless
// i count as one letter, since codes and names are written with either.
QString LikePattern(QString word, bool oracle) {
  word.replace('!', "!!").replace('_', "!_");
  static const QRegularExpression kAnyI("[iıIİ]");
  if (oracle)
    word = TurkishUpper(word).replace(kAnyI, "I");
  else
    word.replace('[', "![").replace(kAnyI, "[iı]");
  return SQLQuotedStr('%' + word + '%') + " ESCAPE '!'";
}

}  // namespace

LookupList::~LookupList() = default;

int LookupList::IndexOf(const QString& column_name) const {
  const auto found =
      std::ranges::find_if(columns, [&](const Column& column) { return SameText(column.name, column_name); });
  return found == columns.end() ? -1 : int(found - columns.begin());
}

SqlLookupList::SqlLookupList(const QString& select)
    : select_(WithoutFinalOrder(select)), query_(std::make_unique<TXQuery>()) {}

SqlLookupList::~SqlLookupList() = default;

QString SqlLookupList::Matches(const QString& word, bool oracle) const {
  const std::optional<TDateTime> day = TryStrToDate(word);
  const bool digits = std::ranges::all_of(word, [](QChar c) { return c.isDigit() || c == u'-'; });
  QStringList tests;
  for (const Column& column : columns) {
    if (!column.searched || IsBlobType(column.type)) continue;
    if (IsDateType(column.type)) {
      if (day) tests << FormatSQL("(#0 >= $1 AND #0 < $2)", column.name, SqlDate(*day), SqlDate(*day + 1));
    } else if (IsNumericType(column.type)) {
      const QString text =
          oracle ? "TO_CHAR(" + column.name + ')' : "CAST(" + column.name + " AS VARCHAR(40))";
      if (digits) tests << text + " LIKE " + LikePattern(word, oracle);
    } else if (oracle) {
      tests << "REPLACE(NLS_UPPER(" + column.name + ", 'NLS_SORT=XTURKISH'), 'İ', 'I') LIKE " +
                   LikePattern(word, oracle);
    } else {
      tests << column.name + " LIKE " + LikePattern(word, oracle);
    }
  }
  return tests.isEmpty() ? "1=0" : '(' + tests.join(" OR ") + ')';
}

QString SqlLookupList::Statement(const RowQuery& query, bool oracle) const {
  QString rows = "* FROM (" + select_ + "\n) REHBER";
  QStringList conditions;
  for (const QString& word : WordsOf(query.search)) conditions << Matches(word, oracle);
  if (!conditions.isEmpty()) rows += " WHERE " + conditions.join(" AND ");
  if (!columns.empty()) {
    rows += " ORDER BY " + columns[query.sort_column].name + (query.descending ? " DESC" : "");
    // Equal values keep their places as more rows are read.
    if (query.sort_column != key_column) rows += ", " + columns[key_column].name;
  }
  const QString limit = QString::number(query.limit);
  return oracle ? "SELECT * FROM (SELECT " + rows + ") WHERE ROWNUM <= " + limit
                : "SELECT TOP " + limit + ' ' + rows;
}

std::vector<QVariantList> SqlLookupList::Read(const RowQuery& query) {
  query_->RecSQL(Statement(query, query_->DefaultDataBase ? IsOracle() : query_->DataBaseType() == dtOracle));
  if (columns.empty())
    for (const TField* field : query_->Fields())
      if (!field->IsBlob()) columns.push_back({field->FieldName(), field->FieldName()});

  std::vector<QVariantList> rows(query_->RecordCount());
  for (Column& column : columns) {
    const TField& field = query_->FieldByName(column.name);
    column.type = field.DataType();
    for (int row = 0; row < query_->RecordCount(); ++row)
      rows[row].append(query_->ValueAt(row, field.Index()));
  }
  return rows;
}

std::vector<QVariantList> FixedLookupList::Read(const RowQuery& query) {
  std::vector<QVariantList> found;
  std::ranges::copy_if(
      rows, std::back_inserter(found), [words = WordsOf(query.search)](const QVariantList& row) {
        return std::ranges::all_of(words, [&](const QString& word) {
          return std::ranges::any_of(
              row, [&](const QVariant& value) { return ContainsTurkish(VarToStr(value), word); });
        });
      });
  std::ranges::stable_sort(found, [&](const QVariantList& left, const QVariantList& right) {
    const int order = CompareVariants(left[query.sort_column], right[query.sort_column]);
    return query.descending ? order > 0 : order < 0;
  });
  found.resize(std::min<size_t>(found.size(), query.limit));
  return found;
}
