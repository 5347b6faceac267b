#pragma once

#include <QMap>
#include <QStringList>
#include <optional>

#include "reporting/data/report_selection.h"

class TXQuery;

// The user's choices as clauses of a report's query. Add them in this order: joins, restrictions, order.

// Whether a restriction or an order field is a user-defined field, so that its table must be joined.
bool FieldTableMatchKisitVar(const ReportSelection& selection);
// Joins the first mapping table, if it is needed; its key fields equal these expressions.
void SetFieldTableMatchInnerJoin(TXQuery& query, const ReportSelection& selection, const QStringList& keys);
// The same for several tables, each with its expressions between ";".
void SetFieldTableMatchJoins(TXQuery& query, const ReportSelection& selection,
                             const QMap<QString, QString>& keys_by_table);

// Adds "WHERE ...", or " And ( ... ) " to a text that has one. Refuses a value that is not made of literals.
void SetWhereClausePrm(TXQuery& query, const ReportSelection& selection);
// Adds "ORDER BY ...", or goes on with the query's own.
void SetOrderByClausePrm(TXQuery& query, const ReportSelection& selection);

// What the user typed as the value of a restriction. Throws EConvertError when the field cannot hold it.
QString KisitDegeriSqlYap(TFieldType type, const QString& value);
// The value of a range, and of a list, from their literals.
QString RangeValue(const QString& first, const QString& second);
QString ListValue(const QStringList& literals);

// The literals of a value of that kind; nothing when it holds anything else.
std::optional<QStringList> LiteralsOf(const QString& value, RestrictionKind kind);
// A literal as the user would type it.
QString LiteralText(TFieldType type, const QString& literal);
