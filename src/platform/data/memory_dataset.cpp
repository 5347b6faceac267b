#include "platform/data/memory_dataset.h"

#include <numeric>

#include "platform/base/text.h"
#include "platform/base/variant.h"

TMemDataSet::TMemDataSet(QObject* owner) : TDataSet(owner) {}

TMemDataSet::TMemDataSet(std::vector<TFieldDef> defs, QObject* owner)
    : TDataSet(owner), defs_(std::move(defs)) {
  TDataSet::Open();
}

void TMemDataSet::InternalOpen() {
  std::vector<CellKind> kinds;
  for (const TFieldDef& def : defs_)
    kinds.push_back(def.HoldsText ? CellKind::kText : CellKindOf(def.DataType));
  DefineFields(defs_);
  SetRows(RowStore(std::move(kinds)));
}

void TMemDataSet::CopyFrom(TDataSet& source) {
  const ControlsDisabled still(*this);
  Close();
  defs_.clear();
  for (const TField* field : source.Fields()) {
    defs_.push_back(field->Definition());
    defs_.back().FieldKind = fkData;
  }
  Open();
  RowStore& rows = MutableRows();
  for (const TDataSet& source_row : source) {
    const int row = rows.AppendRow();
    for (const TField* field : source_row.Fields()) rows.SetValue(row, field->Index(), StoredValue(*field));
  }
  First();
}

void TMemDataSet::AppendRecord(const QVariantList& values) {
  Append();
  for (int i = 0; i < values.size(); ++i) Field(i).SetValue(values[i]);
  Post();
}

void TMemDataSet::EmptyDataSet() {
  CheckActive();
  ShowRow(-1);
  MutableRows().Clear();
  SetEnds(true, true);
  SetState(dsBrowse);
  Notify(DataEvent::kDataSetChange);
}

void TMemDataSet::SortBy(const QString& field_names) {
  CheckBrowseMode();
  std::vector<std::pair<int, bool>> keys;
  for (const QString& item : field_names.split(u';', Qt::SkipEmptyParts)) {
    const QStringList words = item.split(u' ', Qt::SkipEmptyParts);
    keys.emplace_back(FieldByName(words.value(0)).Index(), SameText(words.value(1), "DESC"));
  }
  std::vector<int> order(RecordCount());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, [&](int left, int right) {
    for (const auto& [column, descending] : keys)
      if (const int sign = CompareVariants(ValueAt(left, column), ValueAt(right, column)))
        return (sign < 0) != descending;
    return false;
  });
  MutableRows().Reorder(order);
  ShowRow(IsEmpty() ? -1 : 0);
  SetEnds(true, IsEmpty());
  Notify(DataEvent::kDataSetChange);
}
