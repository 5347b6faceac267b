/*
 * Has the database's procedure work out FIFO and LIFO costs and turns its rows into layers, totals
 * and a unit cost. The public cost functions differ only in the order of use and in whether they
 * ask for the remaining layers or for the price of a quantity. Each request passes IsSkipped
 * before LifoFifoCagir builds the call with LifoFifoSql. On SQL Server the call itself is the
 * query; on Oracle it is executed first and its rows are read from a table afterwards.
 */
#include "stock/costing/layer_cost.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "database/dataset/xquery.h"

namespace {

// The column FLAG of the procedure's rows.
constexpr QChar kLayerRow = u'G';
constexpr QChar kValueRow = u'E';

bool IsSkipped(const CostRequest& request, StockTurnover turnover) {
  // Both ends are measured against the year of first_day in the session's calendar, so a range
  // over two years does not count as a whole year.
  const bool whole_year =
      request.first_day == LocalizationConvert::GetFirstDayDateofYear(request.first_day) &&
      request.last_day == LocalizationConvert::GetLastDayDateOfYear(request.first_day);
  return (turnover.received == 0 && turnover.issued == 0) ||
         (whole_year && turnover.issued > turnover.received);
}

// Calls the procedure and answers the query that reads its rows. On Oracle it leaves them in a table.
QString LifoFifoCagir(const CostRequest& request, bool fifo, LifoFifoCall::Mode mode, double quantity) {
  const bool by_variant = !request.variant.isEmpty();
  QString condition = FormatSQL(by_variant ? "Stok_Kodu = $0 And YapKod = $1" : "Stok_Kodu = $0",
                                request.stock, request.variant);
  if (!by_variant && request.without_variant) condition += " And (YapKod Is Null Or YapKod = '')";
  // Unless a MaliyetBasTarihKullan is on, the period starts on the first of last_day's month,
  // whatever first_day says.
  const QString sql =
      LifoFifoSql({.condition = condition,
                   .first_day = MaliyetBasTarihKullan::PeriodStart(request.first_day, request.last_day),
                   .last_day = request.last_day,
                   .mode = mode,
                   .quantity = quantity,
                   .fifo = fifo,
                   .warehouse = request.warehouse,
                   .branch = GV().Kavrel_Sube(),
                   .option = request.in_currency,
                   .table = request.table,
                   .by_variant = by_variant});
  if (!IsOracle()) return sql;
  ExecuteSQL(sql);
  return by_variant ? "SELECT * FROM OUTTABLE2 ORDER BY STOKKODU, YAPKOD, TARIH"
                    : "SELECT * FROM OUTTABLE ORDER BY STOKKODU, TARIH";
}

void AddLayer(const TDataSet& row, TDateTime age_on, StockCost& cost) {
  TRap_Rec layer{.LTARIH = row["TARIH"].AsDateTime(),
                 .LMIKTAR = row["MIKTAR"].AsFloat(),
                 .LFIAT = row["FIYAT"].AsFloat()};
  layer.LTUTAR = layer.LMIKTAR * layer.LFIAT;
  // The fraction of a day is dropped: a layer of 1 May is 10 days old at noon on 11 May.
  layer.LGUN = static_cast<int>(age_on - layer.LTARIH);
  cost.layers.push_back(layer);
  cost.totals.Toplam += layer.LTUTAR;
  cost.totals.Toplaming += layer.LMIKTAR * row["CURFIYAT"].AsFloat();
  cost.totals.MBakiye += layer.LMIKTAR;
  // The age is weighted by value, so a dear layer counts for more than a cheap one.
  cost.totals.GunTop += layer.LGUN * layer.LTUTAR;
}

// Layers of 10 at 5 and 30 at 7 are worth 50 and 210, so the unit cost is 260 / 40 = 6.5. If they
// are 20 and 10 days old, the age is (1000 + 2100) / 260 = 11.9, and days_in_stock becomes 11. A
// balance or value of zero skips its division.
void KatmanSonucuHesapla(StockCost& cost) {
  TDigerleri& totals = cost.totals;
  if (totals.MBakiye != 0) {
    cost.unit_cost = totals.Toplam / totals.MBakiye;
    if (KeepsCurrencyCosts()) totals.DIngMaliyet = totals.Toplaming / totals.MBakiye;
  }
  if (totals.Toplam != 0) totals.Giris = totals.GunTop / totals.Toplam;
  cost.days_in_stock = static_cast<int>(totals.Giris);
}

StockCost RemainingLayers(const CostRequest& request, StockTurnover turnover, bool fifo) {
  StockCost cost;
  if (IsSkipped(request, turnover)) return cost;
  const TDateTime age_on = request.age_on != 0 ? request.age_on : Now();
  for (const auto& row : TXQuery(LifoFifoCagir(request, fifo, LifoFifoCall::kLayers, 0))) {
    const QString flag = row["FLAG"].AsString();
    if (flag == kLayerRow) AddLayer(row, age_on, cost);
    // Such a row brings value without a quantity. It is summed apart and does not enter the unit
    // cost.
    if (flag == kValueRow) {
      cost.totals.MiktarsizMalToplam += row["FIYAT"].AsFloat();
      cost.totals.CurMiktarsizMalToplam += row["CURFIYAT"].AsFloat();
    }
  }
  KatmanSonucuHesapla(cost);
  return cost;
}

double IssueCost(const CostRequest& request, StockTurnover turnover, bool fifo, double quantity) {
  // A quantity of zero or less costs 0 without a call to the database.
  if (quantity <= 0 || IsSkipped(request, turnover)) return 0;
  return TXQuery(LifoFifoCagir(request, fifo, LifoFifoCall::kPrice, quantity))["FIYAT"].AsFloat();
}

}  // namespace

QString LifoFifoSql(const LifoFifoCall& call) {
  const QString procedure = call.by_variant ? "LIFOFIFO_YAPKOD" : "LIFOFIFO";
  // The arguments go by position and must keep the order of the procedure's parameters; the
  // variant procedure takes one more at the end. Resolving the table here can raise the warning
  // about the missing cost view.
  const QString arguments =
      FormatSQL("$0,$1,$2,$3,#4,$5,#6,#7,$8,", call.condition, SqlDate(call.first_day),
                SqlDate(call.last_day), char(call.mode), call.quantity, YesNoLetter(call.fifo),
                call.warehouse, call.branch, YesNoLetter(call.option)) +
      FormatSQL("$0,$1,#2,$3", YesNoLetter(GV().Local_Depo), FirstCharOr(GV().Dovizli_Muhasebe, u'H'),
                GV().Firma_Dov_Tipi, MaliyetTabloHarfleri(MaliyetTablosuKontrol(call.table))) +
      (call.by_variant ? ",'E'" : "");
  if (IsOracle()) return "Begin " + procedure + " (" + arguments + "); End;";
  // The comment lets the dataset take the call for a query.
  return "--Select \nExec " + procedure + "\n" + arguments;
}

StockCost FifoMaliyetVer(const CostRequest& request, StockTurnover turnover) {
  return RemainingLayers(request, turnover, true);
}

StockCost LifoMaliyetVer(const CostRequest& request, StockTurnover turnover) {
  return RemainingLayers(request, turnover, false);
}

double FifoBirimMaliyetVer(const CostRequest& request, StockTurnover turnover, double quantity) {
  return IssueCost(request, turnover, true, quantity);
}

double LifoBirimMaliyetVer(const CostRequest& request, StockTurnover turnover, double quantity) {
  return IssueCost(request, turnover, false, quantity);
}
