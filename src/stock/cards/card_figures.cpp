/*
 * Builds the SQL text behind a stock card's read-only pages, and for the currency totals also runs
 * it. Small helpers give fragments for the place, open lines and order sums; the public functions
 * join them, and the statements then go through ForStock, except in CellBalancesSql and
 * ReadCurrencyTotals. Fragments with values of their own pass through FormatSQL beforehand, since
 * the placeholder numbers left in the finished statement are ForStock's.
 */
#include "stock/cards/card_figures.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "stock/cards/card_codes.h"

// In these statements $0 is the stock code, #1 the session's branch and $2 today.

namespace {

constexpr int kNewLira = 2248;
constexpr int kOldLira = -829;
constexpr size_t kMostCurrencies = 100;

QString ForStock(const QString& sql, const QString& code) {
  return FormatSQL(sql, code, GV().Kavrel_Sube(), SqlDate(Today()));
}

// NULL added to a number gives NULL, which SUM skips, so without this a line with no EXPORTMIK
// would lose its whole quantity. Callers write "SELECT" or " AND" before it without a blank: the
// blank has to come from the function's name.
QString OrZero(const QString& expression) { return SQLIsNullFuncName() + '(' + expression + ",0)"; }

// Gives an empty text when the place is everything. A named variant wins over without_variant.
QString PlaceOf(const QString& table, const StockPlace& place) {
  QString sql;
  if (place.branch) sql += FormatSQL(" AND (" + table + ".SUBE_KODU = #0)", *place.branch);
  if (place.warehouse > 0) sql += FormatSQL(" AND (" + table + ".DEPO_KODU = #0)", place.warehouse);
  if (!place.variant.isEmpty())
    sql += FormatSQL(" AND (" + table + ".YAPKOD = $0)", place.variant);
  else if (place.without_variant)
    sql += " AND (" + table + ".YAPKOD IS NULL OR " + table + ".YAPKOD = '')";
  return sql;
}

// A missing mark is read as 'Z' because NULL <> 'K' is not true in SQL, and lines without a mark
// would drop out of the sums.
QString IsOpenLine(const QString& table) {
  return SQLIsNullFuncName() + '(' + table + ".STHAR_HTUR,'Z') <> 'K'";
}

// The direction is 'C' for customers and 'G' for suppliers.
QString OrderedSql(const QString& direction, const StockPlace& place) {
  return "(SELECT SUM(STHAR_GCMIK +" + OrZero("EXPORTMIK") + ") FROM SIPATRA WHERE STOK_KODU = $0" +
         " AND STHAR_GCKOD = " + direction + " AND STHAR_BGTIP = 'I' AND" + IsOpenLine("SIPATRA") +
         PlaceOf("SIPATRA", place) + ')';
}

// The open test and the place look at the order line O, not at the delivery H: goods delivered
// from warehouse 2 on an order line of warehouse 1 count for warehouse 1, and stop counting once
// that line is closed.
QString DeliveredSql(const QString& direction, const StockPlace& place) {
  return "(SELECT SUM(H.STHAR_GCMIK +" + OrZero("H.EXPORTMIK") + ") FROM TBLSIPATRA O" + NoLockHint() +
         "JOIN STHAR H ON (O.FISNO = H.STHAR_SIPNUM AND O.STRA_SIPKONT = H.STRA_SIPKONT" +
         " AND O.STHAR_GCKOD = H.STHAR_GCKOD) WHERE H.STOK_KODU = $0 AND H.STHAR_GCKOD = " + direction +
         " AND H.STHAR_HTUR <> 'N' AND" + IsOpenLine("O") + PlaceOf("O", place) + ')';
}

// Where transfers between warehouses do not count as deliveries to customers, what takes them off.
QString LessTransfersSql(const StockPlace& place) {
  // The result is appended to a sum, hence the leading minus. A sum over no transfers is NULL and
  // would make the whole difference NULL, hence OrZero.
  if (!GetCachedQuery(PRM_SFATURA).Yes("DAT_TESAYRI")) return {};
  return " -" + OrZero("(SELECT SUM(F_YEDEK3+F_YEDEK4) FROM TBLSIPATRA T" + NoLockHint() +
                       "WHERE STOK_KODU = $0 AND STHAR_FTIRSIP = '6'" + PlaceOf("T", place) + ')');
}

// Oracle takes a subselect beside a sum only inside another aggregate.
QString BesideSums(const QString& subselect, const char* name) {
  // The subselect gives the same value beside every row, so MAX does not change the figure.
  return ',' + (IsOracle() ? "MAX(" + subselect + ')' : subselect) + ' ' + name;
}

QString VariantDescription(const QString& table) {
  return SQLOwnerPrefix() + "KSF_YAPACIK(" + table + ".YAPKOD," +
         SQLQuotedStr(GetCachedQuery(PRM_STOK).Text("C_YEDEK8")) + ",ESNYAPMAS.YAPACIK) YAPACIK";
}

CurrencyTotals LocalTotals(const QString& code) {
  // Sums over all branches. Only warehouse 0 without a variant is read, or the rows by warehouse
  // and by variant would be added on top of their own total.
  const TXQuery sums(
      "SELECT SUM(TOP_GIRIS_TUT) GIRIS, SUM(TOP_CIKIS_TUT) CIKIS FROM STOKPH "
      "WHERE DEPO_KODU = 0 AND YAPKOD IS NULL AND STOK_KODU = $0",
      code);
  return {0, GetMessageText(GV().YTLSirket() ? kNewLira : kOldLira), sums["GIRIS"].AsFloat(),
          sums["CIKIS"].AsFloat()};
}

}  // namespace

QString StockTotalsSql(const QString& code, bool all_branches) {
  return StockTotalsSql(
      code, StockPlace{.branch = all_branches ? std::nullopt : std::optional(GV().Kavrel_Sube())});
}

QString StockTotalsSql(const QString& code, const StockPlace& place) {
  // The row without a variant is the sum of everything; what has none is that less the variants' rows.
  const bool remainder = place.without_variant && place.variant.isEmpty();
  // Warehouse 0 is compared too, as STOKPH holds the figures of all warehouses under that number,
  // whereas PlaceOf adds no condition for it.
  const QString row = FormatSQL(" AND PH.DEPO_KODU = #0", place.warehouse) +
                      (remainder                 ? QString()
                       : place.variant.isEmpty() ? QString(" AND PH.YAPKOD IS NULL")
                                                 : FormatSQL(" AND PH.YAPKOD = $0", place.variant)) +
                      (place.branch ? FormatSQL(" AND (PH.SUBE_KODU = #0)", *place.branch) : QString());
  // With 100 in the row without a variant and 30 and 45 in those of two variants, the remainder is
  // 100 - 30 - 45 = 25. The brackets keep the minus over the whole of TOPBAK's difference.
  const auto sum = [remainder](const QString& value) {
    return remainder ? "SUM(CASE WHEN PH.YAPKOD IS NULL THEN " + value + " ELSE -(" + value + ") END)"
                     : "SUM(" + value + ")";
  };
  return ForStock("SELECT " + sum("PH.TOP_GIRIS_MIK") + " TOP_GIRIS_MIK, " + sum("PH.TOP_CIKIS_MIK") +
                      " TOP_CIKIS_MIK, " + sum("PH.TOP_GIRIS_MIK - PH.TOP_CIKIS_MIK") + " TOPBAK, " +
                      sum("PH.TOP_GIRIS_TUT") + " TOP_GIRIS_TUT, " + sum("PH.TOP_CIKIS_TUT") +
                      " TOP_CIKIS_TUT, " + sum("PH.STOK_DAGITIM") + " STOK_DAGITIM, " + sum("PH.YOLMIK") +
                      " YOLMIK" + BesideSums(OrderedSql("'C'", place), "MUS_TOP_SIPARIS") +
                      BesideSums(DeliveredSql("'C'", place) + LessTransfersSql(place), "MUS_TOP_TESLIM") +
                      BesideSums(OrderedSql("'G'", place), "SAT_TOP_SIPARIS") +
                      BesideSums(DeliveredSql("'G'", place), "SAT_TOP_TESLIM") + " FROM TBLSTOKPH PH" +
                      NoLockHint() + "WHERE PH.STOK_KODU = $0" + row,
                  code);
}

QString LastPurchaseSql(const QString& code) {
  return ForStock("SELECT SON_GIR_NET_FIAT, SON_GIR_BR_FIAT FROM TBLSTOKPH" + NoLockHint() +
                      "WHERE SUBE_KODU = #1 AND STOK_KODU = $0 AND DEPO_KODU = 0 AND YAPKOD IS NULL",
                  code);
}

QString WarehouseBalancesSql(const QString& code) {
  const bool variants = GV().EsnekYapVarMi;
  QString sql =
      "SELECT STOKPH.DEPO_KODU, DEPO_ISMI, SUM(TOP_GIRIS_MIK) GIRIS, SUM(TOP_CIKIS_MIK) CIKIS,"
      " SUM(TOP_GIRIS_MIK - TOP_CIKIS_MIK) BAKIYE";
  if (variants) sql += ", STOKPH.YAPKOD, " + VariantDescription("STOKPH");
  sql += " FROM STOKPH LEFT OUTER JOIN STOKDP ON (STOKPH.DEPO_KODU = STOKDP.DEPO_KODU)";
  if (variants) sql += " LEFT OUTER JOIN ESNYAPMAS ON (STOKPH.YAPKOD = ESNYAPMAS.YAPKOD)";
  sql += " WHERE STOK_KODU = $0 AND STOKPH.SUBE_KODU = #1";
  // YAPACIK is grouped too because the description in the select list uses it outside an
  // aggregate. With variants, the rows without one stay in as groups of their own, and hold the
  // sum of everything, not one more share.
  sql += variants ? " GROUP BY STOKPH.YAPKOD, ESNYAPMAS.YAPACIK," : " AND STOKPH.YAPKOD IS NULL GROUP BY";
  return ForStock(sql + " STOKPH.DEPO_KODU, DEPO_ISMI ORDER BY STOKPH.DEPO_KODU", code);
}

QString CellBalancesSql(const QString& code, int warehouse) {
  // FormatSQL is called directly because #1 is the warehouse here, not the branch.
  return FormatSQL(
      "SELECT DPMAS.HUCREKODU, NETBAKIYE FROM DEPMAS DPMAS "
      "JOIN TBLDEPDURUM DPBAK ON DPMAS.HUCREKODU = DPBAK.HUCREKODU WHERE STOKKODU = $0 AND DPMAS.DEPO_KODU = "
      "#1",
      code, warehouse);
}

QString VariantsSql(const QString& code) {
  return ForStock("SELECT ESNSTMAS.*, " + VariantDescription("ESNSTMAS") +
                      " FROM ESNSTMAS LEFT OUTER JOIN ESNYAPMAS ON (ESNSTMAS.YAPKOD = ESNYAPMAS.YAPKOD)"
                      " WHERE ESNSTMAS.STOKKODU = $0",
                  code);
}

QString CurrentPricesSql(const QString& code, bool of_variants) {
  const bool detailed = GV().Detay_Fiyat_Listesi;
  // Both ends count: a price from the 1st to the 31st still holds on the 31st, and one without
  // BITTAR has no end.
  const QString holds_today = "STOKKODU = $0 AND BASTAR <= $2 AND (BITTAR IS NULL OR BITTAR >= $2)";

  QString sql = "SELECT DISTINCT A_S,FIYATGRUBU,FIYAT1,FIYAT2,FIYAT3,FIYAT4,BASTAR,BITTAR,FIYATDOVIZTIPI,";
  sql += of_variants ? "YAPKOD" : "'' YAPKOD";
  if (detailed)
    sql +=
        ",FIYATLISTEKODU,FIYATLISTEACIK,OLCUBR,(CASE OLCUBR WHEN 4 THEN STBIRIM1.OLCUBIRIMI "
        "WHEN 5 THEN STBIRIM2.OLCUBIRIMI ELSE NULL END) CLC_OLCUBR";
  sql += of_variants && !detailed ? " FROM ESNSTFIYAT A" : " FROM STOKFIAT A";
  if (detailed)
    sql += QString(
               " INNER JOIN TBLSTSABITEK STSABITEK%1ON (A.STOKKODU = STSABITEK.STOK_KODU)"
               " LEFT OUTER JOIN TBLSTBIRIM STBIRIM1%1ON (STSABITEK.I_YEDEK1 = STBIRIM1.INCKEYNO)"
               " LEFT OUTER JOIN TBLSTBIRIM STBIRIM2%1ON (STSABITEK.L_YEDEK1 = STBIRIM2.INCKEYNO)")
               .arg(NoLockHint());
  sql += " WHERE " + holds_today;
  if (of_variants) return ForStock(sql + " ORDER BY YAPKOD, FIYATGRUBU", code);
  // The date test is repeated inside, or a price that starts next month would be the latest and
  // hide today's. Of rows from 1 January and 1 March that both hold on 10 March, the March one
  // stays. NULL groups are matched by hand, since NULL = NULL is not true.
  return ForStock(sql + " AND BASTAR = (SELECT MAX(BASTAR) FROM STOKFIAT WHERE " + holds_today +
                      " AND A_S = A.A_S AND (FIYATGRUBU = A.FIYATGRUBU"
                      " OR (FIYATGRUBU IS NULL AND A.FIYATGRUBU IS NULL))) ORDER BY FIYATGRUBU",
                  code);
}

std::vector<CurrencyTotals> ReadCurrencyTotals(const QString& code) {
  const QString currency_column = OrZero("STHAR_DOVTIP");
  const QString sql = "SELECT" + currency_column +
                      " DOVTIP,"
                      " SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_DOVFIAT * STHAR_GCMIK ELSE 0 END) GIRIS,"
                      " SUM(CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_DOVFIAT * STHAR_GCMIK ELSE 0 END) CIKIS"
                      " FROM STHAR" +
                      NoLockHint() + "WHERE STOK_KODU = $0 GROUP BY" + currency_column + " ORDER BY DOVTIP";
  std::vector<CurrencyTotals> totals;
  for (const auto& row : TXQuery(sql, code)) {
    const int currency = row["DOVTIP"].AsInteger();
    // For currency 0 the sums of this query are dropped and the totals of STOKPH take their place.
    totals.push_back(currency == 0 ? LocalTotals(code)
                                   : CurrencyTotals{currency, FindCurrencyName(currency).value_or(""),
                                                    row["GIRIS"].AsFloat(), row["CIKIS"].AsFloat()});
    if (totals.size() == kMostCurrencies) break;
  }
  // A stock without movements still gets one entry, so the result is never empty.
  if (totals.empty()) totals.push_back(LocalTotals(code));
  return totals;
}
