/*
 * Numbers the rows of a dataset as records and lays over them what is written or deleted here, so
 * that the store of cells itself need not change for either. A record becomes a store row through
 * StoreRow, and a column becomes a field through what Bind found; Bind must therefore run before
 * cells are read by column. WithRowsReplaced derives a new reading from an old one, and
 * SameRecordsAs and KeepWritten then compare the two and carry values across. Reading numbers let
 * that comparison skip the cells of rows known to be unchanged.
 */
#include "controls/grids/snapshot_source.h"

#include <QSet>
#include <algorithm>
#include <atomic>
#include <numeric>

#include "platform/base/text.h"
#include "platform/data/dataset.h"

// Without a dot indexOf gives -1, so the name is taken from position 0, whole. Only the part up to
// the first dot goes: "A.B.C" gives "B.C".
QString BareFieldName(const QString& name) { return AsciiUpper(name.mid(name.indexOf('.') + 1).trimmed()); }

TKavrel_GridColumType ColumnTypeOf(TFieldType type) {
  if (IsIntegerType(type)) return CtypeInt;
  if (IsFloatType(type)) return CtypeDouble;
  if (IsDateType(type)) return CtypeDate;
  return type == ftBoolean ? CtypeBoolean : CtypeString;
}

namespace {

// Counts from 1, so that the 0 in `base_reading_` of a source not derived from another matches no
// reading.
std::uint64_t NewReading() {
  static std::atomic<std::uint64_t> readings = 0;
  return ++readings;
}

}  // namespace

SnapshotSource::SnapshotSource(const TDataSet& dataset) : SnapshotSource(dataset, nullptr) {}

SnapshotSource::SnapshotSource(const TDataSet& dataset, const SnapshotSource* like)
    : rows_(std::make_shared<RowStore>(dataset.Rows())),
      row_count_(rows_->RowCount()),
      reading_(NewReading()) {
  dataset_names_.reserve(rows_->ColumnCount());
  for (const TField* field : dataset.Fields()) {
    // A field's position in these lists serves as its column number in the store, so the lists
    // must not run past the store's columns.
    if (field->Index() >= rows_->ColumnCount()) break;
    dataset_names_ << field->FieldName();
    field_types_.push_back(field->DataType());
  }
  // Read again, a statement names its fields as it did before.
  if (like && dataset_names_ == like->dataset_names_) {
    field_names_ = like->field_names_;
    return;
  }
  field_names_.reserve(dataset_names_.size());
  for (const QString& name : dataset_names_) field_names_ << BareFieldName(name);
}

// `keys` must be sorted ascending, as it is searched by halves. With identities 1, 2, 3, 5 here,
// keys {2, 4} and a written row 4, row 1 goes and 4 lands before 5: the result holds 1, 3, 4, 5
// and its `base_rows_` is {0, 2, -1, 3}.
std::unique_ptr<SnapshotSource> SnapshotSource::WithRowsReplaced(
    const TDataSet& written, const QStringList& order, const std::vector<std::int64_t>& keys) const {
  const SnapshotSource fresh(written, this);
  // With deletions a record is no longer its store row, and written values are keyed by store
  // rows, which shift when rows are removed or inserted; neither can be carried into the result.
  if (kept_ || !written_.isEmpty() || fresh.field_names_ != field_names_ ||
      fresh.field_types_ != field_types_ || fresh.rows_->ColumnCount() != rows_->ColumnCount())
    return nullptr;
  std::vector<int> fields;
  for (const QString& name : order) {
    const int field = static_cast<int>(field_names_.indexOf(BareFieldName(name)));
    if (field < 0) return nullptr;
    const CellKind kind = rows_->Kind(field);
    if (kind != CellKind::kInteger && kind != CellKind::kFloat && kind != CellKind::kDateTime) return nullptr;
    // `before` chooses how to read both stores by the kind in the first one, so the kinds must
    // agree.
    if (kind != fresh.rows_->Kind(field)) return nullptr;
    fields.push_back(field);
  }
  if (fields.empty()) return nullptr;
  const int key = fields.back();
  const auto ordered = [&](const RowStore& store, int row) {
    return std::ranges::none_of(fields, [&](int field) { return store.IsNull(row, field); });
  };
  // Whether the row of `store` comes before the row of `other` in the order of the fields.
  const auto before = [&](const RowStore& store, int row, const RowStore& other, int other_row) {
    // The first field that differs decides. Dates are compared as floats, and rows equal in all
    // the fields come before neither, which gives false.
    for (const int field : fields) {
      if (store.Kind(field) == CellKind::kInteger) {
        if (store.Integer(row, field) != other.Integer(other_row, field))
          return store.Integer(row, field) < other.Integer(other_row, field);
      } else if (store.Float(row, field) != other.Float(other_row, field)) {
        return store.Float(row, field) < other.Float(other_row, field);
      }
    }
    return false;
  };

  // The rows of the identities go, and those read anew come where their order puts them.
  std::vector<int> gone;  // from the last
  // Going down leaves `gone` in descending order, so that each removal below leaves the numbers of
  // the rows still to be removed as they are.
  for (int row = row_count_ - 1; row >= 0; --row) {
    if (!ordered(*rows_, row)) return nullptr;
    if (std::ranges::binary_search(keys, rows_->Integer(row, key))) gone.push_back(row);
  }
  const RowStore& from = *fresh.rows_;
  std::vector<std::int64_t> placed;
  for (int row = 0; row < from.RowCount(); ++row) {
    // A row outside `keys` could stand beside its unchanged copy, and an identity read twice has
    // no single row to replace, so either one gives up the whole attempt.
    if (!ordered(from, row) || !std::ranges::binary_search(keys, from.Integer(row, key)) ||
        std::ranges::count(placed, from.Integer(row, key)) > 0)
      return nullptr;
    placed.push_back(from.Integer(row, key));
  }
  // A new row at the end, as a save adds it, goes into the shared store after this reading's rows, unless
  // another reading put rows there already; so the rows are not copied for it.
  bool at_end = gone.empty() && rows_->RowCount() == row_count_;
  // The new rows must ascend among themselves, and the first must come strictly after the last row
  // here. A tie is not enough and leads to a store of its own.
  for (int row = 0; at_end && row < from.RowCount(); ++row)
    at_end = row > 0 ? before(from, row - 1, from, row)
                     : row_count_ == 0 || before(*rows_, row_count_ - 1, from, row);

  auto result = std::make_unique<SnapshotSource>(*this);
  // The copy carries this reading's number, and HoldsSameRow would take equal record numbers for
  // equal rows if it stayed.
  result->reading_ = NewReading();
  result->base_reading_ = reading_;
  std::vector<int>& base_rows = result->base_rows_;
  base_rows.resize(row_count_);
  std::iota(base_rows.begin(), base_rows.end(), 0);
  if (!at_end) {
    // A store of its own, without the rows that other readings put after these.
    auto own = std::make_shared<RowStore>(*rows_);
    while (own->RowCount() > row_count_) own->RemoveRow(own->RowCount() - 1);
    // Both lists lose the same row, which keeps `base_rows` parallel to the rows of the store.
    for (const int row : gone) {
      own->RemoveRow(row);
      base_rows.erase(base_rows.begin() + row);
    }
    result->rows_ = std::move(own);
    result->row_count_ = result->rows_->RowCount();
  }
  // When the rows go at the end this is still the store shared with this reading. Its own
  // `row_count_` stays as it was, so it does not see them; only the result's count grows.
  RowStore& rows = *result->rows_;
  int& count = result->row_count_;
  for (int row = 0; row < from.RowCount(); ++row) {
    int place = 0;
    // Halves the range to find the first row that does not come before the new one; `step` is the
    // number of rows still in question. For 4 among 1, 3, 5: row 1 (3) comes before it, so place
    // becomes 2; row 2 (5) does not, and the place stays 2.
    for (int step = count; step > 0;) {
      const int half = step / 2;
      if (before(rows, place + half, from, row)) {
        place += half + 1;
        step -= half + 1;
      } else {
        step = half;
      }
    }
    rows.InsertRow(place);
    ++count;
    base_rows.insert(base_rows.begin() + place, -1);
    for (int field = 0; field < rows.ColumnCount(); ++field) {
      if (from.IsNull(row, field)) continue;
      switch (rows.Kind(field)) {
        case CellKind::kText:
          rows.SetText(place, field, from.Text(row, field));
          break;
        case CellKind::kBytes:
          rows.SetBytes(place, field, from.Bytes(row, field));
          break;
        default:
          // The cell's bits: the same number, date or truth.
          rows.SetInteger(place, field, from.Integer(row, field));
      }
    }
  }
  return result;
}

// The cached binding is shared by the copies, and another copy may bind other columns and
// overwrite it. Each source therefore takes its own `field_of_column_` from it at the end, even
// when nothing had to be looked up.
void SnapshotSource::Bind(const GridColumns& columns) {
  Binding& binding = *binding_;
  if (!std::ranges::equal(columns, binding.data_fields, {}, &GridColumn::DataField)) {
    binding.data_fields.clear();
    binding.field_of_column.clear();
    for (const GridColumn& column : columns) {
      const bool bound = !column.DataField.isEmpty();
      binding.data_fields << column.DataField;
      // -1 stands both for a column without a field name and for a name that the dataset lacks.
      // Where two fields share a bare name, the first is found.
      binding.field_of_column.push_back(bound ? field_names_.indexOf(BareFieldName(column.DataField)) : -1);
    }
  }
  field_of_column_ = binding.field_of_column;
}

int SnapshotSource::RecordCount() const { return kept_ ? static_cast<int>(kept_->size()) : row_count_; }

QVariant SnapshotSource::Value(int record, int column) const {
  const int row = StoreRow(record);
  // A written value wins over the field's, even when it is a null one.
  if (!written_.isEmpty()) {
    const auto written = written_.constFind({row, column});
    if (written != written_.constEnd()) return *written;
  }
  const int field = field_of_column_[column];
  return field < 0 ? QVariant() : rows_->Value(row, field);
}

TFieldType SnapshotSource::FieldTypeOf(int column) const {
  const int field = field_of_column_[column];
  return field < 0 ? ftUnknown : field_types_[field];
}

TKavrel_GridColumType SnapshotSource::TypeOf(int column) const { return ColumnTypeOf(FieldTypeOf(column)); }

void SnapshotSource::SetValue(int record, int column, const QVariant& value) {
  // Keyed by store row, a value stays with its row when records before it are deleted: written to
  // record 1, it shows at record 0 once record 0 is gone. A record past the end is ignored.
  if (record < RecordCount()) written_[{StoreRow(record), column}] = value;
}

void SnapshotSource::DeleteRecord(int record) {
  // The list of rows is made at the first deletion; until then a record is its store row. Deleting
  // record 1 of four leaves {0, 2, 3}, so record 1 now reads row 2, and the store that others
  // share is untouched.
  if (!kept_) {
    kept_.emplace(row_count_);
    std::iota(kept_->begin(), kept_->end(), 0);
  }
  kept_->erase(kept_->begin() + record);
}

// Reads the store directly, so a value put in by SetValue does not show here.
QVariant SnapshotSource::FieldValue(int record, const QString& field) const {
  const qsizetype index = field_names_.indexOf(BareFieldName(field));
  return index < 0 ? QVariant() : rows_->Value(StoreRow(record), static_cast<int>(index));
}

// Starts from the records still kept, so it narrows earlier deletions rather than undoing them.
// Each field thins the list further, and a name that the dataset lacks leaves no rows at all.
void SnapshotSource::KeepRows(const QStringList& fields, const QVariantList& values) {
  std::vector<int> kept(RecordCount());
  for (int record = 0; record < RecordCount(); ++record) kept[record] = StoreRow(record);
  for (int item = 0; item < fields.size(); ++item) {
    const int field = static_cast<int>(field_names_.indexOf(BareFieldName(fields[item])));
    std::erase_if(kept, [&](int row) { return field < 0 || rows_->Value(row, field) != values.value(item); });
  }
  kept_ = std::move(kept);
}

// Whether the records show the same in every field; a value written over a field's shows instead of it.
bool SnapshotSource::SameRow(int record, const SnapshotSource& other, int other_record) const {
  const int row = StoreRow(record);
  const int other_row = other.StoreRow(other_record);
  for (int field = 0; field < rows_->ColumnCount(); ++field) {
    // NULL is settled before any cell is read: two NULLs agree, a NULL and a value do not.
    if (rows_->IsNull(row, field) != other.rows_->IsNull(other_row, field)) return false;
    if (rows_->IsNull(row, field)) continue;
    switch (rows_->Kind(field)) {
      case CellKind::kText:
        if (rows_->Text(row, field) != other.rows_->Text(other_row, field)) return false;
        break;
      case CellKind::kBytes:
        if (rows_->Bytes(row, field) != other.rows_->Bytes(other_row, field)) return false;
        break;
      default:
        // The cell's bits: the same number, date or truth.
        if (rows_->Integer(row, field) != other.rows_->Integer(other_row, field)) return false;
    }
  }
  return true;
}

// A reading without records gives an empty result too, just as different fields do. The caller
// must have both sources bound to the same columns for the check on overwritten fields to mean
// anything.
std::vector<int> SnapshotSource::SameRecordsAs(const SnapshotSource& before) const {
  if (field_names_ != before.field_names_ || field_types_ != before.field_types_ ||
      rows_->ColumnCount() != before.rows_->ColumnCount())
    return {};
  for (int field = 0; field < rows_->ColumnCount(); ++field)
    if (rows_->Kind(field) != before.rows_->Kind(field)) return {};
  // The rows whose shown fields were written over do not show what they hold.
  QSet<int> overwritten;
  for (auto written = before.written_.keyBegin(); written != before.written_.keyEnd(); ++written)
    if (const int column = written->second;
        column < std::ssize(before.field_of_column_) && before.field_of_column_[column] >= 0)
      overwritten.insert(written->first);
  // `overwritten` holds store rows, hence the StoreRow. The cheap test by reading number comes
  // first, and cells are compared only where it cannot tell.
  const auto same = [&](int record, int earlier) {
    return !overwritten.contains(before.StoreRow(earlier)) &&
           (HoldsSameRow(record, before, earlier) || SameRow(record, before, earlier));
  };

  const int count = RecordCount();
  const int earlier_count = before.RecordCount();
  // Only an unbroken run at each end is matched. With 1, 2, 3, 5 before and 1, 3, 4, 5 now the
  // result is {0, -1, -1, 3}: 3 is still there but lies between the runs. Stopping the second run
  // at `first` on both sides keeps an earlier record from being matched twice.
  std::vector<int> earlier(count, -1);
  int first = 0;
  for (; first < std::min(count, earlier_count) && same(first, first); ++first) earlier[first] = first;
  for (int record = count - 1, other = earlier_count - 1;
       record >= first && other >= first && same(record, other); --record, --other)
    earlier[record] = other;
  return earlier;
}

// A record of the same reading, or one that WithRowsReplaced kept of it, holds its row without a look at it.
bool SnapshotSource::HoldsSameRow(int record, const SnapshotSource& before, int earlier) const {
  // False means only that the numbers do not tell, not that the rows differ. `base_rows_` reaches
  // back one reading, so an older one is compared cell by cell.
  if (kept_ || before.kept_) return false;
  if (reading_ == before.reading_) return record == earlier;
  return base_reading_ == before.reading_ && record < std::ssize(base_rows_) && base_rows_[record] == earlier;
}

// If `before` kept rows {0, 1, 3, 4} and `records` is 4, the loop lowers it to 2, where record and
// row part. Below that limit they are equal, so the row in a written key can be used as a record
// here.
int SnapshotSource::KeepWritten(const SnapshotSource& before, int records) {
  // What was written after a record was deleted here may have been computed from the records that it left.
  if (before.kept_)
    for (int record = 0; record < records; ++record)
      if ((*before.kept_)[record] != record) records = record;
  records = std::min(records, RecordCount());
  const auto taken_over = [&](const std::pair<int, int>& cell) {
    const auto [row, column] = cell;
    // A value written over a field's column is left behind, so that the column shows what was read
    // anew.
    const bool without_field =
        column < std::ssize(before.field_of_column_) && before.field_of_column_[column] < 0;
    return without_field && row < records;
  };
  // Where all of it is taken over, as after a new row at the end, the two share it.
  if (written_.isEmpty() && !kept_ &&
      std::all_of(before.written_.keyBegin(), before.written_.keyEnd(), taken_over)) {
    written_ = before.written_;
    return records;
  }
  for (auto written = before.written_.constBegin(); written != before.written_.constEnd(); ++written)
    if (taken_over(written.key())) SetValue(written.key().first, written.key().second, *written);
  return records;
}
