#pragma once

#include <QHash>
#include <QStringList>
#include <memory>

#include "controls/grids/grid_source.h"
#include "platform/data/row_store.h"

class TDataSet;

// The rows that an open dataset holds, shared with it rather than copied; the dataset may go afterwards.
// What is written or deleted here stays here.
class SnapshotSource : public GridSource {
 public:
  explicit SnapshotSource(const TDataSet& dataset);

  // This reading with the rows whose identities (`order`'s last field) are in `keys` replaced by those of
  // `written`, which has the same fields, each put where its values of `order` put it among the others:
  // what reading the statement again gives, where this one came in the ascending order of `order`, whose
  // fields hold numbers or dates, and `written` gives the rows of those identities that the statement gives
  // now. Null where that cannot be done: where the fields differ, or a field of `order` is missing, holds
  // text or is NULL.
  std::unique_ptr<SnapshotSource> WithRowsReplaced(const TDataSet& written, const QStringList& order,
                                                   const std::vector<std::int64_t>& keys) const;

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

  // For each record here, the record of an earlier reading of the same statement that shows the same
  // fields, or -1. Records are matched from the start and from the end, as far as they agree, so that a
  // reading after a write finds all but the rows that the write added, removed or changed. Empty when the
  // two readings have different fields.
  std::vector<int> SameRecordsAs(const SnapshotSource& before) const;
  // Takes over what was written into the columns without a field of the first records, which
  // SameRecordsAs found unchanged, as far as no record before them was deleted here; gives how many
  // records that is.
  int KeepWritten(const SnapshotSource& before, int records);

 private:
  // The same, taking the names of `like` where the dataset names its fields as that one's did.
  SnapshotSource(const TDataSet& dataset, const SnapshotSource* like);
  int StoreRow(int record) const { return kept_ ? (*kept_)[record] : record; }
  bool SameRow(int record, const SnapshotSource& other, int other_record) const;
  bool HoldsSameRow(int record, const SnapshotSource& before, int earlier) const;

  // The store is shared by the copies of a reading and by the readings that WithRowsReplaced made of it,
  // and it is written only at its end: a reading that added rows after all of its own, where no other
  // reading had put rows yet, put them there. A reading sees the first `row_count_` rows of it.
  std::shared_ptr<RowStore> rows_;
  int row_count_ = 0;
  QStringList dataset_names_;  // as the dataset named its fields
  QStringList field_names_;
  std::vector<TFieldType> field_types_;
  std::vector<int> field_of_column_;
  // What Bind last found for the columns of these fields: the copies of a reading, which have the same
  // fields, share it, as a list read again is bound to the same columns each time.
  struct Binding {
    QStringList data_fields;
    std::vector<int> field_of_column;
  };
  std::shared_ptr<Binding> binding_ = std::make_shared<Binding>();
  std::optional<std::vector<int>> kept_;  // the rows of the store, once one was deleted
  QHash<std::pair<int, int>, QVariant> written_;
  // Which reading the rows are, shared by the copies of it; and for rows that WithRowsReplaced made, the
  // reading that they came from with the row of it that each holds unchanged (-1 for a row read anew).
  std::uint64_t reading_;
  std::uint64_t base_reading_ = 0;
  std::vector<int> base_rows_;
};

// "STHAR.FISNO" gives "FISNO", in upper case.
QString BareFieldName(const QString& name);

TKavrel_GridColumType ColumnTypeOf(TFieldType type);
