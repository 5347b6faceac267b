#include "core/business/payments.h"

#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/business/current_account.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"

namespace {

constexpr int kCardDigits = 16;
constexpr int kPaperNumberLength = 15;

// The values of CASABIT.C_YEDEK1.
constexpr QChar kPartlyLocked = u'B';
constexpr QChar kFullyLocked = u'C';
constexpr QChar kLockedByProgram = u'D';

constexpr int kCustomerNotesModule = 7;
constexpr int kCustomerChequesModule = 9;
constexpr int kOwnChequesModule = 10;

QString SeriesTableOf(int module) {
  if (module == kCustomerChequesModule) return "MCEKNO";
  if (module == kOwnChequesModule) return "BCEKNO";
  return module == kCustomerNotesModule ? "MSENNO" : "BSENNO";
}

}  // namespace

bool IsValidCardNumber(const QString& number) {
  if (number.size() != kCardDigits) return false;
  int sum = 0;
  for (int index = 0; index < kCardDigits; ++index) {
    const int value = StrToInt(number[index]) * (index % 2 == 0 ? 2 : 1);
    sum += value / 10 + value % 10;
  }
  return sum % 10 == 0;
}

bool CheckCardNumber(const QString& number) {
  return GetPrgParamBool("BANKA", "KREDIKARTIKONTROLETME") || IsValidCardNumber(number);
}

bool IsCariKilitli(const QString& account, int module, int program, bool b_also) {
  TXQuery query;
  return IsCariKilitli(query, account, module, program, b_also);
}

bool IsCariKilitli(TXQuery& query, const QString& account, int module, int program, bool b_also) {
  if (account == kMiscellaneousAccount) return true;
  // Every movement of an account asks this, and those of a posting mostly of one account in turn: the read's
  // text with the account in it is made once for each kind of server and account. The account stands quoted
  // in it, so the dataset's own placing of values finds nothing more to place.
  thread_local struct {
    TDataBaseType type;
    QString account;
    QString sql;
  } read{};
  const TDataBaseType type = Session().DataBaseType;
  if (read.sql.isEmpty() || read.type != type || read.account != account)
    read = {type, account,
            FormatSQL(SQLWithNoLock("SELECT C_YEDEK1 FROM CASABIT WHERE CARI_KOD = $0"), account)};
  const QChar lock = FirstCharOr(query.RecValue(read.sql, {}).toString(), u' ');
  if (lock == kLockedByProgram)
    return QueryExists("SELECT INCKEYNO FROM KILITDETAY WHERE CARI_KODU=$0 AND MODUL_NO=#1 AND PROGRAM_NO=#2",
                       account, module, program);
  return lock == kFullyLocked || (b_also && lock == kPartlyLocked);
}

QString GetCekSenetSeri(const QString& number, int module) {
  if (number.trimmed().isEmpty()) return {};
  const QString series = module > 0 ? QueryString("SELECT SERI FROM " + SeriesTableOf(module)) : QString();
  if (series == number.left(1)) return series + PadLeft(number.mid(1), kPaperNumberLength - 1, '0');
  return PadLeft(number, kPaperNumberLength, '0');
}
