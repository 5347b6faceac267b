/*
 * Keeps rows in OZHESAP_TEMP that mark accounts as being closed by a user. SetAccounts comes
 * first, as the other methods work on the two accounts it stores and skip an empty second one.
 * Take or TakeOrTellHolder then writes the rows, IsInUse asks whether they still stand, and
 * Release removes them.
 */
#include "finance/accounts/closing_holders.h"

#include "core/baselib/messages.h"
#include "core/baselib/servers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"

namespace {

constexpr int kFirstAccount = -1;
constexpr int kSecondAccount = -2;
constexpr int kHeldBy = 642;

}  // namespace

// Outside modal use the answer is yes without a look at the switch.
bool ClosingHolders::Used(bool modal) { return !modal || !GetPrgParamBool("OZHES", "FLAGATILMASIN"); }

void ClosingHolders::SetAccounts(const QString& first, const QString& second) {
  first_ = first;
  second_ = second;
}

bool ClosingHolders::Insert(const QString& account, int kind) const {
  try {
    // The kind, -1 or -2, tells the first account's row from the second's.
    ExecuteSQL("INSERT INTO OZHESAP_TEMP (CARI_KOD,KARSILIK_HAREKET,KAYITTARIHI,SSOUSERID) VALUES ($0,#1," +
                   DateTimeToSQLLiteral(true, Now()) + ",#2)",
               account, kind, GetSSOUserId());
    return true;
  } catch (const Exception&) {
    // Any database error ends here, not just a row that exists already, so false means only that
    // no row was written.
    return false;
  }
}

void ClosingHolders::Take() const {
  if (!first_.isEmpty()) Insert(first_, kFirstAccount);
  if (!second_.isEmpty()) Insert(second_, kSecondAccount);
}

std::optional<ClosingHolder> ClosingHolders::TakeOrTellHolder() const {
  // The key lets one holder in; whoever fails to insert finds the holder.
  if (Insert(first_, kFirstAccount)) {
    // The result is ignored: a holder of the second account is not reported.
    if (!second_.isEmpty()) Insert(second_, kSecondAccount);
    return std::nullopt;
  }
  const TXQuery row(SQLWithNoLock("SELECT * FROM tblOZHESAP_TEMP WHERE CARI_KOD=$0"), first_);
  // No holder is told when the row has gone since the failed insert, or when it is the user's own,
  // for example from an earlier opening.
  if (!row.Found() || row["SSOUSERID"].AsInteger() == GetSSOUserId()) return std::nullopt;
  ClosingHolder holder{row["SSOUSERID"].AsInteger(), row["KAYITTARIHI"].AsDateTime()};
  const TXQuery user(SQLWithNoLock("SELECT * FROM REHKULLANP WHERE SSOUSERID=#0"), holder.user);
  holder.user_name = user["KULLANICI_ISIM"].AsString();
  holder.full_name = user["ISIM_SOYAD"].AsString();
  return holder;
}

void ClosingHolders::Release(bool everybody) const {
  // With `everybody` other users' rows go too, and their IsInUse turns false from then on.
  for (const QString& account : {first_, second_}) {
    if (account.isEmpty()) continue;
    if (everybody)
      ExecuteSQL("DELETE FROM OZHESAP_TEMP WHERE CARI_KOD = $0", account);
    else
      ExecuteSQL("DELETE FROM OZHESAP_TEMP WHERE CARI_KOD = $0 AND SSOUSERID = #1", account, GetSSOUserId());
  }
}

bool ClosingHolders::IsInUse() const {
  for (const QString& account : {first_, second_})
    if (!account.isEmpty() &&
        QueryExists("SELECT CARI_KOD FROM OZHESAP_TEMP WHERE CARI_KOD = $0 AND SSOUSERID = #1", account,
                    GetSSOUserId()))
      return true;
  return false;
}

QString FlagMesaji(const ClosingHolder& holder) {
  // Gives four lines: the notice, then user name, full name and the time the row was written, each
  // after its label.
  return GetMessageText(kHeldBy) + "\n" + GetMessageText(-580) + " : " + holder.user_name + "\n" +
         GetMessageText(-6403) + " : " + holder.full_name + "\n" + GetMessageText(-1551) + " : " +
         FormatDateTime("dd/mm/yyyy hh:nn:ss", holder.since);
}
