// The production dashboard's main screen: output, scrap, work orders, delivery, machines and quality.
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "dashboards/widgets/production_sql.h"
#include "dashboards/widgets/widget_queries.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"

using namespace widget_sql;

namespace {

// The text starts with AND, so it can only follow an existing condition. A query whose period
// comes first calls Between itself, as ScrapByCode does, or opens with WHERE 1=1, as
// LateWorkOrders does.
QString Range(const WidgetRequest& r, const QString& column) {
  return " AND " + Between(column, r.start, r.end);
}

// Widgets 0 and 1: finished products received from production, or components issued to it.
void OutputByStock(TWidgetRun& run, bool output) {
  // The flag swaps the whole movement filter at once: 'G' with 'U' for stocks marked MAMULMU, or
  // 'C' with 'V' for stocks marked BILESENMI. The four values belong together; changing one alone
  // would mix receipts with issues.
  const WidgetRequest& r = run.request;
  // YAPKOD is wrapped in NullText on both sides of the join because NULL = NULL is not true in
  // SQL, and a bare comparison would lose movements where both sides have none. The join is an
  // inner one, so a movement without a matching ESNSTMAS row is not summed.
  const QString sql =
      "SELECT " + NullSum("SUM(SH.STHAR_GCMIK)") + " URETIMMIKTARI, ST.STOK_KODU FROM STHAR SH" +
      NoLockHint() +
      " INNER JOIN STSABIT ST ON ST.STOK_KODU = SH.STOK_KODU INNER JOIN ESNSTMAS ES ON ES.STOKKODU = "
      "SH.STOK_KODU AND " +
      NullText("ES.YAPKOD") + " = " + NullText("SH.YAPKOD") +
      " LEFT JOIN ESNYAPMAS ON ESNYAPMAS.YAPKOD = SH.YAPKOD WHERE SH.STHAR_HTUR = 'C' AND " +
      (output ? "SH.STHAR_GCKOD = 'G' AND SH.STHAR_BGTIP = 'U' AND ES.MAMULMU = 'E' AND ES.BILESENMI = 'H'"
              : "SH.STHAR_GCKOD = 'C' AND SH.STHAR_BGTIP = 'V' AND ES.MAMULMU = 'H' AND ES.BILESENMI = 'E'") +
      Branch(r, "SH.SUBE_KODU") + Range(r, "SH.STHAR_TARIH") +
      " GROUP BY ST.STOK_KODU, SH.STHAR_HTUR, SH.STHAR_GCKOD ORDER BY URETIMMIKTARI DESC";
  // Limit works on the ordered text, so the ten largest sums remain. When Find returns false the
  // function leaves before SetTable, with the chart type already set by the dispatcher.
  if (!run.Find(Limit(sql, 10))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(2, row["STOK_KODU"].AsString(), row["URETIMMIKTARI"].AsFloat()));
  run.SetTable(Captions({{16, 65}, {16, 508}}));
}

void ScrapByStock(TWidgetRun& run) {
  // Selects the same 'G' and 'U' movements as the output side of OutputByStock but sums
  // STHAR_GCMIK2 instead of STHAR_GCMIK. It does not test the ESNSTMAS flags, so a stock can
  // appear here and be absent there.
  const WidgetRequest& r = run.request;
  const QString sql =
      "SELECT " + NullSum("SUM(SH.STHAR_GCMIK2)") +
      " FIRE_MIKTARI, ST.STOK_KODU FROM STHAR SH INNER JOIN STSABIT ST ON ST.STOK_KODU = SH.STOK_KODU "
      "LEFT JOIN ESNYAPMAS ON ESNYAPMAS.YAPKOD = SH.YAPKOD WHERE SH.STHAR_HTUR = 'C' AND "
      "SH.STHAR_GCKOD = 'G' AND SH.STHAR_BGTIP = 'U'" +
      Branch(r, "SH.SUBE_KODU") + Range(r, "SH.STHAR_TARIH") +
      " GROUP BY ST.STOK_KODU, SH.STHAR_HTUR, SH.STHAR_GCKOD, ST.STOK_ADI ORDER BY FIRE_MIKTARI DESC";
  if (!run.Find(Limit(sql, 5))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(1, row["STOK_KODU"].AsString(), row["FIRE_MIKTARI"].AsFloat()));
  run.SetTable(Captions({{16, 65}, {16, 4935}}));
}

void OpenRework(TWidgetRun& run) {
  // The request's period plays no part: an old rework order stays listed for as long as KAPALI is
  // 'H'. Beyond 50 orders, those with the oldest TARIH drop out.
  const QString sql =
      "SELECT ISEMRINO, STOK_KODU, TESLIM_TARIHI, MIKTAR FROM ISEMRI WHERE KAPALI = 'H' AND REWORK = "
      "'E'" +
      WorkOrderBranch(run.request, "SUBE_KODU") + " ORDER BY TARIH DESC";
  if (!run.Find(TXQuery::SQLWithNoLock(Limit(sql, 50)))) return;
  for (auto& row : run.Query()) {
    // The label fills the first column and the values in braces fill the rest, so their order must
    // follow the captions in SetTable. SiraNo is passed first and advanced afterwards, which
    // numbers the rows consecutively.
    run.AddRow(run.WidgetDataHazirla(
        5, row["ISEMRINO"].AsString(), 0,
        {row["STOK_KODU"].AsString(), run.Quantity(row["MIKTAR"].AsFloat()), DateText(row["TESLIM_TARIHI"])},
        run.SiraNo++));
  }
  run.SetTable(Captions({{16, 141}, {16, 65}, {16, 508}, {16, 153}}));
}

void ScrapByCode(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // ScrapReceiptJoins supplies the aliases T, S and ST and expects the scrap table to be called H.
  // The period and branch are those of the receipt S, so a scrap record without a receipt fails
  // the date test and is not counted.
  const QString sql =
      "SELECT " + NullSum("SUM(H.MIKTAR)") + " FIRE_MIKTARI, ST.STOK_KODU, T.FIREKODU FROM URETFIREHAR H" +
      NoLockHint() + ScrapReceiptJoins() + " WHERE " + Between("S.URETSON_TARIH", r.start, r.end) +
      Branch(r, "S.SUBE_KODU") + " GROUP BY ST.STOK_KODU, T.FIREKODU ORDER BY FIRE_MIKTARI DESC";
  if (!run.Find(Limit(sql, 5))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(4, row["FIREKODU"].AsString(), row["FIRE_MIKTARI"].AsFloat()));
  run.SetTable(Captions({{16, 4921}, {16, 4935}}));
}

void PlannedAgainstRealised(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // FARK is absolute, so over- and underproduction rank together: 100 planned with 130 realised
  // gives 30 and comes before 100 planned with 80 realised, which gives 20. The query starts from
  // the receipts, so a closed order with no receipt does not appear. The test on I.KAPALI also
  // drops receipts whose join found no order, including those with another I_YEDEK2.
  const QString sql =
      "SELECT I.ISEMRINO, I.MIKTAR PLANLANAN, SUM(S.URETSON_MIKTAR) GERCEKLESEN, ABS(I.MIKTAR - " +
      NullSum("SUM(S.URETSON_MIKTAR)") + ") FARK FROM STOKURS S" + NoLockHint() +
      " LEFT JOIN ISEMRI I ON I.ISEMRINO = S.URETSON_SIPNO AND S.I_YEDEK2 = 0 WHERE I.KAPALI = 'E'" +
      Range(r, "I.TARIH") + WorkOrderBranch(r, "I.SUBE_KODU") +
      " GROUP BY I.ISEMRINO, I.MIKTAR ORDER BY FARK DESC";
  if (!run.Find(Limit(sql, IsOracle() ? 50 : 10))) return;
  // The series are named as the columns of the table.
  const QString planned = Text(16, 5327), realised = Text(16, 5326);
  for (auto& row : run.Query()) {
    const QString order = row["ISEMRINO"].AsString();
    // The bar and the line of one order carry the same label, and the series name in braces tells
    // them apart. AddTableRow follows once per order, not once per series.
    run.AddBar(run.WidgetDataHazirla(11, order, row["PLANLANAN"].AsFloat(), {planned}));
    run.AddLine(run.WidgetDataHazirla(11, order, row["GERCEKLESEN"].AsFloat(), {realised}, 0, scFloat, true));
    run.AddTableRow();
  }
  // Runs after the loop, when the bars and lines of all orders have been added, and takes the same
  // chart type as the rows.
  run.SqlDataDuzenle(11);
  run.SetTable(Captions({{16, 150}, {16, 5327}, {16, 5326}}));
}

// Widgets 6 and 8: work orders whose delivery date has passed, and those still to come.
void LateWorkOrders(TWidgetRun& run, bool late) {
  const WidgetRequest& r = run.request;
  // The period limits late orders by their own TARIH, not by the delivery date. For orders still
  // to come it is left out, and WHERE 1=1 keeps the text valid when neither condition is added.
  const QString inner = "SELECT ISEMRINO, STOK_KODU, MIKTAR, TARIH, TESLIM_TARIHI, " + DaysSinceDelivery() +
                        " FARK FROM ISEMRI WHERE 1=1" + (late ? Range(r, "TARIH") : QString()) +
                        WorkOrderBranch(r, "SUBE_KODU");
  // FARK is computed in the inner query because a WHERE clause cannot use an alias of its own
  // SELECT. Descending order suits both cases: late orders run from the longest delay down, say
  // 12, 5, 1, while coming ones start with the nearest delivery, 0, -2, -9. An order due today has
  // 0 and counts as still to come.
  const QString sql =
      "SELECT * FROM (" + inner + ") F WHERE F.FARK " + (late ? "> 0" : "<= 0") + " ORDER BY F.FARK DESC";
  if (!run.Find(Limit(sql, 50))) return;
  for (auto& row : run.Query()) {
    run.AddRow(run.WidgetDataHazirla(
        5, row["ISEMRINO"].AsString(), 0,
        {row["STOK_KODU"].AsString(), run.Quantity(row["MIKTAR"].AsFloat()), DateText(row["TARIH"]),
         DateText(row["TESLIM_TARIHI"]), row["FARK"].AsString()},
        run.SiraNo++));
  }
  run.SetTable(Captions({{16, 150}, {16, 65}, {16, 508}, {16, 151}, {16, 153}, {16, 140}}));
}

void StocksWithLateOrders(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  const QString days = DaysSinceDelivery();
  // Each order gets its days and a flag of 1 or 0, so that the next level can both filter on the
  // flag and sum it.
  const QString innermost = "SELECT STOK_KODU, " + days + " GECIKME_SURESI, CASE WHEN " + days +
                            " > 0 THEN 1 ELSE 0 END GECIKME_SAYISI FROM ISEMRI WHERE " +
                            Between("TARIH", r.start, r.end) + WorkOrderBranch(r, "SUBE_KODU");
  // Only late orders reach the average, so early ones do not pull it down: orders at 4, 10 and -3
  // days give an average of 7 and a count of 2. The cast keeps the fraction, as SQL Server
  // truncates an average of integers: 4 and 5 would give 4 instead of 4.5.
  const QString middle =
      "SELECT STOK_KODU, AVG(CAST(GECIKME_SURESI AS DECIMAL(28,8))) ORT_GECIKME_SURESI, "
      "SUM(GECIKME_SAYISI) TOPLAM_GECIKME_SAYISI FROM (" +
      innermost + ") G WHERE GECIKME_SAYISI > 0 GROUP BY STOK_KODU";
  const QString sql = "SELECT * FROM (" + middle + ") M WHERE 1=1 ORDER BY TOPLAM_GECIKME_SAYISI DESC";
  if (!run.Find(Limit(sql, 50))) return;
  for (auto& row : run.Query()) {
    run.AddRow(run.WidgetDataHazirla(5, row["STOK_KODU"].AsString(), 0,
                                     {run.Quantity(row["ORT_GECIKME_SURESI"].AsFloat()),
                                      run.Quantity(row["TOPLAM_GECIKME_SAYISI"].AsFloat())},
                                     run.SiraNo++));
  }
  run.SetTable(Captions({{16, 65}, {16, 5331}, {16, 5332}}));
}

void ClosedWithProduction(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // Receipts are summed per order, and the latest receipt date serves as the date of production.
  // The WHERE on I.KAPALI discards receipts that found no order, so the left join acts as an inner
  // one. MIKTAR and the other order columns are in GROUP BY only because they are selected beside
  // aggregates.
  const QString inner = "SELECT I.ISEMRINO, I.STOK_KODU, I.YAPKOD, I.MIKTAR, I.TARIH, I.TESLIM_TARIHI, " +
                        NullSum("SUM(S.URETSON_MIKTAR)") +
                        " URETIM_MIK, MAX(S.URETSON_TARIH) URET_TARIH FROM STOKURS S LEFT JOIN ISEMRI I ON "
                        "I.ISEMRINO = S.URETSON_SIPNO AND S.I_YEDEK2 = 0 WHERE I.KAPALI = 'E'" +
                        WorkOrderBranch(r, "I.SUBE_KODU") +
                        " GROUP BY I.ISEMRINO, I.MIKTAR, I.STOK_KODU, I.YAPKOD, I.TARIH, I.TESLIM_TARIHI";
  // The produced quantity is an aggregate, so it is tested one level up under its alias. The list
  // holds the 50 orders produced last, whatever the period of the request.
  const QString sql = "SELECT * FROM (" + inner + ") U WHERE U.URETIM_MIK > 0 ORDER BY U.URET_TARIH DESC";
  if (!run.Find(Limit(sql, 50))) return;
  for (auto& row : run.Query()) {
    // An empty YAPKOD is shown as a dash. The label and the seven values match the eight captions
    // below, in the same order.
    run.AddRow(run.WidgetDataHazirla(
        5, row["ISEMRINO"].AsString(), 0,
        {row["STOK_KODU"].AsString(), row["YAPKOD"].AsString().isEmpty() ? "-" : row["YAPKOD"].AsString(),
         run.Quantity(row["MIKTAR"].AsFloat()), DateText(row["TARIH"]), DateText(row["TESLIM_TARIHI"]),
         run.Quantity(row["URETIM_MIK"].AsFloat()), DateText(row["URET_TARIH"])},
        run.SiraNo++));
  }
  run.SetTable(
      Captions({{16, 150}, {16, 65}, {255, 2228}, {16, 508}, {16, 151}, {16, 153}, {16, 353}, {16, 5346}}));
}

void ResourceLife(TWidgetRun& run) {
  // On Oracle the procedure is run first and its result is then read from TBLTEMPTABLE, with the
  // general columns renamed to those of a resource. On the other database the procedure's own
  // result set is read.
  if (IsOracle()) {
    run.Execute("BEGIN KSP_KAYNAK_BAKIYE; END;");
    const bool found = run.Find(
        "SELECT INTEGERVALUE KAYNAK_ID, STRINGVALUE KAYNAK_KODU, STRINGVALUE2 KAYNAK_ISMI, "
        "FLOATVALUE OMUR_ORANI FROM TBLTEMPTABLE");
    if (found) ResourceRows(run);
    // Clears the table after ResourceRows has read it, and also when nothing was found, so that
    // the next run does not meet these rows again. Moving it ahead of the Find would empty the
    // result.
    run.Execute("DELETE FROM TBLTEMPTABLE");
    return;
  }
  // The line break ends the SQL comment; without it EXEC would be part of the comment and nothing
  // would run.
  if (run.Find("--Select\nEXEC KSP_KAYNAK_BAKIYE")) ResourceRows(run);
}

void DeliveryPerformance(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // Shared by both subqueries, so that the orders judged and the orders counted are the same
  // groups: one per order number, order line and STHAR_TESTAR. Filtering only one of them would
  // make the ratios wrong.
  const QString from =
      " FROM SIPATRA SP INNER JOIN STHAR SH ON SP.FISNO = SH.STHAR_SIPNUM AND SP.STRA_SIPKONT = "
      "SH.STRA_SIPKONT WHERE SP.STHAR_FTIRSIP = '6' AND SH.STHAR_HTUR IN ('N','H')" +
      Range(r, "SP.STHAR_TARIH") + Branch(r, "SP.SUBE_KODU") +
      " GROUP BY SH.STHAR_SIPNUM, SH.STRA_SIPKONT, SP.STHAR_TESTAR";
  // The last delivery decides: a line delivered in two parts, one before and one after
  // STHAR_TESTAR, is late. Delivery on the day itself is on time when the two values are equal.
  // Each group gives 1 in exactly one of the two columns.
  const QString orders =
      "SELECT CASE WHEN SP.STHAR_TESTAR >= MAX(SH.STHAR_TARIH) THEN 1 ELSE 0 END "
      "ZAMANINDA_TES_SAYISI, CASE WHEN SP.STHAR_TESTAR >= MAX(SH.STHAR_TARIH) THEN 0 ELSE 1 END "
      "GECIKEN_SAYI" +
      from;
  const QString count = "SELECT COUNT(*) TOPLAM_SIP FROM (SELECT SH.STHAR_SIPNUM" + from + ") C";
  // The total is a single row, joined to every group by 1=1. The casts avoid integer division,
  // which would turn 1 / 4 into 0. The ratios are fractions: with 4 lines and 1 of them late, they
  // are 0.25 and 0.75.
  const QString sql =
      "SELECT L.TOPLAM_SIP, CAST(SUM(SM.GECIKEN_SAYI) AS DECIMAL(28,8)) / CAST(L.TOPLAM_SIP AS "
      "DECIMAL (28,8)) GECIKME_ORANI, CAST(SUM(SM.ZAMANINDA_TES_SAYISI) AS DECIMAL(28,8)) / "
      "CAST(L.TOPLAM_SIP AS DECIMAL (28,8)) ZAMANINDA_TESLIM_ORANI FROM (" +
      orders + ") SM LEFT JOIN (" + count + ") L ON (1=1) GROUP BY L.TOPLAM_SIP";
  if (!run.Find(sql)) return;
  // Grouping by the one total leaves at most one row, so the two ratios are read without a loop
  // and become two rows of the widget.
  const TXQuery& q = run.Query();
  run.AddRow(run.WidgetDataHazirla(1, Text(16, 5328), q["GECIKME_ORANI"].AsFloat()));
  run.AddRow(run.WidgetDataHazirla(1, Text(16, 5329), q["ZAMANINDA_TESLIM_ORANI"].AsFloat()));
  run.SetTable(Captions({{16, 5330}, {16, 981}}));
}

void MachineStates(TWidgetRun& run) {
  // The highest INCKEYNO per machine picks its latest activity record, so each machine counts
  // once. An activity of type 2 is counted under its own code, and every other type falls together
  // under 'AKTIF': five machines, two of them stopped with the same code, give 2 and 3.
  const QString sql =
      "SELECT ARIZA_KODU, COUNT(*) MAKINE_SAYISI FROM (SELECT CASE WHEN U.AKTIVITETIPI = 2 THEN "
      "U.AKTIVITEKODU ELSE 'AKTIF' END ARIZA_KODU FROM UAKMAS A INNER JOIN (SELECT MRPMAKINENO, "
      "MAX(INCKEYNO) INCKEYNO FROM TBLUAKMAS WHERE MRPMAKINENO IS NOT NULL GROUP BY MRPMAKINENO) L ON "
      "L.INCKEYNO = A.INCKEYNO INNER JOIN MRPMAKINE M ON M.INCKEYNO = A.MRPMAKINENO INNER JOIN "
      "UAKAKTIVITESABIT U ON U.AKTIVITEKODU = A.AKTIVITEKODU) S GROUP BY ARIZA_KODU";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(4, row["ARIZA_KODU"].AsString(), row["MAKINE_SAYISI"].AsInteger()));
  run.SetTable(Captions({{16, 4015}, {16, 4146}}));
}

void QualityFaults(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // The period is tested on the inspection K, so a measurement whose inspection was not found is
  // dropped in spite of the left join. Measurements without a fault code are excluded before
  // counting.
  const QString inner =
      "SELECT O.ARIZAKODU, A.ACIKLAMA, COUNT(*) SAYI FROM KKOLCUMTRA O LEFT JOIN KKARIZA A ON "
      "A.ARIZAKODU = O.ARIZAKODU LEFT JOIN KKTRA K ON K.KKNO = O.KKNO AND K.ITEMSIRANO = "
      "O.ITEMSIRANO WHERE O.ARIZAKODU IS NOT NULL" +
      Range(r, "K.KKTARIHI") + " GROUP BY O.ARIZAKODU, A.ACIKLAMA";
  const QString sql = "SELECT KK.ARIZAKODU, KK.SAYI FROM (" + inner + ") KK WHERE 1=1 ORDER BY KK.SAYI DESC";
  if (!run.Find(Limit(sql, 5))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(1, row["ARIZAKODU"].AsString(), row["SAYI"].AsFloat()));
  run.SetTable(Captions({{16, 4015}, {16, 5325}}));
}

// Widgets 15 to 17: rejected and conditionally accepted quantities of inspections, by supplier or stock.
void QualityRatios(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // The index is read here because the dispatcher sends 15, 16 and 17 to this one function: 15
  // groups by supplier, the others by stock. 15 and 17 share the V_YEDEK10 values 'I' and 'M', and
  // 16 takes 'U' and 'S'.
  const bool supplier = r.index == 15;
  const QString total = "SUM(KK.REDMIKTAR + KK.SKABULMIK + KK.KABULMIKTAR)";
  // Conditional acceptance counts against the ratio just as rejection does: 2 rejected, 3
  // conditional and 15 accepted give 5 / 20 = 0.25.
  const QString sums =
      "SUM(KK.REDMIKTAR) REDMIKTAR, SUM(KK.SKABULMIK) SARTLIKABUL, (SUM(KK.REDMIKTAR) + "
      "SUM(KK.SKABULMIK)) / " +
      total + " ORAN";
  // Dropping inspections with no quantity keeps the divisor of the ratio above zero.
  const QString where =
      " WHERE (KK.REDMIKTAR + KK.SKABULMIK + KK.KABULMIKTAR) > 0" + Range(r, "KK.KKBITISTARIHI");
  const QString inner =
      supplier ? "SELECT KK.STHAR_ACIKLAMA CARI_KOD, C.CARI_ISIM, " + sums +
                     " FROM KKMAS KK LEFT JOIN CASABIT C ON C.CARI_KOD = KK.STHAR_ACIKLAMA" + where +
                     " AND KK.V_YEDEK10 IN ('I','M') GROUP BY KK.STHAR_ACIKLAMA, C.CARI_ISIM HAVING " +
                     total + "  > 0"
               : "SELECT KK.STOKKODU, ST.STOK_ADI, " + sums +
                     " FROM KKMAS KK LEFT JOIN STSABIT ST ON ST.STOK_KODU = KK.STOKKODU" + where +
                     (r.index == 16 ? " AND KK.V_YEDEK10 IN ('U','S')" : " AND KK.V_YEDEK10 IN ('I','M')") +
                     " GROUP BY KK.STOKKODU, ST.STOK_ADI HAVING " + total + "  > 0";
  // Both variants name their code KOD, so the loop below reads one field for suppliers and stocks
  // alike.
  const QString key = supplier ? "S.CARI_KOD KOD, S.CARI_ISIM" : "S.STOKKODU KOD, S.STOK_ADI";
  // A supplier or stock with nothing rejected or conditionally accepted has ratio 0 and is left
  // out. The ratio only ranks; the chart shows the quantities.
  const QString sql = "SELECT S.REDMIKTAR, S.SARTLIKABUL, " + key + " FROM (" + inner +
                      ") S WHERE S.ORAN > 0 ORDER BY S.ORAN DESC";
  if (!run.Find(Limit(sql, 10))) return;
  for (auto& row : run.Query()) {
    const QString label = row["KOD"].AsString();
    run.AddBar(run.WidgetDataHazirla(13, label, row["REDMIKTAR"].AsFloat(), {Text(16, 5334)}));
    run.AddLine(
        run.WidgetDataHazirla(13, label, row["SARTLIKABUL"].AsFloat(), {Text(16, 5335)}, 0, scFloat, true));
    run.AddTableRow();
  }
  run.SqlDataDuzenle(13);
  const int first = supplier ? 5333 : r.index == 16 ? 70 : 286;
  run.SetTable(Captions({{16, first}, {16, 5334}, {16, 5335}}));
}

void QualityByInspector(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  const QString total = "SUM(S.REDMIKTAR + S.SKABULMIK + S.KABULMIKTAR)";
  // The ratio here takes rejections alone, unlike QualityRatios: 2 rejected, 3 conditional and 15
  // accepted give 2 / 20 = 0.10. An inspector with conditional acceptances but no rejection has 0
  // and is filtered out below.
  const QString inner =
      "SELECT SUM(S.REDMIKTAR) / " + total +
      " ORAN, S.KKISCI, M.ISIM, SUM(S.REDMIKTAR) REDMIKTAR, SUM(S.SKABULMIK) SARTLIKABUL, "
      "SUM(S.KABULMIKTAR) ONAYMIKTAR FROM KKMAS S LEFT JOIN TBLMRPISCI M ON M.INCKEYNO = S.KKISCI "
      "WHERE (S.REDMIKTAR + S.SKABULMIK + S.KABULMIKTAR) > 0" +
      Range(r, "S.KKBITISTARIHI") + " GROUP BY S.KKISCI, M.ISIM HAVING " + total + "  > 0";
  const QString sql = "SELECT P.KKISCI, P.ISIM, P.ONAYMIKTAR, P.SARTLIKABUL, P.REDMIKTAR FROM (" + inner +
                      ") P WHERE P.ORAN > 0 ORDER BY P.ORAN DESC";
  if (!run.Find(Limit(sql, 10))) return;
  for (auto& row : run.Query()) {
    const QString label = row["KKISCI"].AsString();
    run.AddBar(run.WidgetDataHazirla(13, label, row["REDMIKTAR"].AsFloat(), {Text(16, 5334)}));
    run.AddLine(
        run.WidgetDataHazirla(13, label, row["SARTLIKABUL"].AsFloat(), {Text(16, 5335)}, 0, scFloat, true));
    // The accepted quantity is the third series and goes through AddBar2. All three share the
    // inspector's label and make one table row.
    run.AddBar2(
        run.WidgetDataHazirla(13, label, row["ONAYMIKTAR"].AsFloat(), {Text(255, 1934)}, 0, scFloat, true));
    run.AddTableRow();
  }
  run.SqlDataDuzenle(13);
  run.SetTable(Captions({{255, 1909}, {16, 5334}, {16, 5335}, {255, 1934}}));
}

void MaintenanceFaults(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  const QString start = SQLIsNull("B.BKMBASTAR", ftDateTime);
  const QString where = " WHERE B.ARIZAKODU IS NOT NULL AND " + Between(start, r.start, r.end);
  const QString joins = " FROM BKMTALEP B LEFT JOIN UAKARIZASABIT U ON U.ARIZAKODU = B.ARIZAKODU";
  // The subquery repeats the same joins and conditions to count all faults of the period, so the
  // shares of all codes add up to 1: 3 faults out of 12 give 0.25. Only five codes are shown, so
  // the visible shares may add up to less.
  const QString inner =
      "SELECT B.ARIZAKODU, U.ACIKLAMA, CAST(COUNT(*) AS DECIMAL(28,8)) / CAST(L.TOPLAM_ARIZA AS "
      "DECIMAL(28,8)) ORAN" +
      joins + " LEFT JOIN (SELECT COUNT(*) TOPLAM_ARIZA" + joins + where + ") L ON (1=1)" + where +
      " GROUP BY B.ARIZAKODU, U.ACIKLAMA, L.TOPLAM_ARIZA";
  const QString sql =
      "SELECT A.ARIZAKODU, A.ACIKLAMA, A.ORAN FROM (" + inner + ") A WHERE 1=1 ORDER BY A.ORAN DESC";
  if (!run.Find(Limit(sql, 5))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(1, row["ARIZAKODU"].AsString(), row["ORAN"].AsFloat()));
  run.SetTable(Captions({{16, 4015}, {16, 981}}));
}

}  // namespace

void Uretim360SqlHazirla(TWidgetRun& run) {
  // Indexed by widget number. Each value must agree with the type that the widget's function
  // passes to WidgetDataHazirla, and the number of entries with the bound below.
  static constexpr int kChartTypes[] = {2, 2, 1, 5, 4, 11, 5, 5, 5, 5, 2, 1, 4, 6, 1, 13, 13, 13, 13, 1};
  const int index = run.request.index;
  // An unknown index leaves the run untouched, and the table is not read beyond its end.
  if (index < 0 || index >= 20) return;
  run.GrafikTip = kChartTypes[index];
  switch (index) {
    case 0:
      return OutputByStock(run, true);
    case 1:
      return OutputByStock(run, false);
    case 2:
      return ScrapByStock(run);
    case 3:
      return OpenRework(run);
    case 4:
      return ScrapByCode(run);
    case 5:
      return PlannedAgainstRealised(run);
    case 6:
      return LateWorkOrders(run, true);
    case 7:
      return StocksWithLateOrders(run);
    case 8:
      return LateWorkOrders(run, false);
    case 9:
      return ClosedWithProduction(run);
    case 10:
      return ResourceLife(run);
    case 11:
      return DeliveryPerformance(run);
    case 12:
      return MachineStates(run);
    case 13:
      return TotalProduction(run, {});
    case 14:
      return QualityFaults(run);
    case 18:
      return QualityByInspector(run);
    case 19:
      return MaintenanceFaults(run);
    default:
      // The bounds check leaves only 15, 16 and 17 for this branch. A widget added with a higher
      // number needs its own case, or it would end up here.
      return QualityRatios(run);
  }
}
