// The sustainability dashboard's maintenance, cash, waste and scrap widgets.
#include <map>

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "dashboards/widgets/widget_queries.h"
#include "database/dataset/xquery.h"

using namespace widget_sql;

namespace {

// Answers widgets 9 to 15, with SustainabilityPeriodsAndWaste choosing the handler by index. Three
// of the handlers group by day, week or month: PeriodOfRange gives them the opening of the query,
// the matching grouping and the label message, and their inner queries must expose the date as
// TARIH. The two that compare two kinds per period share TwoKindsPerPeriod, which pairs the rows
// into two bar series. The others total waste or scrap over the whole range. When Find returns
// false a handler stops before adding rows or setting captions.
struct PeriodSql {
  QString first;  // the opening lines up to the period's name
  // Repeats the expression selected in first, without its alias, because GROUP BY cannot use a
  // select alias on SQL Server. The two must be changed together.
  QString grouping;
  int label = 0;  // the message that names a period by its number; 0: the date itself
};

// The period column as the first column of the query, and its grouping.
PeriodSql PeriodOfRange(const WidgetRequest& r) {
  switch (PeriodOf(r)) {
    case Period::kDay:
      return {"SELECT TARIH,", "TARIH", {}};
    case Period::kWeek:
      // SET DATEFIRST 1 makes Monday the first day of the week and has to stand before the SELECT,
      // so a query must begin with this text. Oracle's WW instead counts blocks of seven days from
      // 1 January, so the two databases can number the same date differently.
      return IsOracle()
                 ? PeriodSql{"SELECT TO_CHAR(TARIH, 'WW') HAFTASAYISI,", "TO_CHAR(TARIH, 'WW')", kWeekLabel}
                 : PeriodSql{"SET DATEFIRST 1; SELECT DATEPART(WEEK,TARIH) HAFTASAYISI,",
                             "DATEPART(WEEK, TARIH)", kWeekLabel};
    case Period::kMonth:
      // The number carries no year, so the same month of two years would fall into one group.
      // Oracle's MM gives "03" where DATEPART gives 3, and that text goes into the label as it is.
      return IsOracle()
                 ? PeriodSql{"SELECT TO_CHAR(TARIH, 'MM') AYSAYISI,", "TO_CHAR(TARIH, 'MM')", kMonthLabel}
                 : PeriodSql{"SELECT DATEPART(MONTH,TARIH) AYSAYISI,", "DATEPART(MONTH, TARIH)", kMonthLabel};
  }
  return {};
}

QString PeriodText(const PeriodSql& period, const QString& number) {
  return period.label ? GetMessageText(period.label, number) : number;
}

QString UnionBranch(const WidgetRequest& r) {
  // Opens its own WHERE, so it fits only directly after a derived table, and that table must pass
  // SUBE_KODU through.
  return r.branch == -1 ? QString() : " WHERE (SUBE_KODU = " + QString::number(r.branch) + ")";
}

// Widgets 9 and 10: two kinds per period, each period's two values side by side.
void TwoKindsPerPeriod(TWidgetRun& run, const QString& sql, const PeriodSql& period, int first_name,
                       int second_name) {
  if (!run.Find(sql)) return;
  const QString first = Text(22, first_name), second = Text(22, second_name);
  // The map sorts its keys as text, so the list is kept beside it to preserve the order of the
  // query.
  QStringList keys;
  std::map<QString, double> values;
  for (auto& row : run.Query()) {
    // Fields are read by position: 0 is the period and 2 is TIP, so the queries must keep the
    // order period, SAYI, TIP. Kind 1 of period 3 gets the key "1#3".
    const QString key = (row.Field(2).AsInteger() == 1 ? "1#" : "2#") + row.Field(0).AsString();
    keys << key;
    values[key] = row["SAYI"].AsFloat();
  }
  const auto number = [](double value) { return FloatToStrDec(-1, true, value); };
  run.fLineData.clear();
  run.ExportDataTo.clear();
  for (int i = 0; i < keys.size(); ++i) {
    const QString key = keys[i];
    if (!values.contains(key)) continue;
    const double value = values[key];
    // Drops the two characters of the kind and keeps up to 15 of the period. The partner's key is
    // rebuilt from this text, so a longer period would not find its other kind.
    const QString p = key.mid(2, 15);
    const QString label = PeriodText(period, p);
    const bool kind_one = key.startsWith("1#");
    const QString partner = (kind_one ? "2#" : "1#") + p;
    const auto found = values.find(partner);
    // A period with one kind gets 0 for the other. With 4 and 6 for March and just a second-kind 3
    // for April, the bars are 4 and 6, then 0 and 3. The value is copied here because the entry is
    // erased further down.
    const double other = found == values.end() ? 0 : found->second;
    const double one = kind_one ? value : other, two = kind_one ? other : value;
    run.AddBar(run.WidgetDataHazirla(11, label, one, {first}));
    run.AddBar2(run.WidgetDataHazirla(11, label, two, {second}));
    if (found != values.end()) {
      values.erase(found);
      // Taking the partner out keeps its period from being drawn twice. It always lies further on
      // in the list, since an earlier partner would have removed this key already, so the index
      // stays valid and the loop rereads the size.
      keys.removeAll(partner);
    }
    run.ExportDataTo += p + "=" + number(one) + "=" + number(two) + ";";
  }
  run.SqlDataDuzenle(11);
  run.SetTable(Captions({{22, 82}, {22, first_name}, {22, second_name}}));
}

void MaintenanceRequests(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  const PeriodSql period = PeriodOfRange(r);
  const QString range = " AND " + Between("BKMBASTAR", r.start, r.end);
  // The kinds run opposite to the category: TIP 1 holds the requests whose KATEGORI is not 1, and
  // TIP 2 those where it is 1. A null KATEGORI matches neither half. TIP 1 must go with the first
  // name passed below.
  const QString sql = period.first +
                      " SUM(SAYI) SAYI,TIP FROM(SELECT COUNT(*) SAYI,BKMBASTAR TARIH,SUBE_KODU,1 TIP FROM "
                      "BKMTALEP WHERE  KATEGORI <> 1" +
                      range +
                      " GROUP BY BKMBASTAR, SUBE_KODU UNION ALL SELECT COUNT(*),BKMBASTAR,SUBE_KODU,2 FROM "
                      "BKMTALEP WHERE KATEGORI = 1" +
                      range + " GROUP BY BKMBASTAR, SUBE_KODU) TABLO" + UnionBranch(r) + " GROUP BY " +
                      period.grouping + ",TIP ORDER BY " + period.grouping + ",TIP";
  TwoKindsPerPeriod(run, sql, period, 1955, 1956);
}

void CollectionsAndPayments(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  const PeriodSql period = PeriodOfRange(r);
  // Oracle gets an explicit format, so reading the date does not depend on the session's date
  // settings.
  const auto literal = [](TDateTime date) {
    return IsOracle() ? "TO_DATE(" + SQLQuotedStr(DateToSQLStr(date)) + ",'YYYY-MM-DD')"
                      : DateTimeToSQL(date);
  };
  const QString range = literal(r.start) + " AND " + literal(r.end);
  // Both halves sum per date and branch and keep SUBE_KODU, because the branch filter is applied
  // outside, after the union. The outer query then adds the dates up to periods.
  const QString sql = period.first +
                      " SUM(SAYI) SAYI,TIP FROM (SELECT TARIH, SUM(TUTAR) SAYI, 1 TIP,SUBE_KODU FROM "
                      "TAHSILAT_KAYITLARI WHERE TARIH BETWEEN " +
                      range +
                      " GROUP BY TARIH,SUBE_KODU UNION ALL SELECT TARIH, SUM(TUTAR) SAYI,2,SUBE_KODU FROM "
                      "ODEME_KAYITLARI WHERE TARIH BETWEEN " +
                      range + " GROUP BY TARIH,SUBE_KODU) TABLO" + UnionBranch(r) + " GROUP BY " +
                      period.grouping + ",TIP ORDER BY " + period.grouping + ",TIP";
  TwoKindsPerPeriod(run, sql, period, 1963, 1964);
}

void WasteProducts(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  const QString range = " AND " + Between("STHAR_TARIH", r.start, r.end);
  const QString branch = Branch(r, "SUBE_KODU");
  // Sales and production issues are summed per stock in D and E before the join, so their one
  // value repeats on each intake row of A. MAX takes it once: with three intake rows and 20 sold
  // it gives 20, where SUM would give 60. The left joins keep products that were never sold or
  // issued.
  const QString inner =
      "SELECT A.STOK_KODU, B.STOK_ADI, B.OLCU_BR1 OLCU_BIRIMI, " + NullSum("SUM(A.STHAR_GCMIK)") +
      " GIRIS_MIKTARI, " + NullSum("MAX(D.SATIS_MIKTARI)") + " SATIS_MIKTARI, " +
      NullSum("MAX(E.URETIM_CIKIS_MIKTARI)") +
      " URETIM_CIKIS_MIKTARI FROM STHAR A LEFT JOIN STSABIT B ON B.STOK_KODU = A.STOK_KODU LEFT JOIN (SELECT "
      "STOK_KODU, SUM(STHAR_GCMIK) SATIS_MIKTARI FROM STHAR WHERE STHAR_GCKOD = 'C' AND STHAR_HTUR IN "
      "('J','H')" +
      range + branch +
      " GROUP BY STOK_KODU) D ON D.STOK_KODU = A.STOK_KODU LEFT JOIN (SELECT STOK_KODU, SUM(STHAR_GCMIK) "
      "URETIM_CIKIS_MIKTARI FROM STHAR WHERE STHAR_GCKOD = 'C' AND STHAR_HTUR = 'C'" +
      range + branch + " GROUP BY STOK_KODU) E ON E.STOK_KODU = A.STOK_KODU WHERE " +
      NullText("B.ATIK_URUN") + " = 'E' AND A.STHAR_GCKOD = 'G' AND A.STHAR_HTUR = 'C' AND " +
      Between("A.STHAR_TARIH", r.start, r.end) + Branch(r, "A.SUBE_KODU") +
      " GROUP BY A.STOK_KODU, B.STOK_ADI, B.OLCU_BR1";
  if (!run.Find(Limit("SELECT * FROM (" + inner + ") TBL ORDER BY GIRIS_MIKTARI DESC", 50))) return;
  for (auto& row : run.Query()) {
    run.AddRow(run.WidgetDataHazirla(
        5, row["STOK_KODU"].AsString(), 0,
        {row["STOK_ADI"].AsString(), run.Quantity(row["GIRIS_MIKTARI"].AsFloat()),
         run.Quantity(row["SATIS_MIKTARI"].AsFloat()), run.Quantity(row["URETIM_CIKIS_MIKTARI"].AsFloat()),
         row["OLCU_BIRIMI"].AsString()},
        run.SiraNo++));
  }
  run.SetTable(Captions({{255, 241}, {255, 5285}, {255, 5543}, {22, 1965}, {22, 1966}, {255, 1853}}));
}

void RecyclingRate(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  const QString all = NullSum("SUM(A.ATIK_MIKTAR)");
  // The CASE keeps a zero total away from the division and yields 0 instead. With decimal
  // quantities, 30.0 recycled out of 120.0 gives 25.
  const QString sql = "SELECT (CASE WHEN " + all + " > 0 THEN " +
                      NullSum("SUM(CASE WHEN A.GERI_DONUSTURULDU = 'E' THEN A.ATIK_MIKTAR ELSE 0 END)") +
                      " / " + all + " ELSE 0 END) * 100 DONUSUM_ORANI FROM EATIK A WHERE " +
                      Between("A.ATIK_TARIH", r.start, r.end) + Branch(r, "A.SUBE_KODU");
  if (!run.Find(sql)) return;
  const QString rate = Text(255, 98970);
  // Read without a loop: a sum without GROUP BY returns exactly one row, even when no waste
  // matches.
  run.AddRow(run.WidgetDataHazirla(10, rate, run.Query()["DONUSUM_ORANI"].AsFloat()));
  run.SetTable(rate + ";" + Text(255, 2257));
}

void WasteWeights(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  const PeriodSql period = PeriodOfRange(r);
  // The branch is filtered inside here, since the derived table does not pass SUBE_KODU on and
  // UnionBranch would have no column to test.
  const QString sql =
      period.first +
      " SUM(ATIK_AGIRLIK) ATIK_AGIRLIK,SUM(GERI_DONUSUM_AGIRLIGI) GERI_DONUSUM_AGIRLIGI FROM (SELECT "
      "ATIK_TARIH TARIH, SUM(ATIK_AGIRLIK) ATIK_AGIRLIK, " +
      NullSum("SUM(CASE WHEN A.GERI_DONUSTURULDU = 'E' THEN " + NullSum("A.ATIK_AGIRLIK") + " ELSE 0 END)") +
      " GERI_DONUSUM_AGIRLIGI FROM EATIK A WHERE " + Between("A.ATIK_TARIH", r.start, r.end) +
      Branch(r, "A.SUBE_KODU") + " GROUP BY A.ATIK_TARIH) TABLO GROUP BY " + period.grouping + " ORDER BY " +
      period.grouping;
  if (!run.Find(sql)) return;
  run.fBarData.clear();
  run.fBarData2.clear();
  for (auto& row : run.Query()) {
    const QString label = PeriodText(period, row.Field(0).AsString());
    run.AddBar(run.WidgetDataHazirla(11, label, row["ATIK_AGIRLIK"].AsFloat(), {Text(22, 1961)}));
    run.AddBar2(run.WidgetDataHazirla(11, label, row["GERI_DONUSUM_AGIRLIGI"].AsInteger(), {Text(22, 1962)},
                                      0, scFloat, true));
    run.AddTableRow();
  }
  run.SqlDataDuzenle(11);
  run.SetTable(Captions({{22, 82}, {22, 1961}, {22, 1962}}));
}

void ScrapRates(TWidgetRun& run, bool issues) {
  const WidgetRequest& r = run.request;
  const QString kinds =
      issues ? " AND A.STHAR_GCKOD = " + SQLQuotedStr("C") + " AND A.STHAR_BGTIP = " + SQLQuotedStr("V")
             : " AND A.STHAR_GCKOD = " + SQLQuotedStr("G") + " AND A.STHAR_BGTIP = " + SQLQuotedStr("U");
  // The rate is the second quantity over the sum of both: 95 and 5 give 0.05, shown as 5 after the
  // factor 100 below. Movements without a second quantity are filtered out beforehand, so another
  // 100 units with none do not lower the rate.
  const QString innermost =
      "SELECT A.STOK_KODU, " + NullSum("SUM(A.STHAR_GCMIK2)") + " / SUM(A.STHAR_GCMIK + " +
      NullSum("A.STHAR_GCMIK2") + ") FIRE_ORAN FROM STHAR A WHERE STHAR_HTUR = 'C'" + kinds +
      " AND A.STHAR_TARIH >= " + DateTimeToSQL(r.start) + " AND A.STHAR_TARIH <= " + DateTimeToSQL(r.end) +
      Branch(r, "A.SUBE_KODU") + " AND A.STHAR_GCMIK2 > 0 GROUP BY A.STOK_KODU";
  // A ROW_NUMBER alias cannot be tested in the query that defines it, hence the extra level around
  // it. Equal rates get different ranks, so the result never exceeds ten rows.
  const QString sql =
      "SELECT * FROM (SELECT STOK_KODU, (FIRE_ORAN * 100) FIRE_ORAN, ROW_NUMBER() OVER (ORDER BY "
      "FIRE_ORAN DESC) RT FROM (" +
      innermost + ") I) R WHERE RT <= 10";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(2, row["STOK_KODU"].AsString(), row["FIRE_ORAN"].AsFloat()));
  run.SetTable(Captions({{4, 506}, {16, 981}}));
}

}  // namespace

void SustainabilityPeriodsAndWaste(TWidgetRun& run) {
  switch (run.request.index) {
    case 9:
      return MaintenanceRequests(run);
    case 10:
      return CollectionsAndPayments(run);
    case 11:
      return WasteProducts(run);
    case 12:
      return RecyclingRate(run);
    case 13:
      return WasteWeights(run);
    case 14:
      return ScrapRates(run, true);
    case 15:
      return ScrapRates(run, false);
    default:
      return;
  }
}
