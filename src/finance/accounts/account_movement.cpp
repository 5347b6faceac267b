#include "finance/accounts/account_movement.h"

#include <cmath>
#include <optional>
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

// The decimals of the movement entry, read once for a writer.
const TKDSVal& MovementDecimals(std::optional<TKDSVal>& decimals) {
  if (decimals) return *decimals;
  TKDSVal read{};
  try {
    GetDecimalValues(Session().Kavrel_User, kAccountsModule, kMovementEntryProgram, read);
  } catch (const Exception&) {
    read = {};
  }
  return decimals.emplace(read);
}

void RoundAmounts(TCaharKayit& record, std::optional<TKDSVal>& known_decimals) {
  if (Session().KavrelPrg != npDazid) return;
  const TKDSVal& decimals = MovementDecimals(known_decimals);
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

bool IsLocked(const QString& account, std::optional<TXQuery>& query) {
  if (account.isEmpty()) return false;
  try {
    return IsCariKilitli(query ? *query : query.emplace(), account, Session().Kavrel_Modul,
                         Session().Kavrel_Program, false);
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

// A date's text for the call; the last one is kept, as the movements of a posting mostly share their dates.
class DateText {
 public:
  const QString& operator()(TDateTime value) {
    if (value != value_) {
      value_ = value;
      text_ = value > 0 ? DateToSQLStr(value) : QString();
    }
    return text_;
  }

 private:
  TDateTime value_ = 0;
  QString text_;
};

}  // namespace

struct TCaharWriter::State {
  std::optional<TKDSVal> decimals;
  // The reads of the account of a change or a delete, and of its lock.
  std::optional<TXQuery> work;
  std::optional<TXQuery> lock;
  std::optional<TXQuery> call;
  // Named once; each movement gives them its values.
  TKavrelQueryParams arguments;
  DateText date, due_date;

  // The values that SetCaharParams writes into the call's text, as they reach the procedure.
  void Bind(const TCaharKayit& record);
  // Runs the procedure for the record, as a call of the session's database; answers the key of an inserted
  // row, else -1.
  int Run(const TCaharKayit& record, bool log);
};

void TCaharWriter::State::Bind(const TCaharKayit& record) {
  if (arguments.IsEmpty()) {
    arguments.Reserve(std::size(kArgumentNames));
    for (const char* name : kArgumentNames) arguments.Add(QString::fromLatin1(name), {});
  }
  std::size_t index = 0;
  const auto set = [&]<typename Value>(Value value) { arguments[index++].Value.setValue(std::move(value)); };
  // A text of one letter, which the movements of a posting mostly repeat, is made only when it changes.
  const auto letter = [&](QChar value) {
    QVariant& slot = arguments[index++].Value;
    if (slot.metaType() == QMetaType::fromType<QString>()) {
      const auto& held = *static_cast<const QString*>(slot.constData());
      if (held.size() == 1 && held.front() == value) return;
    }
    slot.setValue(QString(value));
  };
  const auto blank_if_none = [](QChar value) { return value.isNull() ? QChar(u' ') : value; };
  set(QString(record.CariKod));
  set(date(record.Tarih));
  set(due_date(record.VadeTarihi));
  set(QString(record.BelgeNo));
  set(QString(record.Aciklama));
  letter(blank_if_none(record.HareketKodu));
  set(record.Borc);
  set(record.Alacak);
  set(record.DovizTuru);
  set(record.DovizTutar);
  letter(blank_if_none(record.Kod1));
  letter(blank_if_none(record.Kod2));
  letter(blank_if_none(record.HareketTuru));
  set(record.SubeKodu);
  set(record.EkTutar1);
  set(record.EkTutar2);
  set(record.OdemeGunu);
  set(QString(record.PlasiyerKodu));
  set(QString(record.EntRefKey));
  set(QString(record.RaporKodu2));
  set(record.IncKeyNumber);
  letter(record.Islem);
  set(record.ProjeKodu.trimmed());
  letter(record.OnayTipi.isNull() ? QChar(u'A') : record.OnayTipi);
  set(record.OnayNum);
  set(record.BaglantiNo);
}

int TCaharWriter::State::Run(const TCaharKayit& record, bool log) {
  const TBasisClass& session = Session();
  TXQuery& query = call ? *call : call.emplace();
  query.SetLog(log && session.Log_Tutulacak);
  if (session.DataBaseType != dtOracle && session.DataBaseName.isEmpty())
    query.RaiseDBError(GetMessageText(kDatabaseNameMissing));
  Bind(record);
  query.GetLastRecordId = false;
  query.ExecStatement(BoundCallText(session.DataBaseType), &arguments);
  if (record.Islem.toUpper() != kCaharInsert) return -1;
  query.GetLastRecordId = true;
  if (query.SequenceName.isEmpty()) query.SequenceName = "CAHAR_SEQ";
  query.LastRecordId = -1;
  query.FetchLastRecordId();
  return query.LastRecordId;
}

TCaharWriter::TCaharWriter() : state_(std::make_unique<State>()) {}

TCaharWriter::~TCaharWriter() = default;

bool TCaharWriter::Write(TCaharKayit& record, QString& error, int& new_key, bool log) {
  RoundAmounts(record, state_->decimals);
  error.clear();
  const bool inserting = record.Islem.toUpper() == kCaharInsert;
  // An insert asks of its own account, which needs no read.
  QString account = record.CariKod;
  if (!inserting) {
    TXQuery& work = state_->work ? *state_->work : state_->work.emplace();
    work.SetLog(log);
    account = AccountToCheck(record, work);
  }
  if (IsLocked(account, state_->lock)) {
    error = account;
    return false;
  }
  if (const int key = state_->Run(record, log); inserting) new_key = key;
  return true;
}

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
  return TCaharWriter().Write(record, error, new_key, log);
}
