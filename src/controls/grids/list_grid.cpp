/*
 * Fills a grid from a copy of a query's records and lets code read, change, delete and select
 * them. BindToQuery copies each row into a hash keyed by upper-case field name, and the source
 * finds a column's value there by the key that Bind prepared. SetSQLText and Refresh both lead to
 * ReadSQL, which runs the statement and binds its result. Calls that take a screen row turn it
 * into a record with RecordAt first.
 */
#include "controls/grids/list_grid.h"

#include "controls/edits/control_values.h"
#include "database/dataset/xquery.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"

namespace {

// 1 January 1900, which stands for a date that is missing.
constexpr TDateTime kFirstDate = 2.0;

QVariant DefaultOf(TKavrel_GridColumType type) {
  if (type == CtypeString) return QString();
  if (type == CtypeInt || type == CtypeDouble) return 0;
  return type == CtypeBoolean ? QVariant(false) : QVariant();
}

// A date below 0 is replaced, so -1 is stored as 2.0, while 0 and later dates pass unchanged.
QVariant StoredValueOf(const TField& field) {
  if (IsDateType(field.DataType()) && field.AsDateTime() < 0) return VarFromDateTime(kFirstDate);
  return field.IsBlob() ? QVariant(field.AsString()) : field.Value();
}

class TKavrelXkavSetDataSource : public GridSource {
 public:
  // Keys are held by column position, so this must run before any value is read and again when the
  // columns change. A column without a DataField keeps its values under its Name.
  void Bind(const GridColumns& columns) override {
    columns_ = &columns;
    keys_.clear();
    for (const GridColumn& column : columns)
      keys_ << AsciiUpper(column.DataField.isEmpty() ? column.Name : column.DataField);
  }

  int RecordCount() const override { return static_cast<int>(records.size()); }

  // A boolean is true only if the stored text matches the column's True text; anything else, null
  // included, reads false.
  QVariant Value(int record, int column) const override {
    const GridColumn& declared = (*columns_)[column];
    const QVariant value = records[record].Values.value(keys_[column]);
    if (declared.GridColumnType == CtypeBoolean) return SameText(VarToStr(value), declared.BoolToStr.True);
    return VarIsNull(value) ? DefaultOf(declared.GridColumnType) : value;
  }

  void SetValue(int record, int column, const QVariant& value) override {
    if (record >= RecordCount()) return;
    const GridColumn& declared = (*columns_)[column];
    QVariant& stored = records[record].Values[keys_[column]];
    // Null stays null for a column with a DataField, though Value shows it as the type's default;
    // GetItem still sees the null.
    if (declared.GridColumnType == CtypeBoolean)
      stored = value.toBool() ? declared.BoolToStr.True : declared.BoolToStr.False;
    else
      stored = VarIsNull(value) && declared.DataField.isEmpty() ? DefaultOf(declared.GridColumnType) : value;
  }

  void DeleteRecord(int record) override { records.erase(records.begin() + record); }

  std::vector<TQueryData> records;

 private:
  const GridColumns* columns_ = nullptr;
  QStringList keys_;
};

}  // namespace

QVariant TQueryData::GetValueDef(const QString& name, const QVariant& fallback) const {
  const QVariant value = Values.value(AsciiUpper(name));
  return VarIsNull(value) ? fallback : value;
}

void TQueryData::SetValue(const QString& name, const QVariant& value) {
  Values.insert(AsciiUpper(name), value);
}

QJsonObject TQueryData::ToJson() const { return {{"Values", QJsonObject::fromVariantHash(Values)}}; }

void TKavrelCxGrid::BindToQuery(TXQuery& query) {
  auto source = std::make_unique<TKavrelXkavSetDataSource>();
  QStringList names;
  for (const TField* field : query.Fields()) names << AsciiUpper(field->FieldName());
  for (const TDataSet& row : query) {
    QVariantHash& values = source->records.emplace_back().Values;
    // Fields whose names differ only in case share one key, and the last one wins.
    for (int index = 0; index < names.size(); ++index)
      values.insert(names[index], StoredValueOf(row.Field(index)));
  }
  query.FetchFromNativeQuery = false;
  SetSource(std::move(source));
  if (OnAfterBind) OnAfterBind();
}

void TKavrelCxGrid::SetSQLText(const QString& sql) {
  if (sql == sql_text_) return;
  sql_text_ = sql;
  ReadSQL();
}

void TKavrelCxGrid::Refresh() {
  // Keeps a source that was not read from a statement; ReadSQL would replace it with an empty one.
  if (sql_text_.trimmed().isEmpty()) return RecordsChanged();
  ReadSQL();
}

void TKavrelCxGrid::ReadSQL() {
  if (sql_text_.trimmed().isEmpty()) return SetSource(std::make_unique<TKavrelXkavSetDataSource>());
  TXQuery query;
  query.RecSQL(sql_text_);
  // Columns made for one statement stay for the next, so its new fields get no column of their
  // own.
  if (ColumnCount() == 0) {
    for (const TField* field : query.Fields()) {
      GridColumn column;
      column.DataField = AsciiUpper(field->FieldName());
      column.Title = ColumnTitle(field->FieldName());
      AddColumn(column);
    }
  }
  BindToQuery(query);
}

int TKavrelCxGrid::SelectedIndex() const {
  const std::vector<int> records = SelectedRecords();
  return records.empty() ? -1 : records.front();
}

// The pointer leads into the source's vector: deleting this or an earlier record, or binding
// again, makes it unusable.
TQueryData* TKavrelCxGrid::GetItem(int record) const {
  auto* source = dynamic_cast<TKavrelXkavSetDataSource*>(&Source());
  return source && record >= 0 && record < RecordCount() ? &source->records[record] : nullptr;
}

QVariant TKavrelCxGrid::GetCells(int column, int row) const {
  const int record = RecordAt(row);
  return record < 0 ? QVariant(0) : Value(record, column);
}

void TKavrelCxGrid::SetCellValue(int column, int row, const QVariant& value) {
  SetValue(RecordAt(row), column, value);
}

void TKavrelCxGrid::SetRowCount(int records) {
  if (auto* cells = dynamic_cast<MemorySource*>(&Source())) cells->SetRecordCount(records);
  RecordsChanged();
}

void TKavrelCxGrid::DeleteRow(int record) {
  if (record >= 0 && record < RecordCount() && (!OnDataDelete || OnDataDelete(record))) DeleteRecord(record);
}

void TKavrelCxGrid::ClearItems() {
  // Goes backwards so that a deletion does not shift the records still to be visited. Those that
  // OnDataDelete refuses remain.
  for (int record = RecordCount() - 1; record >= 0; --record) DeleteRow(record);
}

void TKavrelCxGrid::SelectRow(int record) {
  if (record < 0 || record >= RecordCount()) return;
  ClearFilter();
  FocusRecord(record);
}

void TKavrelCxGrid::SetControlValues() {
  const int record = SelectedIndex();
  for (int index = 0; record >= 0 && index < ColumnCount(); ++index) {
    const GridColumn column = ColumnAt(index);
    if (!column.Control) continue;
    const TQueryData* item = GetItem(record);
    // A query record gives its stored value, so a boolean arrives as its text and a null number as
    // empty text, not 0.
    const QVariant value = item ? item->GetValueDef(column.DataField, QString()) : Value(record, index);
    if (column.OnSetControlValues)
      column.OnSetControlValues(*column.Control, value);
    else
      SetControlText(*column.Control, VarToStr(value));
  }
}

void TKavrelCxGrid::DblClick() {
  // Comes first so that the controls are already filled when the base class handles the double
  // click.
  SetControlValues();
  TGrid::DblClick();
}

// Without a parent form the third part is empty, which leaves two underscores in a row.
QString TKavrelCxGrid::GetRegKey() const {
  const TForm* form = ParentForm(this);
  return QStringList{ClassNameOf(*this), objectName(), form ? ClassNameOf(*form) : QString(), SessionKey()}
      .join('_');
}
