// TXQuery: opening, its fields, and where it stands afterwards.

#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "database/dataset/message_markers.h"
#include "database/dataset/server_context.h"
#include "database/dataset/xquery.h"
#include "database/driver/logged_calls.h"
#include "database/driver/table_reader.h"
#include "platform/base/format_settings.h"
#include "platform/base/text.h"

namespace {

constexpr int kDatabaseNameMissing = -1409;
constexpr int kTextMissing = -1410;
constexpr int kSuppFieldsMissing = -1412;
constexpr int kSuppKeyMissing = -1414;

constexpr int kMostKeyFields = 21;
constexpr int kDefaultPacketSize = 250;
constexpr int kLongestString = 255;

// Makes the definitions of the columns from `first` on those of their fields, in place: the columns are
// copied whole, and most need nothing changed.
void MakeDataSetFields(std::vector<TFieldDef>& defs, std::size_t first, const QString& table_prefix) {
  const auto is_small = [](QChar unit) { return unit >= u'a' && unit <= u'z'; };
  for (auto column = defs.begin() + qsizetype(first); column != defs.end(); ++column) {
    if (!table_prefix.isEmpty())
      column->Name = table_prefix + AsciiUpper(column->Name);
    else if (std::ranges::any_of(QStringView(column->Name), is_small))
      column->Name = AsciiUpper(std::move(column->Name));
    if (IsMemoType(column->DataType) || column->Size > kLongestString) {
      column->DataType = ftBlob;
      column->HoldsText = true;
      column->Size = 0;
    }
  }
}

// Whether the fields are those that the columns give without a table's name before theirs, as a dataset
// opened again over the same statement has them already: a field's name was put in capitals, and so is the
// column's that has the same characters.
bool FieldsOfColumns(const std::vector<TField*>& fields, const std::vector<TFieldDef>& columns) {
  if (fields.empty() || fields.size() != columns.size()) return false;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TFieldDef& field = fields[i]->Definition();
    const TFieldDef& column = columns[i];
    const bool blob = IsMemoType(column.DataType) || column.Size > kLongestString;
    if (field.DataType != (blob ? ftBlob : column.DataType) || field.Size != (blob ? 0 : column.Size) ||
        field.HoldsText != (blob || column.HoldsText) || field.FieldKind != column.FieldKind)
      return false;
    const bool same_name =
        (field.Name.constData() == column.Name.constData() && field.Name.size() == column.Name.size()) ||
        field.Name == column.Name;
    if (!same_name) return false;
  }
  return true;
}

// Every date field takes it at each opening; it changes only with the user's settings.
const QString& DateEditMask() {
  thread_local int version = -1;
  thread_local QString mask;
  const int current = FormatSettingsVersion();
  if (current == version) return mask;
  version = current;
  mask = "!";
  for (const QChar letter : FormatSettings().ShortDateFormat)
    mask += QStringView(u"dmyDMY").contains(letter) ? u'0' : u'/';
  mask += ";1;_";
  return mask;
}

}  // namespace

void TXQuery::DoBeforeOpen() {
  if (!IntRefresh()) ChooseDataBase();
  TXKavSet::DoBeforeOpen();
  if (!IntRefresh()) {
    ReadDefinition();
    if (!Session().Log_Tutulacak) log_ = false;
  }
  JoinLoggedDataBase();
}

void TXQuery::ReadDefinition() {
  if (SQL().isEmpty()) RaiseDBError(GetMessageText(kTextMissing));
  if (!TableName.isEmpty() && !SuppTableName.isEmpty() && SuppFieldCount == 0)
    RaiseDBError(GetMessageText(kSuppFieldsMissing));
  key_lines_.clear();
  key_values_.clear();
  key_fields_.clear();
  supp_key_name_.clear();
  for (const QString& line : master_fields_) {
    if (line.startsWith(u'*'))
      supp_key_name_ = line.mid(1).trimmed();
    else if (key_lines_.size() < kMostKeyFields)
      key_lines_ << (DataBaseType() == dtMsSQL ? AsciiUpper(line.trimmed()) : line.trimmed());
  }
  if (!SuppTableName.isEmpty() && supp_key_name_.isEmpty()) RaiseDBError(GetMessageText(kSuppKeyMissing));
}

void TXQuery::InternalOpen() {
  last_executed_.clear();
  try {
    if (OpenWithLock()) ExecCommand(LockReadSQL(DataBaseType(), lock_table_, lock_condition_), {});
    table_mode_ = !executing_ && !TableName.isEmpty() && !key_lines_.isEmpty();
    if (table_mode_)
      OpenTable();
    else if (executing_ || IsStatementSQL(SQL()))
      RunText();
    else
      OpenText();
  } catch (const EKavrelDataBaseException& error) {
    RaiseDBError(error.Message(), DataBase());
  }
}

QVariant TXQuery::RecValue(const QString& sql, SqlParams params) {
  Close();
  SetSQL(sql);
  StoreParams(params);
  LastErr = {};
  ChooseDataBase();
  if (SQL().isEmpty()) RaiseDBError(GetMessageText(kTextMissing));
  if (DataBaseType() == dtMsSQL && DataBaseName().trimmed().isEmpty())
    RaiseDBError(GetMessageText(kDatabaseNameMissing));
  JoinLoggedDataBase();
  QString text = SetParamsValues().trimmed();
  if (!GetOptions(xqoNoDovizConvert)) text = MapCurrencyTable(text, DataBaseType());
  QVariant value;
  try {
    value = BaseDbQueryValue(*connection_, Prepared(text));
  } catch (const EKavrelDataBaseException& error) {
    RaiseDBError(error.Message(), DataBase());
  }
  if (!FetchFromNativeQuery && value.typeId() == QMetaType::QString) {
    const QString& read = *static_cast<const QString*>(value.constData());
    if (HasMessageMarker(read)) value = TranslateMessageMarker(read);
  }
  return value;
}

void TXQuery::RunText() {
  last_executed_ = WithQueryInfo(SetParamsValues());
  ExecCommand(last_executed_, {});
  FetchLastRecordId();
}

void TXQuery::OpenText() {
  QString sql = SetParamsValues().trimmed();
  if (!GetOptions(xqoNoDovizConvert)) sql = MapCurrencyTable(sql, DataBaseType());
  ResultSet result = BaseDbQueryOpen(*connection_, Prepared(sql));
  if (result.Fields().empty()) return;
  if (!FetchFromNativeQuery) TranslateMessageMarkers(result.rows);
  DescribeColumns(result);
  SetRows(std::move(result.rows));
}

void TXQuery::OpenTable() {
  if (!table_) table_ = std::make_unique<TIntSQLQuery>();
  const QString table = GetOptions(xqoNoDovizConvert) ? TableName : MapCurrencyTableName(TableName);
  table_->DataBaseType = DataBaseType();
  table_->TableName = DataBaseType() == dtMsSQL ? AsciiUpper(table) : table;
  table_->IndexFieldNames = key_lines_.join(u';');
  table_->Filter = GetFilter();
  table_->SelectedFields =
      GetOptions(xqoSelectedFields) ? QueryParse(SQL(), qtSelect, kSelectList).Query : "";
  table_->MaxRecord = PacketSize == -1 ? kDefaultPacketSize : PacketSize;
  table_->IsItWorkPlace = is_workplace_;
  table_->OnGridSQLGenereted = OnGridSQLGenereted;
  table_->Open(connection_);
  DescribeColumns(table_->Packet());
  SetRows({});
}

void TXQuery::SetFilter(const QString& condition) {
  if (!table_) return;
  table_->SetFilter(condition);
  ReopenTable();
}

void TXQuery::SetOrderFields(const QStringList& field_names, const QStringList& directions) {
  if (!table_) return;
  table_->SetOrderFields(field_names, directions);
  ReopenTable();
}

void TXQuery::ReopenTable() {
  if (!Active() || !table_mode_) return;
  try {
    table_->Open(connection_);
  } catch (const EKavrelDataBaseException& error) {
    RaiseDBError(error.Message(), DataBase());
  }
}

void TXQuery::DescribeSuppTable() {
  const QString sql = "Select * From " + AsciiUpper(SuppTableName) + "  WHERE 1=2 ";
  try {
    supp_fields_ = BaseDbQueryOpen(*connection_, Prepared(sql)).Fields();
  } catch (const EKavrelADOLayerException& error) {
    RaiseDBError(error.Message(), DataBase(), sql);
  }
  if (std::ssize(supp_fields_) > SuppFieldCount) supp_fields_.resize(SuppFieldCount);
}

void TXQuery::DescribeColumns(const ResultSet& result) {
  if (!HasSuppTable())
    supp_fields_.clear();
  else if (!IntRefresh())
    DescribeSuppTable();

  identities_ = result.identities;
  const bool columns_only = !HasSuppTable() && ExtraFields.isEmpty();
  // The fields that the same columns gave still stand, or come back from the closing that retired them.
  const bool given_before =
      columns_only && result.shared_fields && result.shared_fields == fields_columns_ &&
      (FieldCount() > 0 ? FieldsVersion() == fields_columns_version_ : ReviveFields(fields_columns_version_));
  fields_columns_ = nullptr;
  // Over the same fields, and without supplementary ones, each key's look-up finds the field it found.
  if (!given_before) key_fields_.clear();
  if (given_before || (columns_only && FieldsOfColumns(Fields(), result.Fields()))) {
    // The fields stay as they stand, as they would were they defined again from the same columns.
    main_field_count_ = FieldCount();
    ShowRow(-1);
    KeepColumnsOfFields(result);
    return SetUpFields();
  }

  std::vector<TFieldDef> defs;
  defs.reserve(result.Fields().size() + supp_fields_.size());
  defs.insert(defs.end(), result.Fields().begin(), result.Fields().end());
  MakeDataSetFields(defs, 0, HasSuppTable() ? AsciiUpper(TableName) + '.' : QString());
  main_field_count_ = static_cast<int>(defs.size());
  defs.insert(defs.end(), supp_fields_.begin(), supp_fields_.end());
  if (!supp_fields_.empty()) MakeDataSetFields(defs, main_field_count_, AsciiUpper(SuppTableName) + '.');
  const QStringList extra =
      ExtraFields.isEmpty() ? QStringList() : ExtraFields.split(u';', Qt::SkipEmptyParts);
  for (const QString& item : extra) {
    const QString name = AsciiUpper(item.trimmed());
    if (!name.isEmpty() && std::ranges::find(defs, name, &TFieldDef::Name) == defs.end())
      defs.push_back({name, ftString, 1, fkInternalCalc});
  }
  DefineFields(defs);
  if (columns_only) KeepColumnsOfFields(result);
  SetUpFields();
}

void TXQuery::KeepColumnsOfFields(const ResultSet& result) {
  fields_columns_ = result.shared_fields;
  fields_columns_version_ = FieldsVersion();
}

void TXQuery::SetUpFields() {
  for (TField* field : Fields()) {
    if (field->FieldKind() == fkInternalCalc) {
      field->ReadOnly = true;
      field->Tag = kExtraFieldTag;
      field->DisplayLabel = "EXTRA";
    } else if (field->Tag == kExtraFieldTag) {
      // It was an extra field at an earlier open.
      field->ReadOnly = false;
      field->Tag = 0;
      field->DisplayLabel = field->FieldName();
    }
    if (IsDateType(field->DataType())) field->EditMask = DateEditMask();
  }
}

bool TXQuery::IsAutoInc(const TField& field) {
  CheckActive();
  if (!ColumnSchemaSupport)
    RaiseDBError("IsAutoInc method can be invoked when columnschemasupport is enable");
  return std::ranges::count(identities_, field.Index()) > 0;
}

TXQuery::Landing TXQuery::LandingAfterOpen() const {
  using enum Landing;
  // Each list is in the order of its setting's values.
  switch (open_for_) {
    case ofOpen:
      return stand_alone_ ? kFirst : std::array{kInsert, kFirst, kLast}[AfterOpenOpr];
    case ofInsert:
      return std::array{kInsert, kFirst, kLast, kNone}[AfterInsertOpr];
    case ofUpdate:
      return std::array{kAfterKey, kFirst, kNone, kLast, kBeforeKey, kInsert}[AfterUpdateOpr];
    case ofDelete:
      return std::array{kInsert, kLast, kFirst, kNone, kAtKey, kAtKey}[AfterDeleteOpr];
  }
  return kNone;
}

void TXQuery::DoAfterOpen() {
  using enum Landing;
  const Landing landing = LandingAfterOpen();
  const bool has_rows = table_mode_ ? table_->Found() : !IsEmpty();
  SetEnds(false, !has_rows && !FromGrid);
  TFetchOperation reported = foFirst;

  if (landing == kInsert) {
    found_ = has_rows;
    Insert();
  } else if (landing == kFirst || landing == kLast) {
    reported = landing == kFirst ? foFirst : foLast;
    Fetch(reported);
    if (!found_ && !(stand_alone_ && open_for_ == ofOpen)) Insert();
  } else if (landing != kNone) {
    reported = landing == kBeforeKey || (landing == kAtKey && AfterDeleteOpr == adPrior) ? foPrior : foNext;
    if (LocateBackedUpKey() && landing != kAtKey) Fetch(reported);
  }
  if (!found_ && open_for_ == ofDelete) Insert();

  if (!Active()) return;
  SetState(State());
  if (OnRetrieveData) OnRetrieveData(reported, false);
  Fire(OnActivated);
}

void TXQuery::InternalClose() {
  if (table_) table_->Close();
  SetRows({});
  // A loop over a query that did not open must end.
  SetEnds(false, true);
  row_posted_ = false;
  if (!IntRefresh() || executing_) {
    key_fields_.clear();
    RetireFields();
  }
}

void TXQuery::DoAfterClose() {
  if (OnRetrieveData) OnRetrieveData(foFirst, false);
}
