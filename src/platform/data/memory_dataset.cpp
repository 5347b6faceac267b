/*
 * Keeps a dataset's rows in memory and fills, sorts and filters them by replacing or reordering
 * the row store that the base class shows. Opening builds an empty store with one cell kind for
 * each field definition. Filtering saves the full store once in all_rows_ and shows a second store
 * with the matching rows; clearing the filter puts the saved one back. Sorting and filtering then
 * place the cursor, set the end flags and notify, in that order.
 */
#include "platform/data/memory_dataset.h"

#include <algorithm>
#include <numeric>

#include "platform/base/text.h"
#include "platform/base/variant.h"

namespace {

using Compare = TMemFilterCondition::Compare;

// SQL's LIKE: "%" stands for any run of characters, "_" for one.
bool LikeMatches(QStringView text, QStringView pattern) {
  // Only the last "%" is remembered: on a mismatch it takes in one character more and matching
  // resumes behind it. With "%AC" on "ABAC", B fails against C, so resume steps to 1 and then to
  // 2, from where "AC" matches.
  qsizetype t = 0, p = 0, star = -1, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == u'_' || pattern[p] == text[t])) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'%') {
      star = p++;
      resume = t;
    } else if (star >= 0) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'%') ++p;
  return p == pattern.size();
}

int CompareCell(const RowStore& rows, int row, int column, const QVariant& value) {
  switch (rows.Kind(column)) {
    case CellKind::kText:
      return CompareTurkish(rows.Text(row, column), value.toString());
    case CellKind::kInteger:
    case CellKind::kBoolean:
    case CellKind::kFloat:
    case CellKind::kDateTime: {
      const double cell = rows.Value(row, column).toDouble();
      const double other = value.toDouble();
      return cell < other ? -1 : cell > other ? 1 : 0;
    }
    case CellKind::kBytes:
      break;
  }
  return CompareVariants(rows.Value(row, column), value);
}

bool Holds(const RowStore& rows, int row, int column, const TMemFilterCondition& condition) {
  // A NULL cell or an empty value list gives false before any negation, so the caller has to rule
  // out NULL cells itself.
  if (rows.IsNull(row, column) || condition.values.isEmpty()) return false;
  const QVariant& value = condition.values.first();
  switch (condition.compare) {
    case Compare::kEqual:
      return CompareCell(rows, row, column, value) == 0;
    case Compare::kNotEqual:
      return CompareCell(rows, row, column, value) != 0;
    case Compare::kLess:
      return CompareCell(rows, row, column, value) < 0;
    case Compare::kGreater:
      return CompareCell(rows, row, column, value) > 0;
    case Compare::kLessOrEqual:
      return CompareCell(rows, row, column, value) <= 0;
    case Compare::kGreaterOrEqual:
      return CompareCell(rows, row, column, value) >= 0;
    case Compare::kLike: {
      const QString text = rows.Kind(column) == CellKind::kText ? rows.Text(row, column).toString()
                                                                : rows.Value(row, column).toString();
      // LikeMatches compares characters exactly, so both sides are brought to upper case first.
      return LikeMatches(TurkishUpper(text), TurkishUpper(value.toString()));
    }
    case Compare::kIn:
      return std::ranges::any_of(
          condition.values, [&](const QVariant& item) { return CompareCell(rows, row, column, item) == 0; });
  }
  return false;
}

}  // namespace

TMemDataSet::TMemDataSet(QObject* owner) : TDataSet(owner) {}

TMemDataSet::TMemDataSet(std::vector<TFieldDef> defs, QObject* owner)
    : TDataSet(owner), defs_(std::move(defs)) {
  // Runs once defs_ is filled, because InternalOpen reads it. During construction the virtual call
  // reaches this class's override, not that of a derived class.
  TDataSet::Open();
}

void TMemDataSet::InternalOpen() {
  std::vector<CellKind> kinds;
  // The kinds follow the order of defs_, so a field's index is also its column in the store.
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
    // The copy stores the value that a calculated field had in the source, so here the field is
    // plain data.
    defs_.back().FieldKind = fkData;
  }
  Open();
  // Fetched only after Open, which installs a new store.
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
  // The cursor leaves its row before the rows go.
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
    // "A DESC;B" gives the column of A with true and that of B with false; a missing second word
    // reads as empty and means ascending.
    keys.emplace_back(FieldByName(words.value(0)).Index(), SameText(words.value(1), "DESC"));
  }
  std::vector<int> order(RecordCount());
  std::iota(order.begin(), order.end(), 0);
  // The first key that differs decides, and rows equal in every key keep their former order.
  std::ranges::stable_sort(order, [&](int left, int right) {
    for (const auto& [column, descending] : keys)
      if (const int sign = CompareVariants(ValueAt(left, column), ValueAt(right, column)))
        return (sign < 0) != descending;
    return false;
  });
  // Under a filter only the shown rows are reordered; all_rows_ keeps its own order.
  MutableRows().Reorder(order);
  ShowRow(IsEmpty() ? -1 : 0);
  SetEnds(true, IsEmpty());
  Notify(DataEvent::kDataSetChange);
}

void TMemDataSet::InternalClose() {
  filtered_ = false;
  filter_ = {};
  all_rows_ = {};
  TDataSet::InternalClose();
}

void TMemDataSet::ShowRows(RowStore rows) {
  SetRows(std::move(rows));
  ShowRow(IsEmpty() ? -1 : 0);
  SetEnds(true, IsEmpty());
  SetState(dsBrowse);
  Notify(DataEvent::kDataSetChange);
}

void TMemDataSet::SetFilter(TMemFilter filter) {
  CheckBrowseMode();
  // Columns are looked up before anything changes, so an unknown field leaves the present rows and
  // filter as they were.
  std::vector<int> columns;
  for (const TMemFilterCondition& condition : filter.conditions)
    columns.push_back(FieldByName(condition.field).Index());
  // A second filter is tested against the full rows, not against those the first one left: if 4 of
  // 10 rows are shown, all 10 are tested again.
  if (!filtered_) all_rows_ = Rows();
  std::vector<CellKind> kinds;
  for (int column = 0; column < all_rows_.ColumnCount(); ++column) kinds.push_back(all_rows_.Kind(column));
  RowStore kept(std::move(kinds));
  for (int row = 0; row < all_rows_.RowCount(); ++row) {
    bool keep = true;
    // Conditions are joined by AND, and no conditions keep every row. The NULL test stands outside
    // the negation, otherwise a negated condition would keep NULL cells.
    for (size_t i = 0; keep && i < columns.size(); ++i)
      keep = !all_rows_.IsNull(row, columns[i]) &&
             Holds(all_rows_, row, columns[i], filter.conditions[i]) != filter.conditions[i].negated;
    if (!keep) continue;
    const int place = kept.AppendRow();
    for (int column = 0; column < all_rows_.ColumnCount(); ++column)
      if (!all_rows_.IsNull(row, column)) kept.SetValue(place, column, all_rows_.Value(row, column));
  }
  // The filter state is set before ShowRows notifies, so listeners already read the new
  // FilterText.
  filter_ = std::move(filter);
  filtered_ = true;
  ShowRows(std::move(kept));
}

void TMemDataSet::ClearFilter() {
  if (!filtered_) return;
  CheckBrowseMode();
  filtered_ = false;
  filter_ = {};
  ShowRows(std::move(all_rows_));
  all_rows_ = {};
}
