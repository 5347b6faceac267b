/*
 * Times the dashboard engine filling the detail widgets of a single stock, against hand-written
 * SQLite statements over a copy of the same tables. The two sides take turns. Ours moves on to
 * another stock in each run and the floor follows it through the shared counter `stock`, so within
 * a turn ours has to come first.
 */
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "core/baselib/periods.h"
#include "dashboards/engine/proje360_engine.h"
#include "platform/base/date_time.h"
#include "platform/base/exception.h"

namespace {

constexpr int kStocks = 2000;
// The widgets are asked for by index, 0 to 6; the movement list is number 5.
constexpr int kDetailWidgets = 7;
// What the stored date-times count: milliseconds of the day numbers.
constexpr double kStoredPerDay = 86'400'000;

// The SELECTs of the seven widgets, over the same tables, as SQLite is told them.
QStringList FloorStatements(const QString& code, TDateTime start, TDateTime end) {
  // Day 46392, 5 January 2027, becomes 4,008,268,800,000, which needs the 64-bit type.
  const QString from = QString::number(static_cast<qint64>(start * kStoredPerDay));
  const QString to = QString::number(static_cast<qint64>(end * kStoredPerDay));
  const QString stock = "'" + code + "'";
  // Begins with AND, so it can only follow a condition. BETWEEN takes in both ends.
  const QString range = " AND STHAR_TARIH BETWEEN " + from + " AND " + to;
  // Direction 'G' adds to the stock and any other direction takes from it.
  const QString signed_quantity = "CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END";
  // Starts at FROM: the caller puts the select list in front and more conditions behind. Stocks
  // with YAPILANDIR 'E' count only rows that have a YAPKOD, the others only rows without one.
  // LOCAL_DEPO 'E' leaves the rows of real warehouses, 'H' those of warehouse 0, and any other
  // value leaves both, because each CASE then yields a constant that passes.
  const QString totals =
      " FROM TBLSTOKPH P JOIN TBLPARAM PARAM ON PARAM.SUBE_KODU = P.SUBE_KODU JOIN TBLSTSABIT S ON "
      "S.STOK_KODU = "
      "P.STOK_KODU WHERE ((IFNULL(S.YAPILANDIR, '') = 'E' AND P.YAPKOD IS NOT NULL) OR (IFNULL(S.YAPILANDIR, "
      "'') <> "
      "'E' AND P.YAPKOD IS NULL)) AND (CASE WHEN IFNULL(PARAM.LOCAL_DEPO, '') = 'E' THEN P.DEPO_KODU ELSE 1 "
      "END) <> 0 "
      "AND (CASE WHEN IFNULL(PARAM.LOCAL_DEPO, '') = 'H' THEN P.DEPO_KODU ELSE 0 END) = 0";
  // XCIKISTUT nets returns against sales: an issue of type 'J' for 10 at 4 adds 40, a receipt of
  // type 'L' for 2 at 4 takes off 8, and 32 remains. Grouping by stock and branch leaves at most
  // one row here, so the outer join does not multiply the sums.
  const QString moves =
      "SELECT H.STOK_KODU, H.SUBE_KODU, SUM(CASE WHEN H.STHAR_GCKOD = 'G' AND H.STHAR_HTUR <> 'E' THEN "
      "H.STHAR_GCMIK ELSE 0 END) XGIRISMIK, SUM(CASE WHEN H.STHAR_GCKOD = 'C' AND H.STHAR_HTUR IN "
      "('I','J','K') "
      "THEN IFNULL(H.STHAR_GCMIK, 0) * IFNULL(H.STHAR_IAF, 0) WHEN H.STHAR_GCKOD = 'G' AND H.STHAR_HTUR IN "
      "('L','M') THEN -IFNULL(H.STHAR_GCMIK, 0) * IFNULL(H.STHAR_IAF, 0) ELSE 0 END) XCIKISTUT, "
      "SUM(H.STHAR_GCMIK "
      "* H.FIRMA_DOVMAL) XCIKISDOVTUT, SUM(CASE WHEN H.STHAR_GCKOD = 'C' AND H.STHAR_HTUR <> 'E' THEN "
      "H.STHAR_GCMIK ELSE 0 END) XCIKISMIK FROM TBLSTHAR H JOIN TBLSTSABIT S ON S.STOK_KODU = H.STOK_KODU "
      "WHERE "
      "H.STOK_KODU = " +
      stock + " AND H.SUBE_KODU = 1" + range + " GROUP BY H.STOK_KODU, H.SUBE_KODU";
  // EXISTS instead of a join counts a movement once, however many documents match it.
  const QString invoiced =
      "SELECT H.STOK_KODU, H.SUBE_KODU, SUM(IFNULL(H.STHAR_GCMIK, 0) * IFNULL(H.STHAR_IAF, 0)) XCIKISTUTEK "
      "FROM "
      "TBLSTHAR H WHERE H.STOK_KODU = " +
      stock + " AND H.SUBE_KODU = 1" + range +
      " AND H.STHAR_GCKOD = 'C' AND H.STHAR_HTUR = 'H' AND EXISTS (SELECT 1 FROM TBLFATUIRS F WHERE "
      "F.CARI_KODU = "
      "H.STHAR_ACIKLAMA AND F.FTIRSIP = H.STHAR_FTIRSIP AND F.FATIRS_NO = H.FISNO AND F.S_YEDEK1 IS NOT "
      "NULL) "
      "GROUP BY H.STOK_KODU, H.SUBE_KODU";
  // The opening balance takes movements strictly before the range, so none is counted both there
  // and in the period. For the minimum stock, descending branch order puts the row of branch 1
  // ahead of the general one, -1. The monthly sums turn milliseconds into days and add 2415018.5,
  // the Julian day of 30 December 1899, because strftime reads a plain number as a Julian day:
  // 46392 becomes 2461410.5, which is month '01'.
  return {
      "SELECT IFNULL(SUM(P.TOP_GIRIS_MIK - P.TOP_CIKIS_MIK), 0), S.OLCU_BR1 FROM TBLSTOKPH P JOIN TBLSTSABIT "
      "S ON "
      "S.STOK_KODU = P.STOK_KODU WHERE P.DEPO_KODU = 0 AND P.STOK_KODU = " +
          stock + " AND P.YAPKOD IS NULL AND P.SUBE_KODU = 1 GROUP BY S.OLCU_BR1",
      "SELECT C.ASGARI_STOK, S.OLCU_BR1 FROM TBLCARISTOK C JOIN TBLSTSABIT S ON S.STOK_KODU = C.STOK_KODU "
      "WHERE "
      "C.CARI_KOD IS NULL AND C.STOK_KODU = " +
          stock + " AND (C.SUBE_KODU = -1 OR C.SUBE_KODU = 1) ORDER BY C.SUBE_KODU DESC",
      "SELECT STOK_KODU, SUM(" + signed_quantity + ") FROM TBLSTHAR WHERE STOK_KODU = " + stock +
          " AND STHAR_TARIH < " + from + " AND STHAR_HTUR <> 'N' AND SUBE_KODU = 1 GROUP BY STOK_KODU",
      "SELECT S.STOK_KODU, IFNULL(SUM(M.XGIRISMIK), 0), IFNULL(SUM(M.XCIKISMIK), 0), "
      "IFNULL(SUM(M.XCIKISTUT), 0), "
      "IFNULL(SUM(E.XCIKISTUTEK), 0), IFNULL(SUM(M.XCIKISDOVTUT), 0) FROM TBLSTSABIT S LEFT JOIN TBLSTOKPH P "
      "ON "
      "P.STOK_KODU = S.STOK_KODU LEFT JOIN (" +
          moves + ") M ON M.STOK_KODU = S.STOK_KODU AND M.SUBE_KODU = P.SUBE_KODU LEFT JOIN (" + invoiced +
          ") E ON E.STOK_KODU = S.STOK_KODU AND E.SUBE_KODU = P.SUBE_KODU WHERE P.SUBE_KODU = 1 AND "
          "P.DEPO_KODU = 0 "
          "AND P.YAPKOD IS NULL AND S.STOK_KODU = " +
          stock + " GROUP BY S.STOK_KODU",
      "SELECT strftime('%m', STHAR_TARIH / 86400000.0 + 2415018.5) AYSAYISI, SUM(" + signed_quantity +
          ") FROM TBLSTHAR WHERE STOK_KODU = " + stock + " AND SUBE_KODU = 1" + range +
          " GROUP BY AYSAYISI ORDER BY AYSAYISI",
      "SELECT SUM(P.TOP_GIRIS_MIK - P.TOP_CIKIS_MIK), P.DEPO_KODU" + totals + " AND P.STOK_KODU = " + stock +
          " AND P.SUBE_KODU = 1 GROUP BY P.DEPO_KODU ORDER BY P.DEPO_KODU",
      "SELECT SUBE_KODU, DEPO_KODU, STHAR_GCMIK, STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_NF, CASE WHEN "
      "STHAR_GCKOD = "
      "'G' THEN STHAR_GCMIK ELSE 0 END, CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK ELSE 0 END, "
      "STHAR_ACIKLAMA, "
      "YAPKOD FROM TBLSTHAR WHERE STOK_KODU = " +
          stock + " AND SUBE_KODU = 1" + range + " ORDER BY SUBE_KODU, STHAR_TARIH, INCKEYNO",
      "SELECT H.DEPO_KODU, SUM(CASE WHEN H.STHAR_GCKOD = 'G' THEN H.STHAR_GCMIK WHEN H.STHAR_GCKOD = 'C' "
      "THEN "
      "-H.STHAR_GCMIK END) FROM TBLSTOKDP D JOIN TBLSTHAR H ON H.DEPO_KODU = D.DEPO_KODU WHERE H.STOK_KODU "
      "= " +
          stock + " AND H.SUBE_KODU = 1" + range + " GROUP BY H.DEPO_KODU ORDER BY H.DEPO_KODU",
  };
}

}  // namespace

// The seven detail widgets of one stock for this year, as the dashboard fills them.
BENCH_CASE(Stock360Detail, "stock360-detail") {
  const auto company = BigCompany(Scaled(200'000), kStocks);
  // The range is the current year, taken from the clock, so the company's movements have to lie in
  // this year too.
  const TDateTime start = EncodeDate(GetYear(Today()), 1, 1);
  const TDateTime end = EncodeDate(GetYear(Today()), 12, 31);
  int stock = 0;
  const auto ours = [&] {
    // Runs show stocks 7, 20, 33 and so on, so no run can live on what was read for the stock
    // before. The engine's parameters get the address of `subject`, which is declared first and so
    // outlives the engine.
    const TKodBilgi_Rec subject{.fKod = BigStockCode(7 + 13 * stock++)};
    TProje360Engine engine(std::make_unique<TProje360EngineParam>(start, end, 1, &subject, ftStok360, true));
    TWidgetExportList tables;
    for (int index = 0; index < kDetailWidgets; ++index)
      engine.AddWidgetStr(ftStok360, true, index, tables, false);
    // Without this, a stock with no movements would pass as a very fast dashboard.
    if (!tables.contains(5)) throw Exception("The movement list is empty.");
  };
  SqliteCopy floor(*company);
  // The floor reads the stock that ours showed last.
  return TimedInTurn(5, ours, [&] {
    // `stock` has already moved on, hence the - 1: after the first run it is 1, and the floor
    // reads stock 7 as ours did.
    for (const QString& sql : FloorStatements(BigStockCode(7 + 13 * (stock - 1)), start, end))
      floor.ReadAll(sql);
  });
}
