#include "finance/accounts/account_movement.h"

#include <cmath>

#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/payments.h"
#include "core/session/session.h"
#include "database/dataset/stored_procedure.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"

namespace {

// The decimals of current-account movements are those of the accounts module's movement entry.
constexpr int kAccountsModule = 5;
constexpr int kMovementEntryProgram = 9;
constexpr int kOperationArgument = 21;

void RoundAmounts(TCaharKayit& record) {
  if (Session().KavrelPrg != npDazid) return;
  TKDSVal decimals{};
  try {
    GetDecimalValues(Session().Kavrel_User, kAccountsModule, kMovementEntryProgram, decimals);
  } catch (const Exception&) {
    decimals = {};
  }
  record.Borc = RoundDecimal(decimals[kdstTutar], record.Borc);
  record.Alacak = RoundDecimal(decimals[kdstTutar], record.Alacak);
  record.DovizTutar = RoundDecimal(decimals[kdstDovTutar], record.DovizTutar);
}

QString AccountOfRow(TXQuery& query, int key) {
  query.RecSQL("SELECT CARI_KOD FROM CAHAR WHERE INC_KEY_NUMBER=#0", {key});
  return query.Found() ? query.Field(0).AsString() : QString();
}

// The account whose lock decides: a change or a delete asks of the row as it stands.
QString AccountToCheck(const TCaharKayit& record, TXQuery& query) {
  try {
    const QChar operation = record.Islem.toUpper();
    if (operation == kCaharUpdate && record.IncKeyNumber > 0) return AccountOfRow(query, record.IncKeyNumber);
    if (operation == kCaharDelete) {
      if (record.IncKeyNumber > 0) return AccountOfRow(query, record.IncKeyNumber);
      if (record.EntRefKey.isEmpty()) return {};
      query.RecSQL("SELECT DISTINCT CARI_KOD FROM CAHAR WHERE ENT_REF_KEY LIKE $0", {record.EntRefKey + '%'});
      return query.Found() ? query.Field(0).AsString() : QString();
    }
    if (operation == kCaharInsert) return record.CariKod;
  } catch (const Exception&) {
    // An account that cannot be read is not checked.
  }
  return {};
}

bool IsLocked(const QString& account) {
  if (account.isEmpty()) return false;
  try {
    return IsCariKilitli(account, Session().Kavrel_Modul, Session().Kavrel_Program, false);
  } catch (const Exception&) {
    return false;
  }
}

QString Text(const QString& text) { return '$' + text; }
QString Date(TDateTime date) { return '$' + (date > 0 ? DateToSQLStr(date) : QString()); }
// Most of a movement's amounts are zero, whose text is the same at every call.
QString Number(double value) {
  if (value == 0 && !std::signbit(value)) {
    static const QString kZero = "#0.0";
    if (Session().FormatFloat == u'.') return kZero;
  }
  return '#' + FloatToSQLStr(value);
}
QString Integer(int value) {
  static const QString kZero = "#0";
  return value == 0 ? kZero : '#' + QString::number(value);
}
QString Letter(QChar letter) { return '$' + (letter.isNull() ? QChar(u' ') : letter); }

}  // namespace

void CaharKayitTemizle(TCaharKayit& record) { record = {}; }

void SetCaharParams(TKSPCall& call, const TCaharKayit& record) {
  const QString arguments[] = {
      Text(record.CariKod),
      Date(record.Tarih),
      Date(record.VadeTarihi),
      Text(record.BelgeNo),
      Text(record.Aciklama),
      Letter(record.HareketKodu),
      Number(record.Borc),
      Number(record.Alacak),
      Integer(record.DovizTuru),
      Number(record.DovizTutar),
      Letter(record.Kod1),
      Letter(record.Kod2),
      Letter(record.HareketTuru),
      Integer(record.SubeKodu),
      Number(record.EkTutar1),
      Number(record.EkTutar2),
      Integer(record.OdemeGunu),
      Text(record.PlasiyerKodu),
      Text(record.EntRefKey),
      Text(record.RaporKodu2),
      Integer(record.IncKeyNumber),
      '$' + QString(record.Islem),
      Text(record.ProjeKodu.trimmed()),
      '$' + (record.OnayTipi.isNull() ? QChar(u'A') : record.OnayTipi),
      Integer(record.OnayNum),
      Integer(record.BaglantiNo),
  };
  for (int index = 0; index < std::ssize(arguments); ++index) call.SetParams(index, arguments[index]);
}

int CaharKSPCalistir(TKSPCall& call) {
  TXQuery& query = call.XQuery();
  const bool inserting = AsciiUpper(call.GetParams(kOperationArgument)) == "$I";
  const ScopeExit reset([&query] {
    query.GetLastRecordId = false;
    query.SequenceName.clear();
  });
  if (inserting) {
    query.GetLastRecordId = true;
    query.SequenceName = "CAHAR_SEQ";
  }
  call.Run();
  return inserting ? query.LastRecordId : -1;
}

bool CaharKayitYaz(TCaharKayit& record, QString& error, int& new_key, bool log) {
  RoundAmounts(record);
  error.clear();
  TXQuery work;
  work.SetLog(log);
  if (const QString account = AccountToCheck(record, work); IsLocked(account)) {
    error = account;
    return false;
  }
  TKSPCall call("ksp_cahar_DBOP");
  call.XQuery().SetLog(log);
  SetCaharParams(call, record);
  if (record.Islem.toUpper() == kCaharInsert)
    new_key = CaharKSPCalistir(call);
  else
    call.Run();
  return true;
}
