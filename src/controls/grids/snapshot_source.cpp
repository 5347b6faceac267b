#include "controls/grids/snapshot_source.h"

#include <numeric>

#include "platform/base/text.h"
#include "platform/data/dataset.h"

QString BareFieldName(const QString& name) { return AsciiUpper(name.mid(name.indexOf('.') + 1).trimmed()); }

TKavrel_GridColumType ColumnTypeOf(TFieldType type) {
  if (IsIntegerType(type)) return CtypeInt;
  if (IsFloatType(type)) return CtypeDouble;
  if (IsDateType(type)) return CtypeDate;
  return type == ftBoolean ? CtypeBoolean : CtypeString;
}

SnapshotSource::SnapshotSource(const TDataSet& dataset) : rows_(dataset.Rows()) {
  for (const TField* field : dataset.Fields()) {
    if (field->Index() >= rows_.ColumnCount()) break;
    field_names_ << BareFieldName(field->FieldName());
    field_types_.push_back(field->DataType());
  }
}

void SnapshotSource::Bind(const GridColumns& columns) {
  field_of_column_.clear();
  for (const GridColumn& column : columns) {
    const bool bound = !column.DataField.isEmpty();
    field_of_column_.push_back(bound ? field_names_.indexOf(BareFieldName(column.DataField)) : -1);
  }
}

int SnapshotSource::RecordCount() const { return kept_ ? static_cast<int>(kept_->size()) : rows_.RowCount(); }

QVariant SnapshotSource::Value(int record, int column) const {
  const int row = StoreRow(record);
  if (!written_.isEmpty()) {
    const auto written = written_.constFind({row, column});
    if (written != written_.constEnd()) return *written;
  }
  const int field = field_of_column_[column];
  return field < 0 ? QVariant() : rows_.Value(row, field);
}

TFieldType SnapshotSource::FieldTypeOf(int column) const {
  const int field = field_of_column_[column];
  return field < 0 ? ftUnknown : field_types_[field];
}

TKavrel_GridColumType SnapshotSource::TypeOf(int column) const { return ColumnTypeOf(FieldTypeOf(column)); }

void SnapshotSource::SetValue(int record, int column, const QVariant& value) {
  if (record < RecordCount()) written_[{StoreRow(record), column}] = value;
}

void SnapshotSource::DeleteRecord(int record) {
  if (!kept_) {
    kept_.emplace(rows_.RowCount());
    std::iota(kept_->begin(), kept_->end(), 0);
  }
  kept_->erase(kept_->begin() + record);
}

QVariant SnapshotSource::FieldValue(int record, const QString& field) const {
  const qsizetype index = field_names_.indexOf(BareFieldName(field));
  return index < 0 ? QVariant() : rows_.Value(StoreRow(record), static_cast<int>(index));
}

void SnapshotSource::KeepRows(const QStringList& fields, const QVariantList& values) {
  std::vector<int> kept(RecordCount());
  for (int record = 0; record < RecordCount(); ++record) kept[record] = StoreRow(record);
  for (int item = 0; item < fields.size(); ++item) {
    const int field = static_cast<int>(field_names_.indexOf(BareFieldName(fields[item])));
    std::erase_if(kept, [&](int row) { return field < 0 || rows_.Value(row, field) != values.value(item); });
  }
  kept_ = std::move(kept);
}
