/*
 * Looks up a row of the query's table by a typed text and moves the query to it. The text becomes
 * a comparison that suits the field's type, a separate query fetches the key fields of the first
 * match, and those values locate the row in the form's query.
 */
#include "controls/grids/quick_search.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"

namespace {

constexpr int kRecordNotFound = -1429;

// What follows the field in the quick search; empty when the text cannot be a value of the field.
QString SearchComparison(TFieldType type, const QString& text) {
  if (IsStringType(type)) return " LIKE " + SQLQuotedStr('%' + text + '%');
  std::optional<SqlParam> value;
  // A text such as "12" parses both as a whole number and as a float, so the field's type decides
  // which value is taken; when none fits, the result stays empty and no search is run.
  if (const std::optional<int> whole = TryStrToInt(text); whole && IsIntegerType(type)) value = *whole;
  if (const std::optional<double> number = TryStrToFloat(text); number && IsFloatType(type)) value = *number;
  if (const std::optional<TDateTime> day = TryStrToDate(text); day && IsDateType(type)) value = SqlDate(*day);
  return value ? ">=" + value->Literal() : QString();
}

}  // namespace

QStringList KeyFieldsOf(const TXQuery& query) {
  QStringList fields;
  for (const QString& line : query.MasterFields()) {
    // The field is the line's first word.
    const QString trimmed = line.trimmed();
    // Without a space indexOf gives -1, and left(-1) returns the whole line, so "ID" and "ID Desc"
    // both give ID.
    if (const QString field = trimmed.left(trimmed.indexOf(' ')); !field.isEmpty() && !field.startsWith('*'))
      fields << field;
  }
  return fields;
}

void FindByColumn(TXQuery& query, const QString& field, TFieldType type, const QString& text,
                  const QString& condition) {
  const QString comparison = SearchComparison(type, text.trimmed());
  const QStringList key_fields = KeyFieldsOf(query);
  if (comparison.isEmpty() || key_fields.isEmpty()) return;

  QString sql = QString("Select ") + (query.DataBaseType() == dtMsSQL ? "Top 1 " : "") +
                key_fields.join(',') + " From " + query.TableName + " Where " + field + comparison;
  // The parentheses keep an Or inside the condition from widening the search past the comparison.
  if (!condition.trimmed().isEmpty()) sql += " And (" + condition.trimmed() + ')';
  // The nearest value, not just any that is greater.
  if (comparison.startsWith('>')) sql += " Order By " + field;

  TKavrelADOQuery found(query.Connection());
  found.SetKavrelSQL(sql, query.IsItWorkPlace(), query.DataBaseType());
  found.Open();
  QVariantList key;
  // Only the first row is read, its values in the order of key_fields; no row leaves the key
  // empty, which leads to the message.
  for (int index = 0; index < found.FieldCount() && !found.IsEmpty(); ++index) key << found.ValueAt(0, index);
  if (key.isEmpty() || !query.FindKey(key)) ShowInfo(kRecordNotFound);
}
