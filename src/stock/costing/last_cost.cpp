/*
 * Reads costs that are already stored on movements, on the stock card or in the rows of cost
 * accounting, mostly by sorting backwards and keeping the first row. FiledCostsSql and
 * FiledUnitCost belong together: the second needs the unit columns that the first selects.
 */
#include "stock/costing/last_cost.h"

#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "stock/costing/cost_sql.h"
#include "stock/movements/movement.h"

ReceiptPrices SonGirisFiyatiVer(const CostRequest& request) {
  QString sql = "SELECT STHAR_HTUR, STHAR_NF, STHAR_BF, STHAR_IAF " + CostMovementsSql(request) +
                " AND STHAR_GCKOD = 'G' AND STHAR_HTUR <> 'E' AND " + GV().WhereXValue();
  // A named warehouse takes in receipts of kind B; without one they are left out when Local_Depo
  // is on.
  if (request.warehouse > 0)
    sql += FormatSQL(" AND DEPO_KODU = #0", request.warehouse);
  else if (GV().Local_Depo)
    sql += " AND STHAR_HTUR <> 'B'";

  // INCKEYNO decides between receipts of the same date.
  const TXQuery last(FirstRowSql(sql + " ORDER BY STHAR_TARIH DESC, INCKEYNO DESC"));
  const QChar kind = FirstCharOr(last["STHAR_HTUR"].AsString(), QChar());
  return {OzelMaliyetFiyatiSec(kReceipt, kind, last["STHAR_NF"].AsFloat(), last["STHAR_IAF"].AsFloat()),
          last["STHAR_BF"].AsFloat()};
}

double SonAlisFiyatiVer(const QString& stock) {
  return QueryFloat("SELECT SON_SATAL_FIAT FROM STSABITEK WHERE STOK_KODU = $0", stock);
}

double SonCikisMaliyetiVer(const QString& stock, TDateTime date) {
  // The range ends with the month before: for 15 May its last day is 30 April.
  const QString earlier = StockMovementsSql({.stock = stock, .last_day = StartOfTheMonth(date) - 1});
  return QueryFloat(
      FirstRowSql("SELECT STHAR_IAF " + earlier +
                  " AND STHAR_GCKOD = 'C' AND STHAR_IAF > 0 ORDER BY STHAR_TARIH DESC, INCKEYNO DESC"));
}

double OncekiOrtalamaMaliyetVer(const QString& stock, bool in_currency, TDateTime date) {
  const CostGroupTable groups = MaliyetGrupTablosu();
  // A month filed with an average of 0 is passed over for an earlier one.
  return QueryFloat(
      FirstRowSql("SELECT ML.#0 FROM MALIYET ML #1 INNER JOIN #2 G #1 ON G.MGRUP = ML.KOD"
                  " WHERE ML.ORTMAL > 0 AND ML.TARIH < $3 AND G.#4 = $5 ORDER BY ML.TARIH DESC"),
      in_currency ? "CURORTMAL" : "ORTMAL", NoLockHint(), groups.name, SqlDate(StartOfTheMonth(date)),
      groups.stock_column, stock);
}

double OncekiAyOrtalamaMaliyeti(const QString& stock, TDateTime date) {
  // Steps back to the day before the month and takes that month's filing day: 15 May leads to 30
  // April. Unlike above, the latest row counts even when its average is 0.
  const TXQuery filed(
      FirstRowSql(FiledCostsSql(stock) + FormatSQL(" AND ML.TARIH <= $0 ORDER BY ML.TARIH DESC",
                                                   SqlDate(CostPeriodDate(AyBasiVer(date) - 1)))));
  return FiledUnitCost(filed);
}

double OzelMaliyetFiyatiSec(QChar direction, QChar kind, double price, double cost) {
  // Kinds are compared as letters, so the range runs from this one up to kLossReturn. An empty
  // kind, as when no movement was found, lies below it and gives the price.
  const QChar first_at_cost = direction == kIssue ? MovementKind::kProducerReceipt : MovementKind::kReturn;
  return GV().OzelMaliyet && kind >= first_at_cost && kind <= MovementKind::kLossReturn ? cost : price;
}

QString FiledCostsSql(const QString& stock) {
  const CostGroupTable groups = MaliyetGrupTablosu();
  // The branch is narrowed in a join, so that the text still ends in its WHERE and callers can
  // append conditions with AND.
  const QString of_branch =
      !SubeBazindaMaliyetMi()
          ? ""
          : FormatSQL(" INNER JOIN MALISIRA SR #0 ON SR.ANAKOD = MG.ANAKOD AND SR.SUBENO = #1", NoLockHint(),
                      GV().Kavrel_Sube());
  return FormatSQL(
      "SELECT ML.ORTMAL, ML.CURORTMAL, ML.STOK_MIK, ST.PAY_1, ST.PAYDA_1, ST.PAY2, ST.PAYDA2, "
      "MG.HANGIOLCUBIRIMI"
      " FROM MALIYET ML #0"
      " INNER JOIN #1 G #0 ON G.MGRUP = ML.KOD"
      " INNER JOIN STSABIT ST #0 ON ST.STOK_KODU = G.#2"
      " INNER JOIN MALIGRUP MG #0 ON MG.GRUPKOD = ML.KOD#3"
      " WHERE G.#2 = $4",
      NoLockHint(), groups.name, groups.stock_column, of_branch, stock);
}

double FiledUnitCost(const TDataSet& filed) {
  const double average = filed["ORTMAL"].AsFloat();
  // A cost of a further unit that the card cannot convert is no cost: the unit's own figure would pass for
  // the main unit's.
  return PriceOfMainUnit(average, filed["HANGIOLCUBIRIMI"].AsInteger(), filed);
}
