#include <ranges>

#include "controls/grids/quick_search.h"
#include "controls/grids/snapshot_source.h"
#include "controls/grids/sql_grid.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"

namespace {

constexpr char kNullKey[] = "#Null#";
// 1 January 1900; an earlier date is no date.
constexpr TDateTime kFirstDate = 2.0;

// The text of a notice as a value of the field's type; a text that is none stays as it is.
QVariant ValueFromText(const QString& text, TFieldType type) {
  if (text.isEmpty()) return {};
  if (IsDateType(type)) {
    const std::optional<TDateTime> date = TryStrToDateTime(text);
    return date && *date >= kFirstDate ? VarFromDateTime(*date) : QVariant();
  }
  if (!IsNumericType(type)) return text;
  if (const std::optional<qint64> whole = TryStrToInt64(text); whole && IsIntegerType(type)) return *whole;
  const std::optional<double> number = TryStrToFloat(text);
  return number ? QVariant(*number) : QVariant(text);
}

QVariant ValueOfField(const TField& field) {
  if (field.IsNull() || (IsDateType(field.DataType()) && field.AsDateTime() < kFirstDate)) return {};
  return field.Value();
}

bool KeyMatches(const QVariant& cell, const QVariant& key) {
  if (!VarIsNull(cell)) return VarIsNumeric(cell) == VarIsNumeric(key) && cell == key;
  const QString text = VarToStr(key);
  return text.isEmpty() || text == kNullKey || text == "-1";
}

int CompareKeyItem(const QVariant& cell, const QVariant& key) {
  if (VarIsDate(key)) {
    const QDateTime value = cell.toDateTime();
    const QDateTime wanted = key.toDateTime();
    return (value > wanted) - (value < wanted);
  }
  if (!VarIsNumeric(key)) return CompareTurkish(VarToStr(cell), VarToStr(key));
  const double value = cell.toDouble();
  const double wanted = key.toDouble();
  return (value > wanted) - (value < wanted);
}

// What FindKey is given for a NULL cell. A date is given as none, which the search takes for NULL: a row
// whose date is empty, as a record stored without a start date, is found.
QVariant NullKeyItem(TFieldType type) {
  if (IsDateType(type)) return VarFromDateTime(kNoDate);
  return type == ftSmallint || type == ftFloat ? QVariant(0) : QVariant(QString(kNullKey));
}

}  // namespace

QStringList TKavrelGrid2::KeyFields() const {
  const TXQuery* query = SourceQuery();
  if (!query) return {};
  // The query's key lines mostly stay as they were, and are taken apart again only when they change.
  if (query->MasterFields() != key_fields_.lines) key_fields_ = {query->MasterFields(), KeyFieldsOf(*query)};
  return key_fields_.fields;
}

QVariantList TKavrelGrid2::KeyOf(int record) const {
  QVariantList key;
  if (record < 0) return key;
  for (const int column : KeyColumns()) key << Value(record, column);
  return key;
}

std::vector<int> TKavrelGrid2::KeyColumns() const {
  const QStringList fields = KeyFields();
  // A list looks its key up several times a reading, and its columns and key seldom change.
  if (fields != key_columns_.fields || ColumnsVersion() != key_columns_.version) {
    std::vector<int> columns;
    for (const QString& field : fields) columns.push_back(ColumnIndex(field));
    key_columns_ = {.fields = fields, .version = ColumnsVersion(), .columns = std::move(columns)};
  }
  return key_columns_.columns;
}

int TKavrelGrid2::FindRecord(const QVariantList& key, int likely) const {
  return FindRecord(KeyColumns(), key, likely);
}

int TKavrelGrid2::FindRecord(const std::vector<int>& columns, const QVariantList& key, int likely) const {
  if (columns.empty() || key.isEmpty()) return -1;
  const auto matches = [&](int record) {
    for (int item = 0; item < std::ssize(columns); ++item)
      if (!KeyMatches(Value(record, columns[item]), key.value(item))) return false;
    return true;
  };
  if (likely >= 0 && likely < RecordCount() && matches(likely)) return likely;
  if (const int focused = FocusedRecord(); focused >= 0 && matches(focused)) return focused;
  // Most lists come in the order of their key, so the search starts where the whole key would stand in
  // that order.
  const int count = RecordCount();
  const auto records = std::views::iota(0, count);
  const auto before_key = [&](int record) {
    for (int item = 0; item < std::ssize(columns); ++item)
      if (const int order = CompareKeyItem(Value(record, columns[item]), key.value(item)); order != 0)
        return order < 0;
    return false;
  };
  const int start = std::ranges::partition_point(records, before_key) - records.begin();
  for (int step = 0; step < count; ++step)
    if (const int record = (start + step) % count; matches(record)) return record;
  return -1;
}

int TKavrelGrid2::FindRecordByKey(const QString& keys, int likely) const {
  if (!Snapshot()) return -1;
  const QStringList items = SplitLines(keys);
  const std::vector<int> columns = KeyColumns();
  QVariantList key;
  for (const int column : columns) {
    if (column < 0) return -1;
    key << ValueFromText(items.value(key.size()), Snapshot()->FieldTypeOf(column));
  }
  return FindRecord(columns, key, likely);
}

void TKavrelGrid2::LocateFocusedRecord() {
  const int record = FocusedRecord();
  if (record < 0) return;
  QVariantList key = KeyOf(record);
  if (!key.isEmpty() && Snapshot()) {
    const QStringList fields = KeyFields();
    for (int item = 0; item < key.size(); ++item)
      if (VarIsNull(key[item]) && ColumnIndex(fields[item]) >= 0)
        key[item] = NullKeyItem(Snapshot()->FieldTypeOf(ColumnIndex(fields[item])));
    const QScopedValueRollback locating(locating_, true);
    SourceQuery()->FindKey(key);
  }
  if (AfterNavigate) AfterNavigate();
}

void TKavrelGrid2::Navigate(TFetchOperation operation) {
  // The query moves while it is still opening, before it has told the grid to open.
  if (!active_ || (DataLoadEnable && loaded_sql_ != SQL())) Refresh();
  LoadIfWaiting();
  const std::vector<int> records = FilteredRecords();
  if (records.empty()) return;
  const auto last = std::ssize(records) - 1;
  const auto place = std::ranges::find(records, FocusedRecord()) - records.begin();
  // Without a focused record the grid has no place to move from.
  if (place > last) return;
  const auto wanted = operation == foFirst   ? 0
                      : operation == foLast  ? last
                      : operation == foPrior ? place - 1
                                             : place + 1;
  FocusRecord(records[std::clamp<qsizetype>(wanted, 0, last)]);
  if (wanted >= 0 && wanted <= last) LocateFocusedRecord();
}

// The database computes "CLC_" and "KCF_" fields, and the screen fills columns without a field from other
// rows too.
bool TKavrelGrid2::MirrorsWholeRows() const {
  return std::ranges::none_of(CellData().columns, [](const GridColumn& column) {
    const QString field = BareFieldName(column.DataField);
    return field.isEmpty() || field.startsWith("CLC_") || field.startsWith("KCF_");
  });
}

void TKavrelGrid2::QueryOpened() {
  const bool reopened = SourceQuery()->IntRefresh();
  if (std::exchange(change_mirrored_, false) && reopened && loaded_sql_ == SQL()) return;
  Refresh();
  loaded_by_reopening_ = reopened;
}

void TKavrelGrid2::DataChanged(const QString& keys, const std::function<QString()>& values, TQueryType kind) {
  const bool just_loaded = kind != qtSelect && std::exchange(loaded_by_reopening_, false);
  if (!DataLoadEnable || !active_ || locating_ || keys.trimmed().isEmpty()) return;
  if (!IntegratedWithQuery && !SourceQuery()->Found()) return;
  if (kind == qtInsert && !just_loaded) Refresh();
  LoadIfWaiting();

  // The notice gives a new row's whole key, with the query's LastRecordId in the fields that the database
  // filled in. A new row mostly comes last.
  const int record = FindRecordByKey(keys, kind == qtInsert ? RecordCount() - 1 : -1);
  if (kind == qtUpdate || kind == qtDelete) change_mirrored_ = record >= 0 && MirrorsWholeRows();
  if (record < 0) return;

  if (kind == qtInsert) return FocusRecord(record);
  if (kind == qtDelete) {
    written_records_.clear();
    return DeleteRecord(record);
  }
  WriteValues(record, values());
  if (kind == qtUpdate) {
    if (OnAfterScroll) OnAfterScroll();
    if (OnWriteData) OnWriteData(record);
  } else {
    if (OnAfterScrollAfterSelect) OnAfterScrollAfterSelect();
    FocusRecord(record);
  }
}

void TKavrelGrid2::WriteValues(int record, const QString& values) {
  QHash<QString, QString> written;
  for (const QString& line : SplitLines(values))
    if (line.contains(':')) written.insert(BareFieldName(line.section(':', 0, 0)), line.section(':', 1));

  const TXQuery& query = *SourceQuery();
  for (int column = 0; column < ColumnCount(); ++column) {
    const QString name = BareFieldName(ColumnAt(column).DataField);
    const TField* field = name.isEmpty() || query.State() != dsBrowse ? nullptr : query.FindField(name);
    // A field that the query has is exact, where the notice's text may be rounded or cut at a line break.
    if (!field && !written.contains(name)) continue;
    QVariant value =
        field ? ValueOfField(*field) : ValueFromText(written[name], Snapshot()->FieldTypeOf(column));
    if (VarToStr(value).isEmpty()) value = {};
    if (value != Value(record, column)) SetValue(record, column, value);
  }
}

void TKavrelGrid2::QuickSearch(int column, const QString& text) {
  if (!Snapshot()) return;
  FindByColumn(*SourceQuery(), ColumnAt(column).DataField, Snapshot()->FieldTypeOf(column), text,
               SQLFilter.trimmed().isEmpty() ? SourceQuery()->GetFilter() : SQLFilter);
}
