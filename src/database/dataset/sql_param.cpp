/*
 * Turns values into text for SQL and records with each whether it is a text, a number or a piece
 * of SQL, which decides if it is quoted later. Variants are sorted by type into these kinds; dates
 * become pieces of SQL through DateTimeToSQL.
 */
#include "database/dataset/sql_param.h"

#include <cmath>

#include "core/baselib/sql_dialect.h"
#include "platform/base/char_search.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "platform/data/field.h"

SqlParam::SqlParam(double number) : kind_(kNumber) {
  if (!std::isfinite(number)) throw EConvertError("A value that is no number cannot be written as SQL");
  text_ = FloatToSQLStr(number);
}

SqlParam::SqlParam(const TField& field) : SqlParam(FromVariant(field.Value())) {}

SqlParam SqlParam::Expression(QString sql) {
  SqlParam param(std::move(sql));
  param.kind_ = kExpression;
  return param;
}

SqlParam SqlParam::FromVariant(const QVariant& value) {
  if (VarIsNull(value)) return Expression("NULL");
  if (VarIsDate(value)) return SqlDateTime(VarToDateTime(value));
  // Taken before the whole numbers below, where toLongLong would lose the fraction of 2.5. NULL
  // and dates have left by now.
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) return value.toDouble();
  return VarIsNumeric(value) ? SqlParam(value.toLongLong()) : SqlParam(value.toString());
}

QString SqlParam::Quoted() const { return kind_ == kExpression ? text_ : SQLQuotedStr(text_); }

void SqlParam::AppendQuoted(QString& text) const {
  if (kind_ == kExpression) {
    text += text_;
    return;
  }
  // As SQLQuotedStr writes it: the quotes inside doubled.
  const QStringView view(text_);
  text += u'\'';
  // Each piece is copied up to and including its quote, then one more is added: O'Neil goes in as
  // O' and ', then Neil.
  qsizetype from = 0;
  for (qsizetype at; (at = IndexOfChar(view, u'\'', from)) >= 0; from = at + 1)
    text.append(view.sliced(from, at + 1 - from)).append(u'\'');
  text.append(view.sliced(from)).append(u'\'');
}

SqlParam SqlDate(TDateTime date) { return SqlDateTime(DateOf(date)); }

SqlParam SqlDateTime(TDateTime moment) { return SqlParam::Expression(DateTimeToSQL(moment)); }
