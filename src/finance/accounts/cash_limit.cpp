/*
 * Judges whether a planned cash movement would take its box past a limit, and only reads to do so.
 * KasaLimitKontrol loads the box's settings, lets Checks decide if the direction matters, and adds
 * the carried balance to that of MovementBalance before it compares.
 */
#include "finance/accounts/cash_limit.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kCashModule = 6;
constexpr int kAboveUpperLimit = 1263;
constexpr int kBelowLowerLimit = 1264;

// Sums of cents in binary floating point are not exact; a balance that reaches its limit does not cross it.
bool Below(double lower, double higher) { return higher - lower > 1e-9; }

// Which directions a box checks: H none, E both, G payments, L receipts.
bool Checks(const QString& kind, const QString& direction) {
  // A kind other than the four letters checks nothing, as H does. Any direction but a receipt is
  // judged as a payment.
  if (kind == "H") return false;
  if (direction == kCashReceipt) return kind == "L" || kind == "E";
  return kind == "G" || kind == "E";
}

double MovementBalance(const QString& box, TDateTime date, bool foreign) {
  const QString sum = SQLIsNull(foreign ? "DOVIZTUT" : "TUTAR", ftFloat);
  TXQuery totals(SQLWithNoLock("SELECT IO,SUM(" + sum + ") TOPLAMTUTAR FROM KASA WHERE KSMAS_KOD=$0 " +
                               "AND TARIH<=$1 AND " + Session().WhereXValue() + " GROUP BY IO"),
                 box, SqlDate(date));
  // Receipts add and payments subtract: 500 in and 200 out give 300. Rows with another IO value
  // don't count.
  double balance = 0;
  for (const auto& row : totals) {
    const QString direction = row["IO"].AsString();
    if (direction == kCashReceipt) balance += row["TOPLAMTUTAR"].AsFloat();
    if (direction == kCashPayment) balance -= row["TOPLAMTUTAR"].AsFloat();
  }
  return balance;
}

}  // namespace

TKasaBakKont KasaLimitKontrol(const QString& box, const QString& direction, TDateTime date, double amount,
                              double foreign_amount) {
  TKasaBakKont answer;
  const TXQuery limits(SQLWithNoLock("SELECT KONTROLTURU,KONTROLPOLITIKA,GELIRLIMTUTAR,GIDERLIMTUTAR,DOVIZLI,"
                                     "KSSONDEV_DOVIZ,KSSONDEV_T FROM KASAMAS WHERE KSMAS_KOD=$0"),
                       box);
  if (!limits.Found() || !Checks(limits["KONTROLTURU"].AsString(), direction)) return answer;

  // The choice holds throughout: a foreign box is summed, carried over and moved in foreign
  // currency, any other in local.
  const bool foreign = limits["DOVIZLI"].AsString() == "E";
  const double carried = limits[foreign ? "KSSONDEV_DOVIZ" : "KSSONDEV_T"].AsFloat();
  const double moved = foreign ? foreign_amount : amount;
  const double before = MovementBalance(box, date, foreign) + carried;
  const auto crossed = [&](int message) {
    answer = {GetModulMessageText(message, kCashModule), limits["KONTROLPOLITIKA"].AsString(), true};
  };
  // The movement is added on top of the stored ones, so it must not be in KASA yet. With 900 in
  // the box and a limit of 1000, a receipt of 100 passes and one of 150 is reported. A limit of 0
  // is a limit like any other.
  if (direction == kCashReceipt && Below(limits["GELIRLIMTUTAR"].AsFloat(), before + moved))
    crossed(kAboveUpperLimit);
  if (direction == kCashPayment && Below(before - moved, limits["GIDERLIMTUTAR"].AsFloat()))
    crossed(kBelowLowerLimit);
  return answer;
}
