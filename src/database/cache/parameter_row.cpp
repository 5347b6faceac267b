#include "database/cache/parameter_row.h"

#include <QHash>
#include <QSet>

#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"

struct ParameterRow::Rows {
  QHash<QString, int> columns;
  QSet<QString> stand_ins;
  QList<QVariantList> values;
};

ParameterRow::ParameterRow() : rows_(std::make_shared<Rows>()) {}

ParameterRow::ParameterRow(TXQuery& query) {
  auto rows = std::make_shared<Rows>();
  for (int index = query.FieldCount() - 1; index >= 0; --index) {
    const TField& field = query.Field(index);
    rows->columns.insert(AsciiUpper(field.FieldName()), index);
    if (field.FieldKind() == fkInternalCalc) rows->stand_ins.insert(AsciiUpper(field.FieldName()));
  }
  for (const auto& row : query) {
    QVariantList& values = rows->values.emplace_back();
    for (const TField* field : row.Fields()) values.append(field->IsNull() ? QVariant() : field->Value());
  }
  rows_ = std::move(rows);
}

ParameterRow ParameterRow::Read(const QString& sql) {
  TXQuery query(sql);
  return ParameterRow(query);
}

bool ParameterRow::Found() const { return index_ >= 0 && index_ < RowCount(); }

// Columns are kept in upper case, and callers mostly name them so: the name is tried as it comes first.
int ParameterRow::IndexOf(const QString& column) const {
  const int index = rows_->columns.value(column, -1);
  return index >= 0 ? index : rows_->columns.value(AsciiUpper(column), -1);
}

bool ParameterRow::Has(const QString& column) const { return IndexOf(column) >= 0; }

bool ParameterRow::Lacks(const QString& column) const {
  return IndexOf(column) < 0 ||
         (!rows_->stand_ins.isEmpty() && rows_->stand_ins.contains(AsciiUpper(column)));
}

QVariant ParameterRow::Value(const QString& column) const {
  const int index = IndexOf(column);
  if (index < 0) throw EDatabaseError(QString("Field '%1' not found").arg(column));
  return Found() ? rows_->values[index_][index] : QVariant();
}

QString ParameterRow::Text(const QString& column) const { return VarToStr(Value(column)); }

int ParameterRow::Integer(const QString& column) const { return VarToInt(Value(column)); }

double ParameterRow::Float(const QString& column) const { return VarToFloat(Value(column)); }

double ParameterRow::Date(const QString& column) const { return VarToDateTime(Value(column)); }

QChar ParameterRow::Letter(const QString& column, QChar fallback) const {
  return FirstCharOr(Text(column), fallback);
}

int ParameterRow::RowCount() const { return static_cast<int>(rows_->values.size()); }

ParameterRow ParameterRow::Row(int index) const {
  ParameterRow row = *this;
  row.index_ = index;
  return row;
}
