#pragma once

#include <QString>
#include <span>

#include "database/dataset/sql_param.h"
#include "scripting/bridge/bridge_global.h"

enum TQueryType { qtSelect, qtInsert, qtUpdate, qtDelete };

// The keyword numbers of QueryParse. An update has 1 (table), 2 (SET) and 3 (WHERE); an insert 2 (INTO) and
// 3 (VALUES); a delete 2 (FROM) and 3 (WHERE).
enum SelectClause { kSelectList = 1, kFromClause, kWhereClause, kGroupClause, kHavingClause, kOrderClause };

struct TQueryResult {
  // Where the clause's text starts, from 1; -1 when the keyword is missing.
  int Index = -1;
  QString Query;
};

// The text of one clause. It knows nothing of subqueries: each keyword is taken where it first occurs.
TQueryResult QueryParse(const QString& query, TQueryType type, int keyword);

// " WITH (NOLOCK) " on SQL Server, else a blank.
QString NoLockHint();
// The query with that hint after the last table of its FROM clause.
QString SQLWithNoLock(const QString& sql);

// The text with "$d" and "#d" outside its literals replaced. What is inserted is not scanned again.
QString SubstituteParams(const QString& sql, std::span<const SqlParam> params);

// The same, for building a statement from pieces: FormatSQL(" AND DEPO_KODU = #0", warehouse).
template <typename... Values>
  requires SqlValues<Values...>
QString FormatSQL(const QString& sql, const Values&... values) {
  return SubstituteParams(sql, SqlParams{SqlParam(values)...});
}

// What is found of a text up to this length is kept under it while it is sent again: the rules' reads are
// short, and a long text mostly comes once.
constexpr qsizetype kLongestKeptText = 4096;

// Whether the text is one to execute rather than to open.
bool IsStatementSQL(const QString& sql);

// Companies after 2004 keep their currencies in YTLDOVIZ: the table name, or the query, to use for them.
QString MapCurrencyTableName(const QString& table);
QString MapCurrencyTable(const QString& sql, TDataBaseType type);

// "BEGIN ... END" around the statements that are not blank.
QString WrapInBlock(const QStringList& statements, TDataBaseType type);
