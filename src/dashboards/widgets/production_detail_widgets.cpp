// The production dashboard of one stock: its scrap, work orders, quality, customers, levels and plan.
#include "core/baselib/sql_dialect.h"
#include "dashboards/widgets/production_sql.h"
#include "dashboards/widgets/widget_queries.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"

using namespace widget_sql;

namespace {

QString Stock(const WidgetRequest& r) { return SQLQuotedStr(r.code); }

// " AND column = variant" when the stock has a variant code.
QString Variant(const WidgetRequest& r, const QString& column) {
  return r.variant_code.isEmpty() ? QString() : " AND " + column + " = " + SQLQuotedStr(r.variant_code);
}

void ScrapByCode(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // URETFIREHAR must carry the alias H, since ScrapReceiptJoins() joins T and S through it. The
  // date, stock, branch and variant are all tested on S.
  const QString sql = "SELECT " + NullSum("SUM(H.MIKTAR)") + " FIREMIKTARI, T.FIREKODU FROM URETFIREHAR H" +
                      NoLockHint() + ScrapReceiptJoins() + " WHERE " +
                      Between("S.URETSON_TARIH", r.start, r.end) + " AND S.URETSON_MAMUL = " + Stock(r) +
                      Branch(r, "S.SUBE_KODU") + Variant(r, "S.YAPKOD") +
                      " GROUP BY T.FIREKODU ORDER BY FIREMIKTARI DESC";
  if (!run.Find(Limit(sql, 5))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(3, row["FIREKODU"].AsString(), row["FIREMIKTARI"].AsFloat()));
  run.SqlDataDuzenle(3);
  run.SetTable(Captions({{16, 4921}, {16, 4935}}));
}

// Widgets 1 and 2: the stock's work orders still to be delivered, and those late.
void WorkOrders(TWidgetRun& run, bool late) {
  const WidgetRequest& r = run.request;
  // FARK is worked out in an inner query because WHERE cannot use an alias of its own SELECT. A
  // delivery date three days ago gives 3 and is late; today gives 0 and a later date is negative,
  // and neither is late. A null date gives a null FARK, which both lists leave out. The descending
  // order puts the most overdue first, or the nearest due.
  const QString inner = "SELECT ISEMRINO, STOK_KODU, MIKTAR, TARIH, TESLIM_TARIHI, YAPKOD, SUBE_KODU, " +
                        DaysSinceDelivery() + " FARK FROM ISEMRI";
  const QString sql = "SELECT * FROM (" + inner + ") F WHERE F.FARK " + (late ? "> 0" : "<= 0") +
                      " AND F.STOK_KODU = " + Stock(r) + Variant(r, "F.YAPKOD") +
                      WorkOrderBranch(r, "F.SUBE_KODU") + " ORDER BY F.FARK DESC";
  if (!run.Find(Limit(sql, 50))) return;
  for (auto& row : run.Query()) {
    run.AddRow(run.WidgetDataHazirla(5, row["ISEMRINO"].AsString(), 0,
                                     {run.Quantity(row["MIKTAR"].AsFloat()), DateText(row["TARIH"]),
                                      DateText(row["TESLIM_TARIHI"]), row["FARK"].AsString()},
                                     run.SiraNo++));
  }
  run.SetTable(Captions({{16, 150}, {16, 508}, {16, 151}, {16, 153}, {16, 140}}));
}

// As an example, STHAR_GCMIK2 summing to 5 against a STHAR_GCMIK sum of 200 gives 5 * 100 / 200 =
// 2.5.
void ScrapRatio(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // A stock that moved nothing has no ratio rather than a division by zero. The gauge reads 0 to 100, so the
  // ratio is a percentage, as the scrap dashboard's gauge gives it.
  const QString sql =
      "SELECT ST.STOK_KODU, ST.STOK_ADI, SUM(SH.STHAR_GCMIK2) * 100 / NULLIF(SUM(SH.STHAR_GCMIK), 0) "
      "FIRE_ORANI FROM STHAR SH" +
      NoLockHint() +
      " INNER JOIN STSABIT ST ON ST.STOK_KODU = SH.STOK_KODU LEFT JOIN ESNYAPMAS ON ESNYAPMAS.YAPKOD "
      "= SH.YAPKOD WHERE SH.STHAR_HTUR = 'C' AND SH.STHAR_BGTIP IN ('U','V') AND " +
      Between("SH.STHAR_TARIH", r.start, r.end) + " AND SH.STOK_KODU = " + Stock(r) +
      Variant(r, "SH.YAPKOD") + " GROUP BY ST.STOK_KODU, SH.STHAR_HTUR, ST.STOK_ADI ORDER BY FIRE_ORANI DESC";
  if (run.Find(sql)) run.fSql = run.WidgetDataHazirla(10, {}, run.Query()["FIRE_ORANI"].AsFloat());
}

// Takes only the stock from the request, so the faults are counted whatever the chosen period,
// branch or variant. The condition on K.STOKKODU also drops measurements with no KKMAS record,
// despite the LEFT JOIN.
void QualityFaults(TWidgetRun& run) {
  const QString inner =
      "SELECT O.ARIZAKODU, A.ACIKLAMA, COUNT(*) SAYI FROM KKOLCUMTRA O LEFT JOIN KKARIZA A ON "
      "A.ARIZAKODU = O.ARIZAKODU LEFT JOIN KKMAS K ON K.KKNO = O.KKNO WHERE O.ARIZAKODU IS NOT NULL "
      "AND K.STOKKODU = " +
      Stock(run.request) + " GROUP BY O.ARIZAKODU, A.ACIKLAMA";
  const QString sql = "SELECT KK.ARIZAKODU, KK.SAYI FROM (" + inner + ") KK ORDER BY KK.SAYI DESC";
  if (!run.Find(Limit(sql, 5))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(1, row["ARIZAKODU"].AsString(), row["SAYI"].AsFloat()));
  run.SetTable(Captions({{16, 4015}, {16, 5325}}));
}

void Customers(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  const QString stock = " WHERE STOK_KODU = " + Stock(r) + " AND CARI_KOD IS NOT NULL";
  // Customer shares of 40 and 30 leave (100 - 70) / 100 for the DIGER row. CARISTOK C yields that
  // row once for each customer and DISTINCT folds the copies into one; a stock with no customer
  // rows gets no DIGER row either.
  const QString sql =
      "SELECT CARI_KOD, DAGITIM_ORANI/100 ORAN FROM CARISTOK" + stock +
      " UNION ALL SELECT DISTINCT 'DIGER' CARI_KOD, (100 - T.TOP_DAGITIM) / 100 ORAN FROM CARISTOK C "
      "LEFT JOIN (SELECT SUM(DAGITIM_ORANI) TOP_DAGITIM FROM CARISTOK" +
      stock + Variant(r, "YAPKOD") + ") T ON (1=1) WHERE C.STOK_KODU = " + Stock(r) +
      " AND C.CARI_KOD IS NOT NULL";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(1, row["CARI_KOD"].AsString(), row["ORAN"].AsFloat()));
  run.SetTable(Captions({{16, 368}, {16, 981}}));
}

// The column name is pasted into the SQL as it stands, so pass only a fixed name from the code, as
// widgets 7 and 8 do. The level comes from the rows with a null CARI_KOD, which Customers leaves
// out.
void Level(TWidgetRun& run, const QString& column) {
  const WidgetRequest& r = run.request;
  const QString sql = "SELECT " + column + " SEVIYE, STOK_KODU FROM CARISTOK WHERE STOK_KODU = " + Stock(r) +
                      " AND CARI_KOD IS NULL" + Variant(r, "YAPKOD") + Branch(r, "CARISTOK.SUBE_KODU");
  if (run.Find(TXQuery::SQLWithNoLock(sql)))
    run.fSql = run.WidgetDataHazirla(6, {}, run.Query()["SEVIYE"].AsInteger(), {}, 0, scInt);
}

// Shared by both database paths in Plan, so each result must offer TARIH and MIKTAR under those
// names.
void PlanRows(TWidgetRun& run) {
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(0, DateToStr(row["TARIH"].AsDateTime()), row["MIKTAR"].AsFloat()));
  run.SqlDataDuzenle(0);
  run.SetTable(Captions({{16, 151}, {16, 508}}));
}

// Widget 9: what the plan produces of the stock in the next fifteen days.
void Plan(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // The procedure takes its arguments by position: stock, variant, first day, last day. The
  // variant is passed even when it is empty.
  const QString arguments =
      QStringList{Stock(r), SQLQuotedStr(r.variant_code), SQLQuotedStr(DateToSQLStr(Today())),
                  SQLQuotedStr(DateToSQLStr(Today() + 15))}
          .join(",");
  if (!IsOracle()) {
    // The newline after --Select ends the SQL comment; without it the EXEC would be part of the
    // comment and not run. Here the procedure's own result set is read.
    if (run.Find(TXQuery::SQLWithNoLock("--Select\nEXEC KSP_CIZELGEPLAN_OZET " + arguments))) PlanRows(run);
    return;
  }
  run.Execute("BEGIN KSP_CIZELGEPLAN_OZET(" + arguments + "); END;");
  // On Oracle the plan is read from TBLTEMPTABLE after the procedure has run, with its general
  // columns renamed to the ones PlanRows reads.
  if (run.Find("SELECT STRINGVALUE STOK_KODU, STRINGVALUE2 YAPKOD, DATEVALUE TARIH, FLOATVALUE MIKTAR FROM "
               "TBLTEMPTABLE"))
    PlanRows(run);
  // Emptied only after PlanRows has read the rows, and also when Find gave nothing, so that old
  // rows do not turn up in the next plan.
  run.Execute("DELETE FROM TBLTEMPTABLE");
  run.Execute("DELETE FROM TMP_SONUCTARIH");
}

}  // namespace

void Uretim360DetaySqlHazirla(TWidgetRun& run) {
  // Each entry must equal the chart type the matching function gives to WidgetDataHazirla: index 4
  // holds 10, as in ScrapRatio. The table's length and the bound of 10 below go together.
  static constexpr int kChartTypes[] = {3, 5, 5, 6, 10, 1, 1, 6, 6, 0};
  const int index = run.request.index;
  if (index < 0 || index >= 10) return;
  run.GrafikTip = kChartTypes[index];
  switch (index) {
    case 0:
      return ScrapByCode(run);
    case 1:
      return WorkOrders(run, false);
    case 2:
      return WorkOrders(run, true);
    case 3:
      // The extra conditions start with AND and use the alias SH, because TotalProduction pastes
      // them into its own WHERE.
      return TotalProduction(run,
                             " AND SH.STOK_KODU = " + Stock(run.request) + Variant(run.request, "SH.YAPKOD"));
    case 4:
      return ScrapRatio(run);
    case 5:
      return QualityFaults(run);
    case 6:
      return Customers(run);
    case 7:
      return Level(run, "ASGARI_STOK");
    case 8:
      return Level(run, "AZAMI_STOK");
    default:
      return Plan(run);
  }
}
