// The scrap dashboard: scrap by stock, reason, time of day, employee, station and machine.
#include "core/baselib/sql_dialect.h"
#include "dashboards/widgets/widget_queries.h"
#include "database/dataset/xquery.h"

using namespace widget_sql;

namespace {

// Both ends are included and compared with their time of day, so a record later than the time in
// r.end is left out even on the same day.
QString Range(const WidgetRequest& r, const QString& column) {
  return " AND " + column + " >= " + DateTimeToSQL(r.start) + " AND " + column +
         " <= " + DateTimeToSQL(r.end);
}

// Empty on the main screen, where the request is not tied to a stock. Callers can therefore append
// it without testing.
QString Stock(const WidgetRequest& r, const QString& column) {
  return r.detail ? " AND " + column + " = " + SQLQuotedStr(r.code) : QString();
}

QString Null(const QString& expression) { return SQLIsNullFuncName() + "(" + expression + ",0)"; }

// The first groups by the measure, numbered the same way on both databases.
QString Ranked(const QString& inner, const QString& measure, int rows, const QString& outer = "*") {
  // The numbering is done in an inner query because a window function cannot be used in WHERE.
  // Equal measures still get different numbers, so at most the given number of rows comes back.
  // The outer columns are chosen after ranking and must use the alias CC; this is where callers
  // scale a ratio to percent.
  return "SELECT " + outer + " FROM (SELECT BB.*, ROW_NUMBER() OVER (ORDER BY BB." + measure +
         " DESC) RT FROM (" + inner + ") BB) CC WHERE CC.RT <= " + QString::number(rows);
}

// Scrap records with the date, branch and stock of the receipt, movement or activity that they belong to.
QString SourceResolved(const WidgetRequest& r) {
  // The stock column is added only in detail, the same case in which Stock filters on it. The two
  // conditions must change together.
  const QString stock =
      r.detail ? ", COALESCE(STOKURS.URETSON_MAMUL, STHAR.STOK_KODU, UAKMAS.STOKKODU) STOK_KODU" : QString();
  // A scrap record can point to a receipt, a movement or an activity, hence three left joins.
  // COALESCE takes the first value present, in that order: a record with no receipt but with a
  // movement gets the movement's date and branch.
  const QString rows =
      "SELECT B.FIREKODU, A.MIKTAR, COALESCE(STOKURS.URETSON_TARIH, STHAR.STHAR_TARIH, "
      "UAKMAS.BASLANGICTARIH) "
      "TARIH, COALESCE(STOKURS.SUBE_KODU, STHAR.SUBE_KODU, UAKMAS.SUBE_KODU) SUBE_KODU" +
      stock +
      " FROM URETFIREHAR A LEFT JOIN URETFIRETANIM B ON A.FIREID = B.INCKEYNO LEFT JOIN STOKURS ON "
      "STOKURS.INCKEYNO = "
      "A.STOKURS_INCKEYNO LEFT JOIN STHAR ON STHAR.INCKEYNO = A.STHAR_INCKEYNO LEFT JOIN UAKMAS ON "
      "UAKMAS.INCKEYNO = "
      "A.UAKMAS_INCKEYNO";
  // The outer level exists so that the resolved columns can be filtered by name. A record that
  // none of the three sources gives a date is dropped.
  return "SELECT * FROM (" + rows + ") AA WHERE AA.TARIH IS NOT NULL" + Range(r, "AA.TARIH") +
         Branch(r, "AA.SUBE_KODU") + Stock(r, "AA.STOK_KODU");
}

// Activities with their scrap, produced quantity and one dimension: employee, station or machine.
QString ActivityRows(const WidgetRequest& r, const QString& dimension, const QString& extra = {}) {
  // The result begins at FROM; the caller writes the SELECT before it and the GROUP BY after it,
  // using the alias AA. The dimension must be one of the three names below, as any other adds
  // neither join nor column. Inner joins leave out scrap without an activity, and activities
  // without the chosen employee, station or machine.
  QString join, column;
  if (dimension == "SICILNO") {
    join = " INNER JOIN MRPISCI ON MRPISCI.INCKEYNO = UAKMAS.MRPISCINO";
    column = ", MRPISCI.SICILNO";
  } else if (dimension == "ISTKODU") {
    join = " INNER JOIN ISTASYON ON ISTASYON.ISTKODU = UAKMAS.ISTASYONKODU";
    column = ", ISTASYON.ISTKODU";
  } else if (dimension == "DEMIR_KODU") {
    join = " INNER JOIN MRPMAKINE ON MRPMAKINE.INCKEYNO = UAKMAS.MRPMAKINENO";
    column = ", MRPMAKINE.DEMIR_KODU";
  }
  const QString rows =
      "SELECT B.FIREKODU, A.MIKTAR FIREMIK, UAKMAS.URETILENMIKTAR, UAKMAS.SUBE_KODU, "
      "UAKMAS.BASLANGICTARIH TARIH, UAKMAS.STOKKODU" +
      column + extra +
      " FROM URETFIREHAR A LEFT JOIN URETFIRETANIM B ON A.FIREID = B.INCKEYNO INNER JOIN UAKMAS ON "
      "UAKMAS.INCKEYNO = A.UAKMAS_INCKEYNO" +
      join;
  // A passed extra column replaces the dimension as the grouping, so the test that the dimension
  // is filled is then left out. Requiring a produced quantity above 0 on each row keeps the
  // divisor in ActivityRatio above zero.
  return " FROM (" + rows + ") AA WHERE AA.TARIH IS NOT NULL" +
         (column.isEmpty() || !extra.isEmpty() ? QString() : " AND AA." + dimension + " IS NOT NULL") +
         Range(r, "AA.TARIH") + " AND " + Null("AA.URETILENMIKTAR") + " > 0" + Branch(r, "AA.SUBE_KODU") +
         (r.detail ? " AND AA.STOKKODU = " + SQLQuotedStr(r.code) : QString());
}

// A ratio of sums, not an average of ratios: 2 scrapped of 40 and 3 of 60 give 5 / 100 = 0.05. It
// needs the rows of ActivityRows under the alias AA, and callers multiply by 100 to get a
// percentage.
QString ActivityRatio() { return "(" + Null("SUM(AA.FIREMIK)") + " / SUM(AA.URETILENMIKTAR))"; }

void StocksWithMostScrap(TWidgetRun& run, bool issues) {
  const WidgetRequest& r = run.request;
  // Issues are the movements 'C' with 'V', receipts 'G' with 'U'. Only movements with scrap above
  // 0 are summed, so a stock without scrap does not fill one of the 50 places.
  const QString inner =
      "SELECT A.STOK_KODU, B.STOK_ADI, SUM(A.STHAR_GCMIK2) FIRE_MIK FROM STHAR A INNER JOIN STSABIT "
      "B ON B.STOK_KODU = A.STOK_KODU WHERE A.STHAR_HTUR = 'C' AND " +
      QString(issues ? "A.STHAR_GCKOD = 'C' AND A.STHAR_BGTIP = 'V'"
                     : "A.STHAR_GCKOD = 'G' AND A.STHAR_BGTIP = 'U'") +
      Range(r, "A.STHAR_TARIH") + " AND A.STHAR_GCMIK2 > 0" + Branch(r, "A.SUBE_KODU") +
      " GROUP BY A.STOK_KODU, B.STOK_ADI";
  const QString sql = "SELECT * FROM (SELECT * FROM (" + Ranked(inner, "FIRE_MIK", 50) + ") DD) SORGU";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(5, row["STOK_KODU"].AsString(), 0,
                                     {row["STOK_ADI"].AsString(), run.Quantity(row["FIRE_MIK"].AsFloat())},
                                     run.SiraNo++));
  run.SetTable(Captions({{4, 506}, {16, 4935}}));
}

QString StockRatio(const WidgetRequest& r, const QString& kinds) {
  // The divisor is the moved quantity plus the scrap: 90 moved and 10 scrapped give 10 / 100 =
  // 0.10. The kinds text must start with AND, since it follows the first condition directly.
  return "SELECT A.STOK_KODU, " + Null("SUM(A.STHAR_GCMIK2)") + " / SUM(A.STHAR_GCMIK + " +
         Null("A.STHAR_GCMIK2") + ") FIRE_ORAN FROM STHAR A WHERE A.STHAR_HTUR = 'C'" + kinds +
         Range(r, "A.STHAR_TARIH") + Branch(r, "A.SUBE_KODU") + " AND A.STHAR_GCMIK2 > 0" +
         Stock(r, "A.STOK_KODU") + " GROUP BY A.STOK_KODU";
}

void StocksWithHighestRatio(TWidgetRun& run, bool issues) {
  const QString kinds = issues ? " AND A.STHAR_GCKOD = 'C' AND A.STHAR_BGTIP = 'V'"
                               : " AND A.STHAR_GCKOD = 'G' AND A.STHAR_BGTIP = 'U'";
  // Ranking works on the plain fraction and the outer columns multiply it by 100, so 0.10 is shown
  // as 10 without affecting the order.
  const QString sql =
      "SELECT * FROM (SELECT * FROM (" +
      Ranked(StockRatio(run.request, kinds), "FIRE_ORAN", 10, "CC.STOK_KODU, CC.FIRE_ORAN * 100 FIRE_ORAN") +
      ") DD) SORGU";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(2, row["STOK_KODU"].AsString(), row["FIRE_ORAN"].AsFloat()));
  run.SetTable(Captions({{4, 506}, {16, 981}}));
}

void Reasons(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  const QString grouped = "SELECT AA.FIREKODU" + QString(r.detail ? ", AA.STOK_KODU" : "") +
                          ", SUM(AA.MIKTAR) MIKTAR FROM (" + SourceResolved(r) + ") AA GROUP BY AA.FIREKODU" +
                          (r.detail ? ", AA.STOK_KODU" : "");
  // For one stock all its reasons are wanted, so the grouped query runs as it is. Without a stock
  // only the five largest reasons are kept.
  const QString sql = r.detail ? grouped : Ranked(grouped, "MIKTAR", 5);
  if (!run.Find(sql)) return;
  // Must agree with the type the dispatchers set: 4 at index 4 of the main screen, 2 at index 0 of
  // the detail screen.
  const int chart_type = r.detail ? 2 : 4;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(chart_type, row["FIREKODU"].AsString(), row["MIKTAR"].AsFloat()));
  run.SetTable(r.detail ? Captions({{16, 4921}, {4, 599}}) : Captions({{16, 4921}, {16, 4935}}));
}

void TimeSlots(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // The time is taken as zero-padded text, so comparing it as text gives the same order as
  // comparing times.
  const QString time = IsOracle() ? "to_char(UAKMAS.BASLANGICTARIH,'hh24:mi:ss')"
                                  : "CONVERT(CHAR(5),UAKMAS.BASLANGICTARIH,108)";
  QString slot = ", CASE";
  for (int hour = 0; hour < 24; hour += 3) {
    // Only the label differs between databases: the first slot is called 24-03 on Oracle and 00-03
    // elsewhere. The limits tested are the same.
    const QString name = hour == 0 && IsOracle()
                             ? "24-03"
                             : QString("%1-%2").arg(hour, 2, 10, QChar('0')).arg(hour + 3, 2, 10, QChar('0'));
    // The lower limit is excluded and the upper one included: for hour 3 the test is above
    // '03:00:00' and up to '06:00:00', so a start at exactly 06:00:00 belongs to 03-06. No start
    // can fall into two slots.
    slot += QString(" WHEN %1 > '%2:00:00' AND %1 <= '%3:00:00' THEN '%4'")
                .arg(time)
                .arg(hour, 2, 10, QChar('0'))
                .arg(hour + 3, 2, 10, QChar('0'))
                .arg(name);
  }
  slot += " END SAAT_ARALIGI";
  // The employee join still applies although the grouping is by slot, so only activities with a
  // known employee are counted.
  const QString sql = "SELECT AA.SAAT_ARALIGI, " + ActivityRatio() + " * 100 ORAN" +
                      ActivityRows(r, "SICILNO", slot) + " GROUP BY AA.SAAT_ARALIGI";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(0, row["SAAT_ARALIGI"].AsString(), row["ORAN"].AsFloat()));
  run.SqlDataDuzenle(0);
  run.SetTable(Captions({{16, 734}, {16, 981}}));
}

void ByDimension(TWidgetRun& run, const QString& dimension, int caption_module, int caption) {
  // The dimension is used as a column in the SQL and as the field name when reading, so it must be
  // spelled as ActivityRows expects.
  const WidgetRequest& r = run.request;
  const QString grouped = "SELECT AA." + dimension + ", " + ActivityRatio() + " ORAN" +
                          ActivityRows(r, dimension) + " GROUP BY AA." + dimension;
  const QString sql = Ranked(grouped, "ORAN", 10, "CC." + dimension + ", CC.ORAN * 100 ORAN");
  if (!run.Find(sql)) return;
  // Type 3 belongs to the detail screen and is the one that needs SqlDataDuzenle after the rows;
  // type 2 does not call it.
  const int chart_type = r.detail ? 3 : 2;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(chart_type, row[dimension].AsString(), row["ORAN"].AsFloat()));
  if (r.detail) run.SqlDataDuzenle(3);
  run.SetTable(Captions({{caption_module, caption}, {16, 981}}));
}

void StockRatioGauge(TWidgetRun& run) {
  // Uses the formula of StockRatio but does not restrict the direction or kind of movement, so
  // receipts and issues enter one ratio. The stock is always required, and grouping by it gives at
  // most one row: 90 moved and 10 scrapped show as 10.
  const QString sql = "SELECT A.STOK_KODU, " + Null("SUM(A.STHAR_GCMIK2)") + " / SUM(A.STHAR_GCMIK + " +
                      Null("A.STHAR_GCMIK2") + ") * 100 FIRE_ORAN FROM STHAR A WHERE A.STHAR_HTUR = 'C'" +
                      Range(run.request, "A.STHAR_TARIH") +
                      " AND A.STHAR_GCMIK2 > 0 AND A.STOK_KODU = " + SQLQuotedStr(run.request.code) +
                      Branch(run.request, "A.SUBE_KODU") + " GROUP BY A.STOK_KODU";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(10, row["STOK_KODU"].AsString(), row["FIRE_ORAN"].AsFloat()));
  run.SetTable(Captions({{4, 506}, {16, 981}}));
}

}  // namespace

void Fire360SqlHazirla(TWidgetRun& run) {
  // Each entry must match the type that the function called for that index gives its rows. The
  // bound below follows the number of entries, and the default branch serves the last index, 8.
  static constexpr int kChartTypes[] = {5, 5, 2, 2, 4, 0, 2, 2, 2};
  const int index = run.request.index;
  if (index < 0 || index > 8) return;
  run.GrafikTip = kChartTypes[index];
  switch (index) {
    case 0:
      return StocksWithMostScrap(run, true);
    case 1:
      return StocksWithMostScrap(run, false);
    case 2:
      return StocksWithHighestRatio(run, true);
    case 3:
      return StocksWithHighestRatio(run, false);
    case 4:
      return Reasons(run);
    case 5:
      return TimeSlots(run);
    case 6:
      return ByDimension(run, "SICILNO", 255, 2121);
    case 7:
      return ByDimension(run, "ISTKODU", 16, 656);
    default:
      return ByDimension(run, "DEMIR_KODU", 16, 693);
  }
}

// The functions shared with the main screen look at request.detail, not at which dispatcher called
// them. The request must have it set here, or their rows would carry the main screen's chart types
// and lack the stock filter.
void Fire360DetaySqlHazirla(TWidgetRun& run) {
  static constexpr int kChartTypes[] = {2, 10, 3, 3, 3, 0};
  const int index = run.request.index;
  if (index < 0 || index > 5) return;
  run.GrafikTip = kChartTypes[index];
  switch (index) {
    case 0:
      return Reasons(run);
    case 1:
      return StockRatioGauge(run);
    case 2:
      return ByDimension(run, "SICILNO", 255, 2121);
    case 3:
      return ByDimension(run, "ISTKODU", 16, 656);
    case 4:
      return ByDimension(run, "DEMIR_KODU", 16, 693);
    default:
      return TimeSlots(run);
  }
}
