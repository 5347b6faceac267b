#include "trade/totals/row_values.h"

#include <algorithm>

#include "database/dataset/xquery.h"
#include "platform/base/variant.h"

namespace {

// As a text that trims to nothing.
bool IsBlank(const QString& text) {
  return std::ranges::all_of(text, [](QChar letter) { return letter.isSpace(); });
}

bool IsBlankText(const QVariant& value) {
  return value.typeId() == QMetaType::QString && IsBlank(*static_cast<const QString*>(value.constData()));
}

bool SameValue(const TField& field, const QVariant& value) {
  if (field.IsNull()) return value.isNull();
  if (value.isNull()) return false;
  if (value.typeId() == QMetaType::QString)
    return field.HoldsText(*static_cast<const QString*>(value.constData()));
  return field.Value() == value;
}

// Whether a field that is not NULL holds the number, as comparing its value with the number's variant tells:
// numbers of different kinds are compared by their values.
template <typename Number>
bool HoldsNumber(const TField& field, Number number) {
  const QVariant held = field.Value();
  switch (held.typeId()) {
    case QMetaType::Double:
      return *static_cast<const double*>(held.constData()) == number;
    case QMetaType::Int:
      return *static_cast<const int*>(held.constData()) == number;
    default:
      return held == QVariant(number);
  }
}

// A one-character column that is empty or blank is not given a blank text.
bool KeepsBlankOut(const TField& field) {
  return field.Size() == 1 && field.DataType() == ftString &&
         (field.IsNull() || field.AsString().trimmed().isEmpty());
}

}  // namespace

void ParametreDegerAta(TXQuery& query, QAnyStringView column, const QVariant& value) {
  ParametreDegerAta(query.FieldByName(column), value);
}

void ParametreDegerAta(TField& field, const QVariant& value) {
  if (SameValue(field, value)) return;
  if (IsBlankText(value) && KeepsBlankOut(field)) return;
  field.SetValue(value);
}

// A text's variant is never NULL: a NULL field takes it unless it is blank and the column one character.
void ParametreDegerAta(TField& field, const QString& text) {
  if (!field.IsNull() && field.HoldsText(text)) return;
  if (IsBlank(text) && KeepsBlankOut(field)) return;
  field.SetAsString(text);
}

void ParametreDegerAta(TField& field, double number) {
  if (!field.IsNull() && HoldsNumber(field, number)) return;
  field.SetAsFloat(number);
}

void ParametreDegerAta(TField& field, int number) {
  if (!field.IsNull() && HoldsNumber(field, number)) return;
  field.SetAsInteger(number);
}

void ParametreDegerAta(TField& field, DateValue date) {
  if (field.Definition().HoldsText || !IsDateType(field.DataType()))
    return ParametreDegerAta(field, VarFromDateTime(date.value));
  // A date's variant is never NULL, so a NULL field always takes it.
  if (!field.IsNull()) {
    const QVariant held = field.Value();
    const bool same = held.typeId() == QMetaType::QDateTime
                          ? *static_cast<const QDateTime*>(held.constData()) == ToQDateTime(date.value)
                          : held == VarFromDateTime(date.value);
    if (same) return;
  }
  field.SetAsDateTime(date.value);
}
