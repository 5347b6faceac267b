#include "finance/accounts/account_movement.h"

#include <cmath>
#include <vector>

#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/payments.h"
#include "core/session/session.h"
#include "database/dataset/stored_procedure.h"
#include "database/driver/query_params.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"

namespace {

// The decimals of current-account movements are those of the accounts module's movement entry.
constexpr int kAccountsModule = 5;
constexpr int kMovementEntryProgram = 9;
constexpr int kOperationArgument = 21;
constexpr int kDatabaseNameMissing = -1409;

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

// The procedure's arguments in their order, named for the columns that they fill.
constexpr const char* kArgumentNames[] = {
    "CARI_KOD",     "TARIH",       "VADE_TARIHI",    "BELGE_NO",    "ACIKLAMA",   "HKA",
    "BORC",         "ALACAK",      "DOVIZ_TURU",     "DOVIZ_TUTAR", "RAPOR_KODU", "KOD2",
    "HAREKET_TURU", "SUBE_KODU",   "EK_TUTAR1",      "EK_TUTAR2",   "ODEME_GUNU", "PLASIYER_KODU",
    "ENT_REF_KEY",  "RAPOR_KODU2", "INC_KEY_NUMBER", "ISLEM",       "PROJE_KODU", "ONAYTIPI",
    "ONAYNUM",      "BAGLANTI_NO"};

// The call with its arguments bound: its text is the same at every call, so that the server reads it once.
const QString& BoundCallText(TDataBaseType type) {
  static const auto build = [](TDataBaseType dialect) {
    QStringList names;
    for (const char* name : kArgumentNames) names << ':' + QString::fromLatin1(name);
    const QString list = names.join(u',');
    return dialect == dtOracle ? "Begin ksp_cahar_DBOP(" + list + "); End;" : "EXEC ksp_cahar_DBOP " + list;
  };
  static const QString kMsSql = build(dtMsSQL);
  static const QString kOracle = build(dtOracle);
  return type == dtOracle ? kOracle : kMsSql;
}

// The values that SetCaharParams writes into the call's text, as they reach the procedure.
TKavrelQueryParams BoundArguments(const TCaharKayit& record) {
  const auto letter = [](QChar value) { return QString(value.isNull() ? QChar(u' ') : value); };
  const auto date = [](TDateTime value) { return value > 0 ? DateToSQLStr(value) : QString(); };
  const QVariant values[] = {
      QString(record.CariKod),
      date(record.Tarih),
      date(record.VadeTarihi),
      QString(record.BelgeNo),
      QString(record.Aciklama),
      letter(record.HareketKodu),
      record.Borc,
      record.Alacak,
      record.DovizTuru,
      record.DovizTutar,
      letter(record.Kod1),
      letter(record.Kod2),
      letter(record.HareketTuru),
      record.SubeKodu,
      record.EkTutar1,
      record.EkTutar2,
      record.OdemeGunu,
      QString(record.PlasiyerKodu),
      QString(record.EntRefKey),
      QString(record.RaporKodu2),
      record.IncKeyNumber,
      QString(record.Islem),
      record.ProjeKodu.trimmed(),
      QString(record.OnayTipi.isNull() ? QChar(u'A') : record.OnayTipi),
      record.OnayNum,
      record.BaglantiNo,
  };
  static const std::vector<QString> kNames(std::begin(kArgumentNames), std::end(kArgumentNames));
  TKavrelQueryParams params;
  params.Reserve(std::size(values));
  for (std::size_t index = 0; index < std::size(values); ++index) params.Add(kNames[index], values[index]);
  return params;
}

// Runs the procedure for the record, as a call of the session's database; answers the key of an inserted
// row, else -1.
int RunBound(const TCaharKayit& record, bool log) {
  const TBasisClass& session = Session();
  TXQuery query;
  query.SetLog(log && session.Log_Tutulacak);
  if (session.DataBaseType != dtOracle && session.DataBaseName.isEmpty())
    query.RaiseDBError(GetMessageText(kDatabaseNameMissing));
  const TKavrelQueryParams arguments = BoundArguments(record);
  query.ExecStatement(BoundCallText(session.DataBaseType), &arguments);
  if (record.Islem.toUpper() != kCaharInsert) return -1;
  query.GetLastRecordId = true;
  query.SequenceName = "CAHAR_SEQ";
  query.FetchLastRecordId();
  return query.LastRecordId;
}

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
  if (const int key = RunBound(record, log); record.Islem.toUpper() == kCaharInsert) new_key = key;
  return true;
}
