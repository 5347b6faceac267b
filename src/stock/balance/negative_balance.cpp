/*
 * Judges whether a list of stock changes would take a balance below zero, and warns or stops
 * accordingly. A removal is weighed with the net of the changes that feed the same balance, so a
 * move between two warehouses of one group cancels out. The stored balance is read under a lock,
 * so the check has to run in the transaction that writes, and before it writes. Messages wait
 * until that transaction has ended; WriteWithBalanceCheck keeps this order for its callers.
 */
#include "stock/balance/negative_balance.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "stock/balance/stock_balance.h"
#include "stock/balance/warehouse_switches.h"

namespace {

constexpr int kBalanceGoesNegative = -6981;
constexpr int kOperationStopped = -6808;

// Whether a change in one warehouse moves the balance that StokBakiyeVer gives for another.
bool FeedsBalanceOf(int changed, int asked) {
  // The query runs only for two different warehouses. Its group rule has to match
  // WarehouseCondition in stock_balance.cpp: the same nonblank S_YEDEK2, and an asked warehouse
  // that is no consignment warehouse. If the two differ, the net covers other warehouses than the
  // balance it is added to.
  return changed == asked || asked == 0 ||
         QueryExists(
             "SELECT 1 FROM STOKDP ASKED, STOKDP CHANGED WHERE ASKED.DEPO_KODU = #0 AND CHANGED.DEPO_KODU = "
             "#1 "
             "AND ASKED.S_YEDEK2 = CHANGED.S_YEDEK2 AND LTRIM(ASKED.S_YEDEK2) <> #2 "
             "AND (ASKED.EMANETDEPO IS NULL OR ASKED.EMANETDEPO <> 'E')",
             asked, changed, SQLEmptyValue(ftString, true));
}

double NetEffectOn(const BalanceQuestion& balance, const std::vector<StockChange>& changes) {
  double net = 0;
  for (const StockChange& change : changes) {
    // A historical balance stops at the removal's date, so a later change must stay out of the net
    // too. FeedsBalanceOf comes last because it may query the database.
    const bool counts = DBCompareStr(change.stock, balance.StokKod) == 0 &&
                        DBCompareStr(change.variant, balance.YapKod) == 0 &&
                        (!balance.TarihselBakiye || change.date <= balance.Tarih) &&
                        FeedsBalanceOf(change.warehouse, balance.DepoKod);
    if (counts) net += change.quantity;
  }
  return net;
}

BalanceVerdict Judge(const StockChange& removal, const std::vector<StockChange>& changes) {
  // One read of the warehouse, the caller's or this one, gives its policy and the group that its balance is
  // asked for.
  const auto [policy, group] =
      removal.rules ? *removal.rules : BalanceRulesOf(removal.warehouse, GV().Kavrel_Sube());
  // An unwatched warehouse leaves here, before a balance is read or locked.
  if (!policy.watched) return BalanceVerdict::kFine;

  const ParameterRow parameters = GetCachedQuery(PRM_STOK);
  const BalanceQuestion balance{.StokKod = removal.stock,
                                .SubeKod = removal.branch.value_or(GV().Kavrel_Sube()),
                                .DepoKod = removal.warehouse,
                                .YapKod = removal.variant,
                                .StokAyirma = GetCachedQuery(PRM_SFATURA).Letter("STOK_AYIR") == u'H',
                                .TarihselBakiye = parameters.Yes("TARIHSELBAKIYE"),
                                .Tarih = removal.date,
                                .InTransaction = true,
                                .Group = group};
  const double net = NetEffectOn(balance, changes);
  // The net is tested first, which spares the locking read when the changes together take nothing.
  // With -5 and +5 in one balance the net is 0 and the verdict is kFine, even if the stored
  // balance is already negative. With a net of -5 and a stored 3 the result is -2, which is
  // objected to.
  if (!IsNegativeBalance(net) || !IsNegativeBalance(StokBakiyeVer(balance) + net))
    return BalanceVerdict::kFine;
  // Stopping needs both the warehouse's switch and the stock parameter; with only one of them it
  // is a warning.
  return policy.stops && parameters.Yes("EKSI_BAKIYE_DURDUR") ? BalanceVerdict::kStop : BalanceVerdict::kWarn;
}

}  // namespace

std::vector<NegativeChange> NegativeChanges(const std::vector<StockChange>& changes, bool always) {
  std::vector<NegativeChange> found;
  if (!always && !GetCachedQuery(PRM_STOK).Yes("EKSI_BAKIYE_KONTROL")) return found;
  for (const StockChange& change : changes) {
    // Gains are not judged themselves, but Judge gets the whole list, so they still offset
    // removals.
    if (change.quantity >= 0) continue;
    if (const BalanceVerdict verdict = Judge(change, changes); verdict != BalanceVerdict::kFine)
      found.push_back({change, verdict});
  }
  return found;
}

BalanceVerdict EksiBakiyeKontrol(const std::vector<StockChange>& changes) {
  BalanceVerdict verdict = BalanceVerdict::kFine;
  // std::max relies on the enum's order, kFine < kWarn < kStop.
  for (const NegativeChange& found : NegativeChanges(changes)) verdict = std::max(verdict, found.verdict);
  return verdict;
}

void ReportBalanceVerdict(BalanceVerdict verdict) {
  if (verdict == BalanceVerdict::kWarn) ShowError(kBalanceGoesNegative);
  if (verdict != BalanceVerdict::kStop) return;
  ShowError(GetMessageText(kBalanceGoesNegative) + ' ' + GetMessageText(kOperationStopped));
  Abort();
}

void WriteWithBalanceCheck(const std::function<std::vector<StockChange>()>& find_changes,
                           const std::function<void()>& write) {
  BalanceVerdict verdict;
  {
    // The block ends the transaction before the report, so no lock is held while the user reads a
    // message. On kStop it is left with neither write nor Commit.
    Transaction transaction;
    verdict = EksiBakiyeKontrol(find_changes());
    if (verdict != BalanceVerdict::kStop) {
      write();
      transaction.Commit();
    }
  }
  ReportBalanceVerdict(verdict);
}

void WriteWithBalanceCheck(const std::vector<StockChange>& changes, const std::function<void()>& write) {
  WriteWithBalanceCheck([&] { return changes; }, write);
}
