#include "trade/totals/row_values.h"

#include "database/dataset/xquery.h"

namespace {

bool IsBlankText(const QVariant& value) {
  return value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
}

bool SameValue(const TField& field, const QVariant& value) {
  if (field.IsNull()) return value.isNull();
  if (value.isNull()) return false;
  if (value.typeId() == QMetaType::QString)
    return field.HoldsText(*static_cast<const QString*>(value.constData()));
  return field.Value() == value;
}

}  // namespace

void ParametreDegerAta(TXQuery& query, QAnyStringView column, const QVariant& value) {
  ParametreDegerAta(query.FieldByName(column), value);
}

void ParametreDegerAta(TField& field, const QVariant& value) {
  if (SameValue(field, value)) return;
  if (field.Size() == 1 && field.DataType() == ftString && IsBlankText(value) &&
      (field.IsNull() || field.AsString().trimmed().isEmpty()))
    return;
  field.SetValue(value);
}
