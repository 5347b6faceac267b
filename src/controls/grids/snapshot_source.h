#pragma once

#include <QHash>
#include <QStringList>

#include "controls/grids/grid_source.h"
#include "platform/data/row_store.h"

class TDataSet;

// The rows that an open dataset holds, shared with it rather than copied; the dataset may go afterwards.
// What is written or deleted here stays here.
class SnapshotSource : public GridSource {
 public:
  explicit SnapshotSource(const TDataSet& dataset);

  void Bind(const GridColumns& columns) override;
  int RecordCount() const override;
  QVariant Value(int record, int column) const override;
  TKavrel_GridColumType TypeOf(int column) const override;
  void SetValue(int record, int column, const QVariant& value) override;
  void DeleteRecord(int record) override;

  // Keeps only the rows whose fields hold these values.
  void KeepRows(const QStringList& fields, const QVariantList& values);
  // Any field of the record, shown or not; NULL when there is none of that name.
  QVariant FieldValue(int record, const QString& field) const;

  // ftUnknown for a column without a field.
  TFieldType FieldTypeOf(int column) const;

 private:
  int StoreRow(int record) const { return kept_ ? (*kept_)[record] : record; }

  RowStore rows_;
  QStringList field_names_;
  std::vector<TFieldType> field_types_;
  std::vector<int> field_of_column_;
  std::optional<std::vector<int>> kept_;  // the rows of the store, once one was deleted
  QHash<std::pair<int, int>, QVariant> written_;
};

// "STHAR.FISNO" gives "FISNO", in upper case.
QString BareFieldName(const QString& name);

TKavrel_GridColumType ColumnTypeOf(TFieldType type);
