// The sustainability dashboard's frame, and its packaging levy and printing widgets.
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/support/name_scrambler.h"
#include "dashboards/widgets/sustainability_sql.h"
#include "dashboards/widgets/widget_queries.h"
#include "database/dataset/xquery.h"

using namespace widget_sql;

namespace {

// Routes the whole dashboard and answers its first nine widgets. Surdur360SqlHazirla sets the
// chart type for indexes 0 to 32 and hands 0 to 8 to SustainabilityLevyAndPrinting, 9 to 15 and 16
// to 32 to the other two groups, and 33 and above to SustainabilityIndicator. The levy widgets
// share LevyDocuments for their FROM and WHERE parts and add their own columns, joins and
// grouping; the printing widgets share PrintedPages. Handlers stop without captions when Find
// returns false.
QString Month(const QString& column) {
  return IsOracle() ? "EXTRACT(month FROM " + column + ")" : "month(" + column + ")";
}

// The levy documents with their invoices and lines, in the period and branch.
QString LevyDocuments(const WidgetRequest& r, const QString& joins = {}) {
  // Maps TIP 0 and 1 to FTIRSIP '2' and TIP 2 to '1'; another TIP gives null and its document
  // drops out. The caller's joins come after K, so they may refer to B, F and K. The text ends
  // inside the WHERE, ready for a GROUP BY.
  return " FROM GEKAPBELGELER B INNER JOIN FATUIRS F ON F.FTIRSIP=(CASE B.TIP WHEN 0 THEN '2' WHEN 1 THEN "
         "'2' WHEN 2 "
         "THEN '1' END) AND F.FATIRS_NO=B.BELGENO INNER JOIN GEKAPKALEMLER K ON K.BELGEID = B.INCKEYNO" +
         joins + " WHERE " + Between("F.TARIH", r.start, r.end) + Branch(r, "B.SUBE_KODU");
}

void LevyByGroup(TWidgetRun& run) {
  const QString sql = "SELECT GU.GRUP, SUM(K.MIKTAR) MIKTAR, SUM(K.GEKAPTUTAR) TUTAR" +
                      LevyDocuments(run.request,
                                    " INNER JOIN GEKAPSTOK GS ON GS.STOK_KODU = K.STOK_KODU INNER JOIN "
                                    "GEKAPURUNLER GU ON GU.KOD = GS.KOD") +
                      " GROUP BY GU.GRUP";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(1, row["GRUP"].AsString(), row["MIKTAR"].AsFloat(),
                                     {Text(255, 98963) + run.Amount(row["TUTAR"].AsFloat())}));
  // Has to follow the rows, since it edits the chart text already gathered in the run.
  RemoveHintPrefix(run);
  run.SetTable(Captions({{4, 3261}, {4, 599}}));
}

void LevyAndPackagingByStock(TWidgetRun& run) {
  // The subquery adds up the levy of the whole document, outside the packaging join, so several
  // packaging rows cannot multiply it. A document with lines of 10 and 15 shows 25 on the row of
  // each of its stocks. Grouping by B.INCKEYNO keeps the documents apart and lets the subquery
  // refer to it.
  const QString inner =
      "SELECT K.STOK_KODU, (SELECT SUM(GK.GEKAPTUTAR) FROM GEKAPKALEMLER GK WHERE GK.BELGEID = "
      "B.INCKEYNO) GEKAPTUTAR, SUM(A.AMBALAJTUTAR) AMBALAJTUTAR" +
      LevyDocuments(run.request, " LEFT JOIN GEKAPAMBALAJ A ON A.KALEMID = K.INCKEYNO") +
      " GROUP BY K.STOK_KODU, B.INCKEYNO";
  const QString sql =
      "SELECT " + Top(10) + "A.* FROM (" + inner + ") A ORDER BY  A.GEKAPTUTAR+A.AMBALAJTUTAR DESC";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query()) {
    const QString stock = row["STOK_KODU"].AsString();
    run.AddBar(run.WidgetDataHazirla(11, stock, row["GEKAPTUTAR"].AsFloat(), {Text(255, 98964)}));
    run.AddBar2(run.WidgetDataHazirla(11, stock, row["AMBALAJTUTAR"].AsFloat(), {Text(255, 98965)}, 0,
                                      scFloat, true));
    run.AddTableRow();
  }
  run.SqlDataDuzenle(11);
  run.SetTable(Captions({{4, 506}, {4, 3273}, {4, 3274}}));
}

QString NullSumOf(const QString& column) { return NullSum("SUM(" + column + ")"); }

void LevyByMonth(TWidgetRun& run) {
  // Each sum is wrapped on its own because a document without packaging has a null packaging sum,
  // and one null operand would make the whole addition null. The outer query then adds the
  // documents up by month.
  const QString inner = "SELECT " + Month("F.TARIH") + " AY, " + NullSumOf("K.MIKTAR") + " + " +
                        NullSumOf("A.MIKTAR") + " MIKTAR, " + NullSumOf("K.GEKAPTUTAR") + " + " +
                        NullSumOf("A.AMBALAJTUTAR") + " TUTAR" +
                        LevyDocuments(run.request, " LEFT JOIN GEKAPAMBALAJ A ON A.KALEMID = K.INCKEYNO") +
                        " GROUP BY B.INCKEYNO, " + Month("F.TARIH");
  const QString sql =
      "SELECT AY, SUM(MIKTAR) MIKTAR, SUM(TUTAR) TUTAR FROM ( " + inner + ") AA  GROUP BY AY  ORDER BY AY ";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query()) {
    const QString label = GetMessageText(kMonthLabel, row["AY"].AsString());
    // The quantity becomes a bar and the amount a line point under the same label, so both must be
    // added for each month before the table row.
    run.AddBar(run.WidgetDataHazirla(9, label, row["MIKTAR"].AsFloat()));
    run.AddLine(run.WidgetDataHazirla(9, label, row["TUTAR"].AsFloat(), {}, 0, scFloat, true));
    run.AddTableRow();
  }
  run.SqlDataDuzenle(9);
  run.SetTable(Captions({{4, 1487}, {4, 599}, {4, 642}}));
}

void LevyByKind(TWidgetRun& run) {
  const QString inner = "SELECT B.TIP, " + NullSumOf("K.GEKAPTUTAR") + " + " + NullSumOf("A.AMBALAJTUTAR") +
                        " TUTAR" +
                        LevyDocuments(run.request, " LEFT JOIN GEKAPAMBALAJ A ON A.KALEMID = K.INCKEYNO") +
                        " GROUP BY B.TIP, B.INCKEYNO";
  const QString sql =
      "SELECT TIP, SUM(TUTAR) TUTAR FROM ( " + inner + " ) AA GROUP BY AA.TIP ORDER BY AA.TIP";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query()) {
    const int kind = row["TIP"].AsInteger();
    // Kinds 0 to 2 take texts 3270 to 3272. Another kind keeps its amount in the chart with an
    // empty label, so the total stays complete.
    const QString label = kind >= 0 && kind <= 2 ? Text(4, 3270 + kind) : QString();
    run.AddRow(run.WidgetDataHazirla(4, label, row["TUTAR"].AsFloat()));
  }
  run.SetTable(Captions({{4, 1128}, {4, 599}, {4, 642}}));
}

void PackagingByMonth(TWidgetRun& run) {
  const QString sql = "SELECT " + Month("F.TARIH") + " AY, A.BIRINCILAMBALAJ, SUM(A.AMBALAJTUTAR) TUTAR" +
                      LevyDocuments(run.request, " INNER JOIN GEKAPAMBALAJ A ON A.KALEMID = K.INCKEYNO") +
                      " GROUP BY " + Month("F.TARIH") + ", A.BIRINCILAMBALAJ ORDER BY " + Month("F.TARIH");
  if (!run.Find(sql)) return;
  for (auto& row : run.Query()) {
    const QString label = GetMessageText(kMonthLabel, row["AY"].AsString());
    const double amount = row["TUTAR"].AsFloat();
    // "H" goes to the first series and any other value, an empty one included, to the second. A
    // month with one kind adds a bar to one series alone.
    if (row["BIRINCILAMBALAJ"].AsString() == "H")
      run.AddBar(run.WidgetDataHazirla(11, label, amount, {Text(255, 98966)}));
    else
      run.AddBar2(run.WidgetDataHazirla(11, label, amount, {Text(255, 98967)}));
    run.AddTableRow();
  }
  // Without a single "H" row the first series would be empty, so the filled one takes its place
  // before the data is arranged.
  if (run.fBarData.isEmpty()) std::swap(run.fBarData, run.fBarData2);
  run.SqlDataDuzenle(11);
  run.SetTable(Text(4, 1487) + ";" + Text(255, 98968) + ";" + Text(255, 98969));
}

// Widgets 5 to 8: the pages printed in the period, by user or by program.
void PrintedPages(TWidgetRun& run, bool by_user, int rows) {
  const WidgetRequest& r = run.request;
  // Pages times copies: a job of 3 pages in 4 copies counts as 12.
  const QString pages = "SUM(SAYFA_SAYISI * NUSHA_SAYISI) SAYI";
  const QString where =
      " WHERE " + Between("DZNBASIMLOG.KAYITTARIHI", r.start, r.end) + Branch(r, "DZNBASIMLOG.SUBE_KODU");
  // The user name column is read by the 50-row list alone and must appear in both the SELECT and
  // the GROUP BY. Without it the chart groups by ISIM_SOYAD, so two users with the same one share
  // a bar. The user must match on branch as well as number.
  const QString inner =
      by_user ? "SELECT K.ISIM_SOYAD" + QString(rows == 50 ? ", K.KULLANICI_ISIM" : "") + ", " + pages +
                    " FROM DZNBASIMLOG INNER JOIN KULLANP K ON K.KULLANICI_NO=KULLANICINO AND "
                    "K.SUBE_KODU=DZNBASIMLOG.SUBE_KODU" +
                    where + " GROUP BY K.ISIM_SOYAD" + (rows == 50 ? ", K.KULLANICI_ISIM" : "")
              : "SELECT N.PROGRAM_AD, " + pages + " FROM DZNBASIMLOG INNER JOIN " +
                    SQLTableName("KAVREL", "PROGRAM") +
                    " N ON N.MODUL_NO=MODULNO AND N.PROGRAM_NO=PROGRAMNO" + where + " GROUP BY N.PROGRAM_AD";
  const QString sql = Limit("SELECT * FROM (" + inner + ") TABLO ORDER BY SAYI DESC", rows);
  if (!run.Find(sql)) return;
  for (auto& row : run.Query()) {
    // PROGRAM_AD holds a message number, not a name, so it is looked up as text.
    const QString label = by_user ? row["ISIM_SOYAD"].AsString() : Text(0, row["PROGRAM_AD"].AsInteger());
    const int count = row["SAYI"].AsInteger();
    // The row count also picks the layout: 5 means a chart, of type 1 for users and 4 for
    // programs, and 50 a numbered list of type 5. These types must agree with entries 5 to 8 of
    // kChartTypes.
    if (rows == 5)
      run.AddRow(run.WidgetDataHazirla(by_user ? 1 : 4, label, count));
    else if (by_user)
      run.AddRow(run.WidgetDataHazirla(
          5, label, 0, {UnscrambleText(row["KULLANICI_ISIM"].AsString()), QString::number(count)},
          run.SiraNo++));
    else
      run.AddRow(run.WidgetDataHazirla(5, label, 0, {QString::number(count)}, run.SiraNo++));
  }
  if (by_user)
    run.SetTable(rows == 5 ? Captions({{42, 1}, {4, 1328}}) : Captions({{36, 256}, {42, 1}, {4, 1328}}));
  else
    run.SetTable(Text(255, 557) + ";" + Text(4, 1328));
}

}  // namespace

// Strips every occurrence from fSql, whatever its case, together with the colon and space after
// it.
void RemoveHintPrefix(TWidgetRun& run) { run.fSql.remove(Text(5, 2779) + ": ", Qt::CaseInsensitive); }

void SustainabilityLevyAndPrinting(TWidgetRun& run) {
  switch (run.request.index) {
    case 0:
      return LevyByGroup(run);
    case 1:
      return LevyAndPackagingByStock(run);
    case 2:
      return LevyByMonth(run);
    case 3:
      return LevyByKind(run);
    case 4:
      return PackagingByMonth(run);
    case 5:
      return PrintedPages(run, true, 5);
    case 6:
      return PrintedPages(run, false, 5);
    case 7:
      return PrintedPages(run, true, 50);
    case 8:
      return PrintedPages(run, false, 50);
    default:
      return;
  }
}

void Surdur360SqlHazirla(TWidgetRun& run) {
  // One entry per index from 0 to 32, in order; handlers pass the same number to
  // WidgetDataHazirla, so a change here needs one there too.
  static constexpr int kChartTypes[] = {1, 11, 9, 4, 11, 1, 4, 5, 5, 11, 11, 5, 10, 11, 2, 2, 1,
                                        5, 1,  5, 1, 5,  1, 5, 1, 1, 1,  1,  2, 2,  2,  5, 5};
  const int index = run.request.index;
  if (index < 0) return;
  // Must come before the lookup below, as the table has 33 entries and index 33 would read past
  // its end.
  if (index >= 33) return SustainabilityIndicator(run);
  run.GrafikTip = kChartTypes[index];
  if (index <= 8) return SustainabilityLevyAndPrinting(run);
  if (index <= 15) return SustainabilityPeriodsAndWaste(run);
  return SustainabilityMaterialsAndAudits(run);
}
