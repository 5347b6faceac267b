/*
 * Works out a stock's average unit cost: from one sum over a range, by a running walk over its
 * movements, for the last day's month, or over the head office's branches. The monthly average may
 * take a filed month-end cost or ask the database's functions, and otherwise walks month by month
 * from the first movement. TDigerleri carries the sums from step to step, so the order of
 * movements and months matters. Sums over a range divide Toplam by Giris; the running average
 * divides it by CBakiye.
 */
#include "stock/costing/average_cost.h"

#include <optional>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/enteg_tree.h"
#include "platform/base/exception.h"
#include "stock/costing/cost_sql.h"
#include "stock/costing/last_cost.h"
#include "stock/movements/movement.h"

namespace {

// The one company whose database functions may not be used.
constexpr char kCompanyWithoutCostFunctions[] = "VOLSEK";

double Average(double amount, double quantity) { return quantity > 0 ? amount / quantity : 0; }

bool IsReturn(QChar kind) { return kind == MovementKind::kReturn || kind == MovementKind::kLossReturn; }

// A return comes back at the cost that it left with.
double ReceiptPrice(const TDataSet& row, QChar kind) {
  return row[IsReturn(kind) ? "STHAR_IAF" : "STHAR_NF"].AsFloat();
}

QChar KindOf(const TDataSet& row) { return FirstCharOr(row["STHAR_HTUR"].AsString(), QChar()); }

bool IsReceipt(const TDataSet& row) { return row["STHAR_GCKOD"].AsString() == kReceipt; }

// Transfers that stay inside what is being costed are no receipts.
QString PlaceCondition(int warehouse, bool monthly, bool all_branches) {
  // A cost for one warehouse keeps the transfers, since they bring stock into it and out of it.
  if (warehouse != 0) return FormatSQL(" AND #0 AND DEPO_KODU = #1", GV().WhereXValue(), warehouse);
  if (monthly && all_branches) return " AND STHAR_HTUR <> 'B'";
  const QString branch = " AND " + GV().WhereXValue();
  if (all_branches && GV().SubeDahilMaliyetSis) return branch + " AND STHAR_HTUR <> 'B'";
  // The NULL test is needed because NULL <> 'D' is not true in SQL, and a transfer without a mark
  // would be dropped.
  return branch + " AND (STHAR_HTUR <> 'B' OR C_YEDEK6 IS NULL OR C_YEDEK6 <> 'D')";
}

// The value that a row adds to an average, by the columns of one currency. `priced` is what a receipt must
// meet to count. A return that has no cost yet holds 0 or the mark 0.000001.
QString ValueSql(const QString& price, const QString& cost, const QString& priced,
                 const QString& revaluation) {
  // Rows of kind E add their price alone, without a quantity. An issue adds nothing unless its
  // kind is L or M; those take their quantity times the price off again. The revaluation text,
  // when there is one, adds WHEN branches to the inner CASE, so it is reached only when STHAR_NF
  // is 0.
  return QString(R"(SUM(CASE
      WHEN STHAR_HTUR = 'E' THEN CASE WHEN STHAR_NF <> 0 THEN %1 %4 ELSE 0 END
      WHEN STHAR_GCKOD = 'C' THEN CASE WHEN STHAR_HTUR IN ('L', 'M') THEN -STHAR_GCMIK * %1 ELSE 0 END
      WHEN NOT (%3) THEN 0
      WHEN STHAR_HTUR NOT IN ('L', 'M') THEN STHAR_GCMIK * %1
      WHEN STHAR_IAF > 0.000001 THEN STHAR_GCMIK * %2
      ELSE 0 END))")
      .arg(price, cost, priced, revaluation);
}

QString TotalsSql(const CostRequest& request, bool monthly, bool all_branches) {
  const QString priced = monthly ? "STHAR_NF >= 0" : "1 = 1";
  const QString revaluation = GV().Dovizli_Muhasebe != u'I' ? "" : R"(
      WHEN STHAR_ACIKLAMA = 'DEGERLEME' THEN CASE STHAR_GCKOD WHEN 'G' THEN FIRMA_DOVTUT ELSE -FIRMA_DOVMAL END
      WHEN STHAR_ACIKLAMA = 'IADE DEGERLEME' THEN CASE STHAR_GCKOD WHEN 'G' THEN FIRMA_DOVMAL ELSE -FIRMA_DOVTUT END)";
  // GIRIS must count the same receipts as the two sums, because it divides them: a return without
  // a cost adds to BAKIYE but to neither GIRIS nor TUTAR. Ordinary issues lower BAKIYE alone.
  return QString(R"(SELECT
    SUM(CASE WHEN STHAR_HTUR = 'E' THEN 0 WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END) BAKIYE,
    SUM(CASE
      WHEN STHAR_HTUR = 'E' THEN 0
      WHEN STHAR_GCKOD = 'C' THEN CASE WHEN STHAR_HTUR IN ('L', 'M') THEN -STHAR_GCMIK ELSE 0 END
      WHEN %1 AND (STHAR_HTUR NOT IN ('L', 'M') OR STHAR_IAF > 0.000001) THEN STHAR_GCMIK
      ELSE 0 END) GIRIS,
    %2 TUTAR,
    %3 DOVIZ_TUTAR )")
             .arg(priced, ValueSql("STHAR_NF", "STHAR_IAF", priced, ""),
                  ValueSql("FIRMA_DOVTUT", "FIRMA_DOVMAL", priced, revaluation)) +
         CostMovementsSql(request) + PlaceCondition(request.warehouse, monthly, all_branches);
}

// MBakiye counts all the stock, while CBakiye leaves out returns that came back without a cost. A
// receipt of 10 at 5 makes Toplam 50; an issue of 4 leaves 6 and 30; 6 more at 7 make 72 over 12,
// an average of 6.
void AddToRunningAverage(const TDataSet& row, TDigerleri& totals) {
  const QChar kind = KindOf(row);
  const double quantity = row["STHAR_GCMIK"].AsFloat();
  if (kind == MovementKind::kCost) {
    totals.Toplam += row["STHAR_NF"].AsFloat();
  } else if (IsReceipt(row)) {
    const double price = ReceiptPrice(row, kind);
    totals.Toplam += quantity * price;
    totals.MBakiye += quantity;
    if (!IsReturn(kind) || price != 0) totals.CBakiye += quantity;
  } else {
    // Taken before the quantities fall, since an issue must leave the average as it was.
    const double average = Average(totals.Toplam, totals.CBakiye);
    totals.MBakiye -= quantity;
    totals.CBakiye -= quantity;
    // Once the stock is used up the next receipt starts a new average, though MBakiye keeps a
    // negative balance.
    if (totals.MBakiye <= 0)
      totals.Toplam = totals.CBakiye = 0;
    else if (average > 0)
      totals.Toplam = average * totals.CBakiye;
  }
}

std::optional<StockCost> FiledMonthEndCost(const CostRequest& request) {
  const TXQuery filed(FiledCostsSql(request.stock) +
                      FormatSQL(" AND ML.TARIH = $0", SqlDate(CostPeriodDate(request.last_day))));
  if (!filed.Found()) return {};
  return StockCost{FiledUnitCost(filed),
                   {.MBakiye = filed["STOK_MIK"].AsFloat(), .DIngMaliyet = filed["CURORTMAL"].AsFloat()}};
}

StockCost AverageByDatabase(const CostRequest& request, bool all_branches) {
  QString arguments =
      FormatSQL("$0,$1,$2,$3,$4,#5,$6", request.stock,
                SqlDate(MaliyetBasTarihKullan::PeriodStart(request.first_day, request.last_day)),
                SqlDate(request.last_day), YesNoLetter(GV().Local_Depo), YesNoLetter(all_branches),
                GV().Kavrel_Sube(), MaliyetTabloHarfleri(request.table));
  QString function = SQLOwnerPrefix() + "AGIRLIKLIORTALAMA";
  if (!request.variant.isEmpty()) {
    function += "_YAPKOD";
    arguments += FormatSQL(",$0", request.variant);
  }
  const auto call = [&](const char* figure) { return function + "('" + figure + "'," + arguments + ")"; };

  const TXQuery result("SELECT " + call("M") + " MALIYET, " + call("B") + " BAKIYE, " +
                       (KeepsCurrencyCosts() ? call("I") : "0") + " DOVIZ_MALIYET" +
                       (IsOracle() ? " FROM dual" : ""));
  return {result["MALIYET"].AsFloat(),
          {.MBakiye = result["BAKIYE"].AsFloat(), .DIngMaliyet = result["DOVIZ_MALIYET"].AsFloat()}};
}

// The balance enters the new month at the old month's average; a negative one starts the average anew.
void OpenMonth(TDigerleri& totals) {
  const double carried = std::max(totals.MBakiye, 0.0);
  // A month that ends with 4 in stock, 10 received and an amount of 50 opens the next with a
  // quantity of 4 and an amount of 20. Giris is set last because both averages divide by it.
  totals.Toplam = carried * Average(totals.Toplam, totals.Giris);
  totals.Toplaming = carried * Average(totals.Toplaming, totals.Giris);
  totals.Giris = carried;
}

StockCost AverageByMonthWalk(const CostRequest& request, bool all_branches) {
  CostRequest month = request;
  // The search for the first movement reaches back to the earliest cost date; the request's own
  // first day plays no part in the walk.
  month.first_day = kEarliestCostDate;
  const TXQuery first_movement("SELECT MIN(STHAR_TARIH) " + CostMovementsSql(month));
  if (first_movement.Field(0).IsNull()) return {};

  TDigerleri totals;
  for (month.first_day = AyBasiVer(first_movement.Field(0).AsDateTime()); month.first_day <= request.last_day;
       month.first_day = DateOf(month.last_day) + 1) {
    month.last_day = std::min(LocalizationConvert::GetLastDayDateOfMonth(month.first_day), request.last_day);
    // Comes before the month's movements are added: it turns the sums so far into an opening
    // stock, and leaves MBakiye to run on.
    OpenMonth(totals);
    StharToplamlariEkle(month, true, all_branches, totals);
  }
  totals.DIngMaliyet = Average(totals.Toplaming, totals.Giris);
  return {Average(totals.Toplam, totals.Giris), totals};
}

}  // namespace

void StharToplamlariEkle(const CostRequest& request, bool monthly, bool all_branches, TDigerleri& totals) {
  const QString sql = TotalsSql(request, monthly, all_branches);
  // Without Local_Depo a warehouse gets no sums of its own, and the totals stay as they came.
  if (request.warehouse != 0 && !GV().Local_Depo) return;
  const TXQuery sums(sql);
  totals.MBakiye += sums["BAKIYE"].AsFloat();
  totals.Giris += sums["GIRIS"].AsFloat();
  totals.Toplam += sums["TUTAR"].AsFloat();
  if (monthly) totals.Toplaming += sums["DOVIZ_TUTAR"].AsFloat();
}

StockCost AgirlikliOrtalamaMaliyetVer(const CostRequest& request) {
  TDigerleri totals;
  StharToplamlariEkle(request, false, false, totals);
  return {Average(totals.Toplam, totals.Giris), totals};
}

StockCost HareketliOrtalamaMaliyetVer(const CostRequest& request) {
  QString sql = "SELECT STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK, STHAR_NF, STHAR_IAF " +
                CostMovementsSql(request) + " AND " + GV().WhereXValue();
  if (request.warehouse != 0 && !GV().Local_Depo) return {};
  // Transfers stay in for one warehouse; for the whole branch under Local_Depo they count only
  // when asked for.
  if (request.warehouse != 0)
    sql += FormatSQL(" AND DEPO_KODU = #0", request.warehouse);
  else if (GV().Local_Depo && !request.with_transfers)
    sql += " AND STHAR_HTUR <> 'B'";

  TDigerleri totals;
  // Each step builds on the one before, so rows of the same day need INCKEYNO to give them a fixed
  // order.
  for (const auto& row : TXQuery(sql + " ORDER BY STHAR_TARIH, INCKEYNO")) AddToRunningAverage(row, totals);
  return {Average(totals.Toplam, totals.CBakiye), totals};
}

StockCost DonemOrtalamaMaliyetVer(const CostRequest& given, MonthlyAverageOptions options) {
  CostRequest request = given;
  request.table = MaliyetTablosuKontrol(request.table);
  // The head office and a holding take in all branches even when the caller didn't ask, if
  // SubeDahilMaliyetSis is on.
  const bool all_branches =
      options.all_branches || (GV().SubeDahilMaliyetSis && (GV().MerkezMi || GV().HoldingMi()));
  // Without OzelMaliyet neither the filed costs nor the database's functions are tried.
  if (!GV().OzelMaliyet) return AverageByMonthWalk(request, all_branches);

  const bool month_end =
      DateOf(request.last_day) == LocalizationConvert::GetLastDayDateOfMonth(request.last_day);
  if (options.use_month_end_table && all_branches && month_end) {
    // The month-end table is a shortcut: when it cannot be read, the average is worked out instead.
    try {
      if (const auto filed = FiledMonthEndCost(request)) return *filed;
    } catch (const Exception&) {
    }
  }
  // The database's averages know a variant or the whole stock, not the movements without a variant.
  if (request.warehouse == 0 && !request.without_variant &&
      !GV().Sirk_Adi.contains(kCompanyWithoutCostFunctions))
    return AverageByDatabase(request, all_branches);
  return AverageByMonthWalk(request, all_branches);
}

double MerkezSubeMaliyetVer(const QString& stock, TEntegTree& balances, TDateTime period_start,
                            TDateTime last_day) {
  if (!GV().MerkezMi) return 0;
  struct {
    double amount = 0, quantity = 0;
  } opening, period;

  const QString movements =
      "SELECT STHAR_TARIH, STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK, STHAR_NF, STHAR_IAF " +
      StockMovementsSql({.stock = stock,
                         .first_day = LocalizationConvert::GetFirstDayDateofYear(period_start),
                         .last_day = last_day});
  for (int position = 0; position < balances.GetCount(); ++position) {
    const int branch = balances.GetKey(position);
    for (const auto& row : TXQuery(movements + FormatSQL(" AND SUBE_KODU = #0", branch))) {
      const QChar kind = KindOf(row);
      const double quantity = row["STHAR_GCMIK"].AsFloat();
      // Comes before transfers are skipped, so they move a branch's balance though not the
      // average.
      balances.SetValue(branch, balances.GetValue(branch) + (IsReceipt(row) ? quantity : -quantity));
      if (kind == MovementKind::kTransfer) continue;

      const bool earlier = row["STHAR_TARIH"].AsDateTime() < period_start;
      auto& sums = earlier ? opening : period;
      if (IsReceipt(row) && kind == MovementKind::kCost) {
        sums.amount += row["STHAR_NF"].AsFloat();
      } else if (IsReceipt(row)) {
        sums.amount += quantity * ReceiptPrice(row, kind);
        sums.quantity += quantity;
      } else if (const double cost = row["STHAR_IAF"].AsFloat(); earlier) {
        // Only issues before the period lower the sums, at their own cost; one with a cost of 0
        // takes off neither amount nor quantity. Issues within the period leave the average alone.
        sums.amount -= quantity * cost;
        if (cost > 0) sums.quantity -= quantity;
      }
    }
  }
  // An opening stock that was oversold is dropped together with its amount. Otherwise 6 left at 5
  // and 6 received at 7 give 72 over 12, so 6.
  if (opening.quantity <= 0) opening = {};
  return Average(opening.amount + period.amount, opening.quantity + period.quantity);
}
