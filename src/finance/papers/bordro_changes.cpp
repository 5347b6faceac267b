/*
 * Alters papers that are already saved, finding them by SC_ALB_NO within the branch. The changes
 * of date, project and giver log their start, end or failure around the updates, while the bulk
 * copy inserts new papers one by one with a stepped due date and serial. On success each of them
 * ends in MarkOpen, which runs after the work is committed, so a change that throws leaves the
 * bordro's completion mark as it was.
 */
#include "finance/papers/bordro_changes.h"

#include <QDate>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/business/due_dates.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "finance/accounting/account_descriptions.h"
#include "finance/accounting/provider.h"
#include "finance/accounting/provider_factory.h"
#include "finance/accounts/account_movement.h"
#include "finance/papers/paper_entry.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/paper_numbers.h"
#include "finance/papers/paper_prompts.h"
#include "platform/base/exception.h"

namespace {

// The log switch is tested here so that callers can log without asking.
void Log(const QString& table, const QString& text) {
  if (Session().Log_Tutulacak) WriteInternalLog(table, text);
}

// YEDEK5 of one of the bordro's papers helps decide whether a completion mark is kept at all; if
// so, it is set back to not completed.
void MarkOpen(int kind, const QString& bordro) {
  const QString yedek5 = QueryString(
      "SELECT YEDEK5 FROM " + PaperTable(kind) + " WHERE SC_ALB_NO = $0 AND " + Session().WhereXValue(),
      bordro);
  if (BordroTamamIsaretlenirMi(kind, yedek5)) BordroDurumYaz(kind, bordro, false);
}

}  // namespace

// For kind 1 `days` is a day of the month, otherwise a step in days: with 30, copy 2 falls 60 days
// after the original. Both count from the original's due date, not from the copy before.
TDateTime BulkDueDate(TDateTime due, const BulkEntry& entry, int index) {
  if (entry.kind != 1) return due + index * entry.days;
  const QDate month = ToQDate(IncMonth(due, index));
  // The day is held to the month's length. With day 31 and a due date of 31 January 2024, copy 1
  // falls on 29 February and copy 2 on 31 March again, so a short month does not shift the later
  // ones.
  return EncodeDate(month.year(), month.month(), std::min(entry.days, month.daysInMonth()));
}

QString BulkSerial(const QString& serial, int index) {
  bool number = false;
  // "0098" with index 3 becomes "0101", and "99" with index 1 grows to "100". Letters, or a value
  // too large for 64 bits, make the conversion fail and the serial comes back unchanged.
  const qint64 value = serial.toLongLong(&number);
  if (!number) return serial;
  return QString::number(value + index).rightJustified(serial.size(), '0');
}

void TopluKayitOlustur(int kind, const QString& paper, const BulkEntry& entry) {
  const QString table = PaperTable(kind);
  TXQuery current("SELECT * FROM " + table + " WHERE SC_NO = $0 AND " + Session().WhereXValue(), paper);
  // An unknown paper ends the call without a message.
  if (!current.Found()) return;
  const TDateTime due = current["VADETRH"].AsDateTime();
  const QString serial = current["CEKSERI"].AsString().trimmed();
  for (int index = 1; index <= entry.count; ++index) {
    // A failure at a later copy leaves the earlier ones stored, since each has been committed by
    // then.
    Transaction transaction;
    // The series is locked before its next number is drawn, so that two users copying at once do
    // not get the same one.
    CekSenNoKilitle(kind);
    const QString number = CekSenSiraNoAl(kind);
    if (number.isEmpty()) throw Exception(GetModulMessageText(1169, kCustomerCheques));
    // The condition is never true: the query supplies the columns for the insert and no rows.
    TXQuery copy(QString("SELECT * FROM ") + table + " WHERE 1 = 2");
    copy.OprTableName = "TBL" + table;
    copy.Insert();
    for (const TField* field : current.Fields()) {
      // The row's own key must not be carried over to the copy.
      if (field->FieldName().compare("INCKEYNO", Qt::CaseInsensitive) == 0) continue;
      copy[field->FieldName()].SetValue(field->Value());
    }
    const TDateTime copy_due = BulkDueDate(due, entry, index);
    // The fields set from here on replace values that the loop has just copied, so they must come
    // after it.
    copy["SC_NO"] = number;
    // A copy is not posted until the bordro is completed again.
    copy["GIRIS_BORDRO"] = QString("H");
    copy["VADETRH"].SetAsDateTime(copy_due);
    // Worked out again from the copy's due date; otherwise the original's payment date would stay
    // in the row.
    copy["SC_ODETRH"].SetAsDateTime(VadeBul({}, 0, copy_due));
    if (!serial.isEmpty()) copy["CEKSERI"] = BulkSerial(serial, index);
    copy.Post();
    transaction.Commit();
  }
  MarkOpen(kind, current["SC_ALB_NO"].AsString());
}

void BordroGirisTarihiDegistir(int kind, const QString& bordro, TDateTime date) {
  const QString table = PaperTable(kind);
  const QString day = SQLQuotedStr(DateToSQLStr(date));
  Log(table, "Giriş tarihi değişikliği işlemi başladı.Giriş Tarihi:" + day);
  try {
    Transaction transaction;
    ExecuteSQL("UPDATE " + table + " SET SC_GIRTRH = $0 WHERE SC_ALB_NO = $1 AND " + Session().WhereXValue(),
               SqlDate(date), bordro);
    // The entry's history rows change in the same transaction, so that papers and history cannot
    // end up with different dates.
    ExecuteSQL("UPDATE CEKSENLOG SET TARIH = $0 WHERE ISLEM = 1 AND TURU = #1 AND SC_ALB_NO = $2",
               SqlDate(date), LogKind(kind), bordro);
    transaction.Commit();
    Log(table, "Giriş tarihi değişikliği işlemi bitti.Giriş Tarihi:" + DateToStr(date));
  } catch (const std::exception&) {
    // The transaction has been left uncommitted by now, so this entry is not undone with it. The
    // error goes on to the caller and MarkOpen is not reached.
    Log(table, "Giriş tarihi değişikliği işlemi tamamlanamadı.Giriş Tarihi:" + DateToStr(date));
    throw;
  }
  MarkOpen(kind, bordro);
}

void BordroProjeKoduDegistir(int kind, const QString& bordro, const QString& project) {
  const QString table = PaperTable(kind);
  Log(table, "Toplu proje kodu değişikliği işlemi başladı.Proje Kodu:" + project);
  try {
    // A single statement needs no transaction of its own.
    ExecuteSQL("UPDATE " + table + " SET PROJE_KODU = $0 WHERE SC_ALB_NO = $1 AND " + Session().WhereXValue(),
               project, bordro);
    Log(table, "Toplu proje kodu değişikliği işlemi bitti.Proje Kodu:" + project);
  } catch (const std::exception&) {
    Log(table, "Toplu proje kodu değişikliği işlemi tamamlanamadı.Proje Kodu:" + project);
    throw;
  }
  MarkOpen(kind, bordro);
}

void BordroVerenKoduDegistir(int kind, const QString& bordro, const QString& old_code,
                             const QString& new_code, const QString& as_c) {
  const QString table = PaperTable(kind);
  const QString values = bordro + " Eski Kod: " + old_code + " Yeni Kod: " + new_code;
  Log(table, "Veren Kodu Değişikliği Başladı.Al.B.N:" + values);
  try {
    Transaction transaction;
    // The key contains the giver, so the old movement and voucher must be addressed with the old
    // code; the new key is built further down.
    const QString old_key = BordroEntegRefKey(kind, true, bordro, old_code);
    TCaharKayit movement;
    CaharKayitTemizle(movement);
    movement.CariKod = old_code.left(15);
    movement.EntRefKey = old_key;
    movement.Islem = kCaharDelete;
    QString error;
    int unused = 0;
    if (!CaharKayitYaz(movement, error, unused)) {
      // A failure with a text leaves through the warning; the exception after it covers a failure
      // that gave none.
      if (!error.isEmpty()) RaiseWarning(error + GetMessageText(-1369));
      throw Exception(GetModulMessageText(410, 100));
    }
    // Stays null when accounting is off, which is what the later test of `provider` relies on.
    std::unique_ptr<TBaseARProvider> provider;
    if (GV().Mh_Hes_Ent) {
      provider = TTicariProviderFactory::createARProvider(true, true, true, false);
      provider->CanDoPrint = false;
      provider->ProcessOldRecord(old_key);
      // When the old key has no voucher, a log record under that key notes the change instead.
      if (!provider->GetOldRecFound()) {
        const TXQuery papers("SELECT * FROM " + table + " WHERE SC_ALB_NO = $0", bordro);
        QString text;
        GetCariMuhAciklama(88, papers,
                           NormalizeBelgeNo(bordro) + " nolu bordro kod değişikliği için silindi.", text);
        Enteg_rec line = InitApiRecord();
        line.Kull_Id = Session().Kavrel_User;
        line.Aciklama = text;
        line.EntegrefKey = old_key;
        provider->AddToAccList(line);
        provider->ProcessLogRecord(Session().GetValue(), text);
      }
    }
    ExecuteSQL("UPDATE CEKSENLOG SET KOD = $0 WHERE ISLEM = 1 AND TURU = #1 AND KOD = $2 AND SC_ALB_NO = $3",
               new_code, kind == kCustomerCheques ? 1 : 2, old_code, bordro);
    // The shared condition takes the bordro as $1, so it must remain the second value in both
    // updates. That is why the debtor's name is $2 although it stands earlier in the statement.
    const QString branch = " WHERE SC_ALB_NO = $1 AND " + Session().WhereXValue();
    QString name;
    // The debtor is renamed along with the giver when the flag is "A" and the new account has a
    // name; otherwise the debtor stays.
    if (as_c == "A" && CariIsimGetir(new_code, name))
      ExecuteSQL("UPDATE " + table + " SET SC_VERENK = $0, SC_ABORCLU = $2, GIRIS_BORDRO = 'E'" + branch,
                 new_code, bordro, name);
    else
      ExecuteSQL("UPDATE " + table + " SET SC_VERENK = $0, GIRIS_BORDRO = 'E'" + branch, new_code, bordro);
    Log(table, "Veren Kodu Değişikliği Bitti.Al.B.N:" + values);
    // The provider that looked up the old voucher goes on here, now with a line under the new
    // giver's key, so both sides belong to one run.
    if (provider) {
      Enteg_rec line = InitApiRecord();
      line.Kull_Id = Session().Kavrel_User;
      line.Aciklama = bordro + GetModulMessageText(1256, kCustomerCheques) + new_code +
                      GetModulMessageText(1255, kCustomerCheques);
      line.EntegrefKey = BordroEntegRefKey(kind, true, bordro, new_code);
      line.modulchoice = GetModulMessageText(1254, kCustomerCheques);
      provider->AddToAccList(line);
      provider->ProcessLogRecord(Session().GetValue(), line.Aciklama);
      provider->ProcessNewRecord(Session().GetValue());
    }
    transaction.Commit();
  } catch (...) {
    // Anything thrown is caught here, whatever its type, so that the failure is logged before it
    // goes on.
    Log(table, "Veren Kodu Değişikliği Başarısız.Al.B.N:" + values);
    throw;
  }
  MarkOpen(kind, bordro);
}
