#include "finance/papers/bordro_changes.h"

#include <QDate>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/due_dates.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "finance/papers/paper_entry.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/paper_numbers.h"
#include "finance/papers/paper_prompts.h"
#include "platform/base/exception.h"

namespace {

void Log(const QString& table, const QString& text) {
  if (Session().Log_Tutulacak) WriteInternalLog(table, text);
}

void MarkOpen(int kind, const QString& bordro) {
  const QString yedek5 = QueryString(
      "SELECT YEDEK5 FROM " + PaperTable(kind) + " WHERE SC_ALB_NO = $0 AND " + Session().WhereXValue(),
      bordro);
  if (BordroTamamIsaretlenirMi(kind, yedek5)) BordroDurumYaz(kind, bordro, false);
}

}  // namespace

TDateTime BulkDueDate(TDateTime due, const BulkEntry& entry, int index) {
  if (entry.kind != 1) return due + index * entry.days;
  const QDate month = ToQDate(IncMonth(due, index));
  return EncodeDate(month.year(), month.month(), std::min(entry.days, month.daysInMonth()));
}

QString BulkSerial(const QString& serial, int index) {
  bool number = false;
  const qint64 value = serial.toLongLong(&number);
  if (!number) return serial;
  return QString::number(value + index).rightJustified(serial.size(), '0');
}

void TopluKayitOlustur(int kind, const QString& paper, const BulkEntry& entry) {
  const QString table = PaperTable(kind);
  TXQuery current("SELECT * FROM " + table + " WHERE SC_NO = $0 AND " + Session().WhereXValue(), paper);
  if (!current.Found()) return;
  const TDateTime due = current["VADETRH"].AsDateTime();
  const QString serial = current["CEKSERI"].AsString().trimmed();
  for (int index = 1; index <= entry.count; ++index) {
    Transaction transaction;
    CekSenNoKilitle(kind);
    const QString number = CekSenSiraNoAl(kind);
    if (number.isEmpty()) throw Exception(GetModulMessageText(1169, kCustomerCheques));
    TXQuery copy(QString("SELECT * FROM ") + table + " WHERE 1 = 2");
    copy.OprTableName = "TBL" + table;
    copy.Insert();
    for (const TField* field : current.Fields()) {
      if (field->FieldName().compare("INCKEYNO", Qt::CaseInsensitive) == 0) continue;
      copy[field->FieldName()].SetValue(field->Value());
    }
    const TDateTime copy_due = BulkDueDate(due, entry, index);
    copy["SC_NO"] = number;
    copy["VADETRH"].SetAsDateTime(copy_due);
    copy["SC_ODETRH"].SetAsDateTime(VadeBul({}, 0, copy_due));
    if (!serial.isEmpty()) copy["CEKSERI"] = BulkSerial(serial, index);
    copy.Post();
    transaction.Commit();
  }
}

void BordroGirisTarihiDegistir(int kind, const QString& bordro, TDateTime date) {
  const QString table = PaperTable(kind);
  const QString day = SQLQuotedStr(DateToSQLStr(date));
  Log(table, "Giriş tarihi değişikliği işlemi başladı.Giriş Tarihi:" + day);
  try {
    Transaction transaction;
    ExecuteSQL("UPDATE " + table + " SET SC_GIRTRH = $0 WHERE SC_ALB_NO = $1 AND " + Session().WhereXValue(),
               SqlDate(date), bordro);
    ExecuteSQL("UPDATE CEKSENLOG SET TARIH = $0 WHERE ISLEM = 1 AND TURU = #1 AND SC_ALB_NO = $2",
               SqlDate(date), LogKind(kind), bordro);
    transaction.Commit();
    Log(table, "Giriş tarihi değişikliği işlemi bitti.Giriş Tarihi:" + DateToStr(date));
  } catch (const std::exception&) {
    Log(table, "Giriş tarihi değişikliği işlemi tamamlanamadı.Giriş Tarihi:" + DateToStr(date));
    throw;
  }
  MarkOpen(kind, bordro);
}

void BordroProjeKoduDegistir(int kind, const QString& bordro, const QString& project) {
  const QString table = PaperTable(kind);
  Log(table, "Toplu proje kodu değişikliği işlemi başladı.Proje Kodu:" + project);
  try {
    ExecuteSQL("UPDATE " + table + " SET PROJE_KODU = $0 WHERE SC_ALB_NO = $1 AND " + Session().WhereXValue(),
               project, bordro);
    Log(table, "Toplu proje kodu değişikliği işlemi bitti.Proje Kodu:" + project);
  } catch (const std::exception&) {
    Log(table, "Toplu proje kodu değişikliği işlemi tamamlanamadı.Proje Kodu:" + project);
    throw;
  }
  MarkOpen(kind, bordro);
}
