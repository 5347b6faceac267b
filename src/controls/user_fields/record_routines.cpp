#include "controls/user_fields/record_routines.h"

#include "controls/user_fields/multi_language_server.h"
#include "controls/user_fields/user_field_panel.h"
#include "core/baselib/messages.h"
#include "core/baselib/siblings.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/write_checks.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "platform/base/string_list.h"

namespace {

constexpr int kCopyFailedModule = 42;
constexpr int kCopyFailed = 668;
constexpr int kServerMissing = -9704;

TDateTime EmptyDate() { return EncodeDate(1900, 1, 1); }

}  // namespace

bool KulAlanSahasiMi(const QString& field_name, const TPnlCRMKulAlan& panel) {
  return IndexOfText(panel.UserDefinedFields(), field_name) >= 0;
}

void KulAlanSahalariniHaricTut(TXQuery& record, const TPnlCRMKulAlan& panel) {
  for (const TField* field : record.Fields())
    if (KulAlanSahasiMi(field->FieldName(), panel)) record.SetFieldFlagValue(field->Index(), false);
}

void KulAlanSahalariniKaydet(const QString& table, const QString& key_column, const TXQuery& record,
                             bool check_date_lock, bool workplace) {
  if (QString refusal; check_date_lock && !KilitTarihiAlanlariUygunMu(record, refusal))
    RaiseWarning(GetModulMessageText(16832, kStockModule) + kLineBreak + refusal);

  TXQuery row;
  row.SetLog(true);
  row.AfterInsertOpr = aiNone;
  row.AfterUpdateOpr = auNone;
  row.SetTable(table, {key_column});
  if (!row.RecSQL("SELECT * FROM " + table + " WHERE " + key_column + " = " +
                  SahaDegeriSQL(key_column, record) + (workplace ? GetWorkPlaceMarker() : QString())))
    row.Insert();
  for (TField* field : row.Fields()) *field = record[field->FieldName()];
  row.Post();
}

QString SahaDegeriSQL(const QString& field_name, const TDataSet& record) {
  const TField& field = record[field_name];
  if (IsIntegerType(field.DataType())) return QString::number(field.AsLargeInt());
  if (IsFloatType(field.DataType())) return FloatToSQLStr(field.AsFloat());
  return IsDateType(field.DataType()) ? DateTimeToSQL(field.AsDateTime()) : SQLQuotedStr(field.AsString());
}

bool TarihKilidiUygunMu(QString& refusal, TDateTime date) {
  refusal = date <= EmptyDate() ? QString() : DateLockText(date);
  return refusal.isEmpty();
}

bool KilitTarihiAlanlariUygunMu(const TXQuery& record, QString& refusal) {
  if (record.LockDateFields.isEmpty()) return true;
  for (const TField* field : record.Fields()) {
    if (!IsDateType(field->DataType()) || DBCompareStr(field->FieldName(), record.LockDateFields) != 0)
      continue;
    // A record without a date is tested too, as the earliest one there could be.
    if (!TarihKilidiUygunMu(refusal, std::max(field->AsDateTime(), EmptyDate() + EncodeTime(0, 0, 1))))
      return false;
  }
  return true;
}

void KayitKopyala(TDataSet& target, const QString& table, const QString& source_key,
                  const QString& key_column, const QString& new_key) {
  if (table.isEmpty() || source_key.isEmpty() || key_column.isEmpty() || new_key.isEmpty()) return;
  const TXQuery source(SQLWithNoLock("SELECT * FROM " + table + " WHERE " + key_column + " = $0"),
                       source_key);
  if (!source.Found()) return;
  try {
    target[key_column] = new_key;
    for (int index = 1; index < source.FieldCount(); ++index) target.Field(index) = source.Field(index);
  } catch (const Exception& error) {
    throw Exception(GetModulMessageText(kCopyFailed, kCopyFailedModule) + kLineBreak + error.Message());
  }
}

void CokDilliVeriGirisiAc(const QString& key, int kind) {
  const TBasisClass& session = Session();
  const auto run =
      GuardedExport(LoadDLL(session.OrtakProgDir() + kMultiLanguageLibrary), kMultiLanguageDataEntry);
  if (!run) RaiseWarning(kServerMissing);
  run({session.MainFormHandle, session.DataBaseName, session.DB_HostName, session.DB_UserName,
       session.DB_PassWord, key, kind});
}
