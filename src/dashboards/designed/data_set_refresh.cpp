#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/rights/date_locks.h"
#include "dashboards/designed/definitions.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"
#include "platform/data/memory_dataset.h"
#include "platform/database/driver.h"
#include "platform/odbc/odbc_driver.h"

namespace {

constexpr int kNotANumber = -94800;
constexpr int kNotADate = -94801;
// Free reports: whoever may run them may see the rows of a free-report data set.
constexpr int kReportsModule = 14;
constexpr int kFreeReportProgram = 108;

using Compare = TMemFilterCondition::Compare;

// The parts of a filter line.
enum { kField, kOperator, kSource, kControlOrQuery, kControlText };

Compare CompareOf(const QString& code) {
  static const QMap<QString, Compare> kCompares{
      {"EQ", Compare::kEqual},   {"NE", Compare::kNotEqual},    {"LT", Compare::kLess},
      {"GT", Compare::kGreater}, {"LE", Compare::kLessOrEqual}, {"GE", Compare::kGreaterOrEqual},
      {"CO", Compare::kLike},    {"NC", Compare::kLike},        {"IN", Compare::kIn},
      {"NI", Compare::kIn}};
  return kCompares.value(code, Compare::kEqual);
}

bool QuotedType(TFieldType type) {
  return type == ftString || type == ftWideString || type == ftMemo || type == ftDate || type == ftTime ||
         type == ftDateTime || type == ftUnknown;
}

bool IsLike(const QString& code) { return code == "CO" || code == "NC"; }

// A control's text as a value of the field: a number only when it is one.
QVariant ParsedValue(const TField& field, const QString& text) {
  const TFieldType type = field.DataType();
  if (IsNumericType(type)) {
    std::optional<double> number = TryStrToFloat(text);
    if (!number) number = TryStrToFloat(text, TFormatSettings::Invariant());
    if (!number) RaiseWarning(kNotANumber, field.FieldName(), text);
    return *number;
  }
  if (IsDateType(type)) {
    std::optional<TDateTime> date = TryStrToDateTime(text);
    if (!date) RaiseWarning(kNotADate, field.FieldName(), text);
    return VarFromDateTime(*date);
  }
  if (type == ftBoolean) return SameText(text.trimmed(), "true") || text.trimmed() == "1";
  return text;
}

// The value as the filter's text shows it.
QString ValueText(const TField& field, const QString& value) {
  if (QuotedType(field.DataType())) return QuotedStr(value);
  return value.trimmed();
}

QString Prefix(const TKisitOperator& op) { return op.negated ? " NOT " : ""; }

// The condition and its text for a value typed into one of the form's controls.
std::pair<TMemFilterCondition, QString> FromControl(const TField& field, const TKisitOperator& op,
                                                    const QString& text) {
  TMemFilterCondition condition{
      .field = field.FieldName(), .compare = CompareOf(op.code), .negated = op.negated};
  if (IsLike(op.code)) {
    const QString pattern = u'%' + text + u'%';
    condition.values = {pattern};
    return {condition, Prefix(op) + field.FieldName() + op.sql + QuotedStr(pattern)};
  }
  // A number field takes each item of a list; a text is one value, commas and all.
  const QStringList items = op.code == "IN" || op.code == "NI"
                                ? (IsNumericType(field.DataType()) ? text.split(u',') : QStringList{text})
                                : QStringList{text};
  QStringList shown;
  for (const QString& item : items) {
    condition.values.append(ParsedValue(field, item));
    shown.append(ValueText(field, item));
  }
  const QString value = shown.join(u',');
  const bool in = condition.compare == Compare::kIn;
  return {condition, Prefix(op) + field.FieldName() + op.sql + (in ? u'(' + value + u')' : value)};
}

// The same for the rows of a query; nothing when it gives none.
std::optional<std::pair<TMemFilterCondition, QString>> FromQuery(const TField& field,
                                                                 const TKisitOperator& op,
                                                                 const QString& query_body) {
  TXQuery query("SELECT " + query_body);
  if (query.IsEmpty()) return std::nullopt;
  TMemFilterCondition condition{
      .field = field.FieldName(), .compare = CompareOf(op.code), .negated = op.negated};
  if (condition.compare != Compare::kIn) {
    const QString value = query.Field(0).AsString();
    if (IsLike(op.code)) return FromControl(field, op, value);
    condition.values = {ParsedValue(field, value)};
    return std::pair{condition, Prefix(op) + field.FieldName() + op.sql + ValueText(field, value)};
  }
  QStringList shown;
  for (const TDataSet& row : query) {
    const QString value = row.Field(0).AsString();
    condition.values.append(ParsedValue(field, value));
    shown.append(ValueText(field, value));
  }
  return std::pair{condition, Prefix(op) + field.FieldName() + " IN (" + shown.join(u',') + u')'};
}

TFieldType FieldTypeOf(SqlType type) {
  switch (type) {
    case SqlType::Bit:
      return ftBoolean;
    case SqlType::TinyInt:
    case SqlType::SmallInt:
      return ftSmallint;
    case SqlType::Int:
      return ftInteger;
    case SqlType::BigInt:
      return ftLargeint;
    case SqlType::Decimal:
    case SqlType::Float:
      return ftFloat;
    case SqlType::Date:
      return ftDate;
    case SqlType::DateTime:
      return ftDateTime;
    case SqlType::Blob:
      return ftBlob;
    case SqlType::Memo:
      return ftMemo;
    default:
      return ftString;
  }
}

// "host,port" is how SQL Server's clients write a port; other drivers take it apart.
QList<std::pair<QString, QString>> ServerAttributes(const QString& driver, const QString& address) {
  const qsizetype comma = address.lastIndexOf(u',');
  if (comma < 0 || driver.contains("SQL Server", Qt::CaseInsensitive)) return {{"SERVER", address}};
  return {{"SERVER", address.left(comma).trimmed()}, {"PORT", address.mid(comma + 1).trimmed()}};
}

std::unique_ptr<DbConnection> ConnectOtherServer(const TSQLCon& source) {
  const QString driver = ReadPrgParam("DASHBOARD", "ODBCDRIVER").trimmed();
  OdbcProfile profile = SqlServerProfile(driver);
  const auto base = profile.connection_string;
  profile.connection_string = [base, driver](const DbSettings& settings) {
    if (driver.isEmpty()) return base(settings);
    QList<std::pair<QString, QString>> attributes{{"DRIVER", driver}};
    attributes += ServerAttributes(driver, settings.server);
    attributes += {{"DATABASE", settings.database}, {"UID", settings.user}, {"PWD", settings.password}};
    return OdbcConnectionString(attributes);
  };
  return MakeOdbcDriver(profile)->Connect(
      {.server = source.VTSunucu, .database = source.DBName, .user = source.UName, .password = source.Passw});
}

}  // namespace

void TVeriSeti::Refresh(const QStringList* filter) {
  switch (VERIKAYNAGI) {
    case vkKavrel:
      RefreshFromCompany();
      break;
    case vkMSSQL:
      RefreshFromOtherServer();
      break;
    case vkREST:
      RESTCLIENT->SendRequest();
      dataset_ = &RESTCLIENT->ClientDataset();
      break;
    case vkWebPage:
      return;
  }
  if (!dataset_) return;
  dataset_->ClearFilter();
  if (filter && !filter->isEmpty()) ApplyFilter(*filter);
  dataset_->First();
}

void TVeriSeti::RefreshFromCompany() {
  // On the connection of the thread that refreshes.
  TXQuery query;
  query.RecSQL("SELECT " + (SQLConn ? SQLConn->Sorgu : QString()));
  FillDataset(query);
}

void TVeriSeti::RefreshFromOtherServer() {
  TSQLCon& source = *SQLConn;
  if (!source.connection) source.connection = ConnectOtherServer(source);
  const std::unique_ptr<DbCursor> cursor = source.connection->Open("SELECT " + source.Sorgu);
  if (!own_dataset_) own_dataset_ = std::make_unique<TMemDataSet>();
  TMemDataSet& rows = *own_dataset_;
  rows.Close();
  for (const DbColumn& column : cursor->Columns())
    rows.AddField({.Name = column.name, .DataType = FieldTypeOf(column.type), .Size = column.size});
  rows.Open();
  {
    const ControlsDisabled still(rows);
    QVariantList cells;
    while (cursor->Next()) {
      cells.clear();
      for (int column = 0; column < static_cast<int>(cursor->Columns().size()); ++column)
        cells.append(cursor->Value(column));
      rows.AppendRecord(cells);
    }
  }
  rows.First();
  dataset_ = &rows;
}

void TVeriSeti::FillDataset(TDataSet& source) {
  if (!own_dataset_) own_dataset_ = std::make_unique<TMemDataSet>();
  own_dataset_->CopyFrom(source);
  source.Close();
  own_dataset_->First();
  dataset_ = own_dataset_.get();
}

void TVeriSeti::ApplyFilter(const QStringList& lines) {
  TMemFilter filter;
  for (const QString& line : lines) {
    const QStringList parts = line.split(u'|');
    const TField& field = dataset_->FieldByName(parts.value(kField));
    const TKisitOperator* op = FindKisitOperator(parts.value(kOperator));
    if (!op) continue;
    std::optional<std::pair<TMemFilterCondition, QString>> made;
    if (parts.value(kSource) == "0")
      made = FromControl(field, *op, parts.value(kControlText));
    else
      made = FromQuery(field, *op, parts.value(kControlOrQuery));
    if (!made) continue;
    filter.conditions.push_back(std::move(made->first));
    filter.text += (filter.text.isEmpty() ? "" : " AND ") + made->second;
  }
  dataset_->SetFilter(std::move(filter));
}

bool TVeriSeti::CustomWidgetHakKontrol(int veri_seti_inckeyno) {
  return TXQuery("SELECT COUNT(*)KONTROL FROM DWVERISETI WHERE INCKEYNO=#0", veri_seti_inckeyno)["KONTROL"]
             .AsInteger() > 0;
}

bool TVeriSeti::CustomWidgetViewHakKontrol(int sube, int sso_kullanici_id, const QString& view_name) {
  return TXQuery(
             "SELECT COUNT(VIEWNAME)KONTROL FROM TBLVIEWHAK WHERE SUBE_KODU=#0 AND KULLANICI_NO=#1 AND "
             "VIEWNAME=$2",
             sube, sso_kullanici_id, view_name)["KONTROL"]
             .AsInteger() <= 0;
}

bool TVeriSeti::CustomWidgetSerbestRaporHakKontrol(int, int) {
  const DateLockCheck now{.date = Now(), .show = false};
  for (const LockOperation operation : {LockOperation::kView, LockOperation::kInsert, LockOperation::kUpdate})
    if (CheckDateLock(kReportsModule, kFreeReportProgram, operation, now)) return true;
  return false;
}
