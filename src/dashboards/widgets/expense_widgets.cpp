// The expense dashboard: expense documents by state, period, employee, code, project and type.
#include "core/baselib/sql_dialect.h"
#include "core/session/local_calendar.h"
#include "dashboards/widgets/production_sql.h"
#include "dashboards/widgets/widget_queries.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"

using namespace widget_sql;

namespace {

// A line's amount in local money.
QString LineAmount() {
  // DOVIZTIPI 0 means the document is already in local money, so TUTAR is taken as it stands;
  // otherwise it is multiplied by what KURBUL returns for the document's currency and date, so 100
  // at a rate of 30 counts as 3000. The text names MAS and TRA, so it fits only queries with those
  // aliases, as Lines() sets up.
  return "CASE WHEN (MAS.DOVIZTIPI = 0) THEN TRA.TUTAR ELSE (" + SQLOwnerPrefix() +
         "KURBUL(MAS.DOVIZTIPI,MAS.TARIH,0,0))*TRA.TUTAR END";
}

// The lines' sum in local money, and the same for the lines in one state.
QString LocalAmount() { return SQLIsNullFuncName() + "(SUM(" + LineAmount() + "),0) "; }
// The state is an operator with its value, such as "= 0" or "<> 2", pasted after MAS.DURUMU.
// Testing it inside the SUM and not in WHERE lets one query return the sums of two states side by
// side, as ByPeriod and Payments do.
QString StateAmount(const QString& state) {
  return SQLIsNullFuncName() + "(SUM(CASE WHEN MAS.DURUMU " + state + " THEN " + LineAmount() +
         " ELSE 0 END),0) ";
}

// Fixes the aliases TRA and MAS that the amounts and conditions here rely on. The INNER JOIN drops
// lines with no document.
QString Lines(const QString& lines = "TBLMASRAFTRA") {
  return " FROM " + lines + " TRA" + NoLockHint() + " INNER JOIN MASRAFMAS MAS ON TRA.MAS_ID = MAS.INCKEYNO";
}

// Starts with AND, so it must follow a condition; queries with none of their own open with WHERE
// 1=1.
QString Range(const WidgetRequest& r, const QString& column = "MAS.TARIH") {
  return " AND " + Between(column, r.start, r.end);
}

// Reads MASRAFMAS alone and without an alias, so the condition must use bare column names, unlike
// the MAS. and TRA. names that Amount needs.
void Count(TWidgetRun& run, const QString& condition) {
  const QString sql =
      "SELECT COUNT(*) MASRAFSAY FROM MASRAFMAS WHERE " + condition + Branch(run.request, "SUBE_KODU");
  if (run.Find(TXQuery::SQLWithNoLock(sql)))
    run.fSql = run.WidgetDataHazirla(6, {}, run.Query()["MASRAFSAY"].AsInteger(), {}, 0, scInt);
}

// Sums lines, not documents. An aggregate without GROUP BY returns one row even when no line
// matches, and the null replacement in LocalAmount() turns that sum into 0.
void Amount(TWidgetRun& run, const QString& condition) {
  const QString sql = "SELECT " + LocalAmount() + "TOPLAMTUTAR" + Lines() + " WHERE " + condition +
                      Branch(run.request, "MAS.SUBE_KODU");
  if (run.Find(sql)) run.fSql = run.WidgetDataHazirla(6, {}, run.Query()["TOPLAMTUTAR"].AsFloat());
}

void InvoicedCustomers(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // The period is tested on the line's own date, TRA.MASRAF_TARIHI, and not on the document's
  // MAS.TARIH.
  const QString sql = "SELECT " + LocalAmount() + "FAT_TUTARI, MUS_CARIKODU" + Lines("MASRAFTRA") +
                      " WHERE MAS.DURUMU <> 0 AND TRA.MUSTERI_FATURA = 'E'" + Range(r, "TRA.MASRAF_TARIHI") +
                      Branch(r, "MAS.SUBE_KODU") + " GROUP BY MUS_CARIKODU ORDER BY FAT_TUTARI DESC";
  if (!run.Find(Limit(sql, 10))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(3, row["MUS_CARIKODU"].AsString(), row["FAT_TUTARI"].AsFloat()));
  run.SqlDataDuzenle(3);
  run.SetTable(Captions({{255, 618}, {1, 1661}}));
}

// Reads the column under the name PeriodColumnOf gave it in ByPeriod, so both must agree on TARIH,
// AYSAYISI and HAFTASAYISI. A month value of 3 becomes "3. " followed by the caption text; a
// period outside the three cases gives an empty label.
QString Masraf360DonemEtiketi(const TXQuery& row, Period period) {
  switch (period) {
    case Period::kDay:
      return DateToStr(row["TARIH"].AsDateTime());
    case Period::kMonth:
      return row["AYSAYISI"].AsString() + ". " + Text(255, 2092);
    case Period::kWeek:
      return row["HAFTASAYISI"].AsString() + ". " + Text(255, 2674);
  }
  return {};
}

void ByPeriod(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  const Period period = PeriodOf(r);
  const PeriodColumn column = PeriodColumnOf(period, "MAS.TARIH");
  // The prefix has to stay in front of SELECT. GROUP BY repeats the whole expression because SQL
  // Server does not accept a column alias there.
  const QString sql = column.prefix + "SELECT " + column.expression + " " + column.name + ", " +
                      StateAmount("= 0") + "MUHASEBELESTIRILECEK_TUTAR, " + StateAmount("<> 0") +
                      "MUHASEBELESTIRILEN_TUTAR" + Lines() + " WHERE 1=1" + Range(r) +
                      Branch(r, "MAS.SUBE_KODU") + " GROUP BY " + column.expression + " ORDER BY " +
                      column.expression;
  if (!run.Find(sql)) return;
  for (auto& row : run.Query()) {
    const QString label = Masraf360DonemEtiketi(run.Query(), period);
    // Each period gives a bar for state 0 and a line point for the other states, under the same
    // label so that the two line up.
    run.AddBar(
        run.WidgetDataHazirla(13, label, row["MUHASEBELESTIRILECEK_TUTAR"].AsFloat(), {Text(22, 1818)}));
    run.AddLine(run.WidgetDataHazirla(13, label, row["MUHASEBELESTIRILEN_TUTAR"].AsFloat(), {Text(22, 1907)},
                                      0, scFloat, true));
    run.AddTableRow();
  }
  run.SqlDataDuzenle(13);
  run.SetTable(Captions({{255, 1978}, {22, 1818}, {22, 1907}}));
}

void LastTwelveMonths(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // The window is counted from today, so the start and end chosen on the dashboard have no effect
  // here.
  const TDateTime first = LocalizationConvert::GetFirstDayDateOfMonth(IncMonth(Today(), -12));
  const TDateTime last = LocalizationConvert::GetLastDayDateOfMonth(Today());
  const QString month = IsOracle() ? "TO_CHAR(MAS.TARIH, 'MM')" : "DATEPART(MONTH, MAS.TARIH)";
  QString sql = "SELECT " + month + " AY, " + LocalAmount() + "TOPLAM" + Lines("MASRAFTRA") + " WHERE " +
                Between("MAS.TARIH", first, last) + Branch(r, "MAS.SUBE_KODU") + " GROUP BY " + month +
                " ORDER BY " + month;
  if (IsOracle()) sql = Limit(sql, 10);
  if (!run.Find(sql)) return;
  // AY is the month number, and its caption is looked up at 900 plus that number: month 3 asks for
  // text 903.
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(0, Text(4, 900 + row["AY"].AsInteger()), row["TOPLAM"].AsFloat()));
  run.SqlDataDuzenle(0);
  run.SetTable(Captions({{255, 2092}, {22, 1908}}));
}

void LargestDocuments(TWidgetRun& run, int state) {
  const WidgetRequest& r = run.request;
  // The inner query works out TUTAR in local money only to rank the documents; the row shows
  // TOPLAM, in the document's own currency, beside the currency's name. A total of 100 at a rate
  // of 30 ranks as 3000 but reads 100. The LEFT JOIN keeps documents whose currency has no row in
  // KUR.
  const QString inner =
      "SELECT MAS.MASRAFNO, MAS.TARIH, MAS.DURUMU, MAS.SICILNO, MAS.DOVIZTIPI, CASE WHEN MAS.DOVIZTIPI <= 0 "
      "THEN 'TL' "
      "ELSE KR.ISIM END DOVIZISIM, " +
      SQLIsNullFuncName() + "(CASE WHEN MAS.DOVIZTIPI = 0 THEN TPLM.TOP_GENEL ELSE TPLM.TOP_GENEL * " +
      SQLOwnerPrefix() +
      "KURBUL(MAS.DOVIZTIPI,MAS.TARIH,0,0) END,0) TUTAR, TPLM.TOP_GENEL TOPLAM FROM MASRAFMAS MAS "
      "INNER JOIN MASRAFMASTOPLAM TPLM ON TPLM.MAS_ID = MAS.INCKEYNO LEFT JOIN " +
      SQLTableName("KAVREL", "KUR") +
      " KR ON MAS.DOVIZTIPI = KR.SIRA WHERE MAS.DURUMU = " + QString::number(state) +
      Branch(r, "MAS.SUBE_KODU");
  if (!run.Find(Limit("SELECT * FROM (" + inner + ") TMP ORDER BY TMP.TUTAR DESC", 50))) return;
  for (auto& row : run.Query()) {
    // The numeric value is 0 because this table row carries its contents as text. The document
    // number and the four texts must stay in the order of the five captions below.
    run.AddRow(run.WidgetDataHazirla(5, row["MASRAFNO"].AsString(), 0,
                                     {DateText(row["TARIH"]), row["SICILNO"].AsString(),
                                      run.Amount(row["TOPLAM"].AsFloat()), row["DOVIZISIM"].AsString()},
                                     run.SiraNo++));
  }
  run.SetTable(Captions({{22, 1832}, {22, 1877}, {22, 1833}, {255, 5201}, {22, 1117}}));
}

void Payments(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // The window runs from the chosen start to today, not to the chosen end. State 2 counts as paid
  // and the other states as waiting, among lines whose ODEMEYONTEMI is 0 or 2.
  const QString sql = "SELECT " + StateAmount("<> 2") + "ODEME_BEKLEYEN_TUTAR, " + StateAmount("= 2") +
                      "ODENEN_TUTAR" + Lines() + " WHERE TRA.ODEMEYONTEMI IN (0,2) AND " +
                      Between("MAS.TARIH", r.start, Today()) + Branch(r, "MAS.SUBE_KODU");
  if (!run.Find(sql)) return;
  const TXQuery& q = run.Query();
  run.AddRow(run.WidgetDataHazirla(1, Text(22, 1909), q["ODEME_BEKLEYEN_TUTAR"].AsFloat()));
  run.AddRow(run.WidgetDataHazirla(1, Text(22, 1910), q["ODENEN_TUTAR"].AsFloat()));
  run.SetTable(Captions({{255, 2597}, {255, 1690}}));
}

void Employees(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // An employee is the pair ISYERI and SICILNO, so one SICILNO under two ISYERI values makes two
  // rows. The LEFT JOIN keeps expenses whose employee has no record in TBLMRPISCI.
  const QString sql = "SELECT MAS.ISYERI, MAS.SICILNO, PER.ISIM PER_ISIM, " + LocalAmount() + "TOPLAM_TUTAR" +
                      Lines() + " LEFT JOIN TBLMRPISCI PER" + NoLockHint() +
                      " ON PER.ISYERI = MAS.ISYERI AND PER.SICILNO = MAS.SICILNO WHERE 1=1" + Range(r) +
                      Branch(r, "MAS.SUBE_KODU") +
                      " GROUP BY MAS.ISYERI, MAS.SICILNO, PER.ISIM ORDER BY TOPLAM_TUTAR DESC";
  if (!run.Find(Limit(sql, 10))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(3, row["SICILNO"].AsString(), row["TOPLAM_TUTAR"].AsFloat()));
  run.SqlDataDuzenle(3);
  run.SetTable(Captions({{22, 1833}, {22, 1908}}));
}

// Widgets 14 and 16: the five largest expense codes or types, and one slice for all the rest.
void LargestAndTheRest(TWidgetRun& run, const QString& column, const QString& name, int chart_type) {
  const WidgetRequest& r = run.request;
  // Both queries must use the same filter, or the last slice would cover a different period or
  // branch than the first five.
  const QString where = " WHERE 1=1" + Range(r) + Branch(r, "MAS.SUBE_KODU");
  const QString sql = "SELECT " + column + ", " + LocalAmount() + "TUTAR" + Lines() + where + " GROUP BY " +
                      column + " ORDER BY TUTAR DESC";
  if (!run.Find(Limit(sql, 5))) return;
  QStringList shown;
  for (auto& row : run.Query()) {
    run.AddRow(run.WidgetDataHazirla(chart_type, row[name].AsString(), row["TUTAR"].AsFloat()));
    // The codes are collected during this loop because the second Find replaces the result that
    // run.Query() gives.
    shown << SQLQuotedStr(row[name].AsString());
  }
  // If A and B were shown, the filter gains AND MAS.MASRAFKODU NOT IN ('A','B'). With no GROUP BY
  // the query returns a single sum, and a sum of 0 adds no slice.
  const QString rest = "SELECT " + SQLQuotedStr(Text(255, 1488)) + " " + name + ", " + LocalAmount() +
                       "TUTAR" + Lines() + where +
                       (shown.isEmpty() ? QString() : " AND " + column + " NOT IN (" + shown.join(",") + ")");
  if (run.Find(rest) && run.Query()["TUTAR"].AsFloat() != 0)
    run.AddRow(run.WidgetDataHazirla(chart_type, Text(255, 1488), run.Query()["TUTAR"].AsFloat()));
  run.SetTable(Captions({{22, name == "MASRAFKODU" ? 1834 : 1875}, {255, 1690}}));
}

void Projects(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // Lines with a null PROJE_KODU form one group of their own, which can take one of the ten
  // places.
  const QString sql = "SELECT TRA.PROJE_KODU, " + LocalAmount() + "TUTAR" + Lines() + " WHERE 1=1" +
                      Range(r) + Branch(r, "MAS.SUBE_KODU") + " GROUP BY TRA.PROJE_KODU ORDER BY TUTAR DESC";
  if (!run.Find(Limit(sql, 10))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(2, row["PROJE_KODU"].AsString(), row["TUTAR"].AsFloat()));
  run.SetTable(Captions({{255, 1851}, {255, 1690}}));
}

void Types(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // The INNER JOIN supplies the description and leaves out lines whose TIP_KODU has no row in
  // MASRAFTIP.
  const QString sql = "SELECT TRA.TIP_KODU, TIP.ACIKLAMA, " + LocalAmount() + "TUTAR" + Lines() +
                      " INNER JOIN MASRAFTIP TIP ON TIP.TIP_KODU = TRA.TIP_KODU WHERE 1=1" + Range(r) +
                      Branch(r, "MAS.SUBE_KODU") + " GROUP BY TRA.TIP_KODU, TIP.ACIKLAMA ORDER BY TUTAR DESC";
  if (!run.Find(Limit(sql, IsOracle() ? 5 : 50))) return;
  for (auto& row : run.Query()) {
    run.AddRow(run.WidgetDataHazirla(5, row["TIP_KODU"].AsString(), 0,
                                     {row["ACIKLAMA"].AsString(), run.Amount(row["TUTAR"].AsFloat())},
                                     run.SiraNo++));
  }
  run.SetTable(Captions({{22, 1875}, {22, 1878}, {22, 1928}}));
}

}  // namespace

// The request's index picks the chart type and the function that runs the query and fills the run.
// An index outside 0 to 17 leaves the run untouched.
void Masraf360SqlHazirla(TWidgetRun& run) {
  // Each entry must equal the chart type that the matching case gives to WidgetDataHazirla: index
  // 7 holds 3, as in InvoicedCustomers, and index 14 holds 4, as passed to LargestAndTheRest. A
  // new widget needs an entry here, a case below and a higher bound.
  static constexpr int kChartTypes[] = {6, 6, 6, 6, 6, 6, 6, 3, 13, 0, 5, 5, 1, 3, 4, 2, 1, 5};
  const WidgetRequest& r = run.request;
  if (r.index < 0 || r.index >= 18) return;
  run.GrafikTip = kChartTypes[r.index];
  const QString range = " AND " + Between("MAS.TARIH", r.start, r.end);
  switch (r.index) {
    // Widgets 0, 1, 4 and 5 look at documents by their state alone and take no period, while 2, 3
    // and 6 are limited to the chosen one.
    case 0:
      return Count(run, "DURUMU = 0");
    case 1:
      return Amount(run, "MAS.DURUMU = 0");
    case 2:
      return Count(run, "DURUMU <> 0 AND " + Between("TARIH", r.start, r.end));
    case 3:
      return Amount(run, "MAS.DURUMU <> 0" + range);
    case 4:
      return Count(run, "DURUMU = 1");
    case 5:
      return Amount(run, "MAS.DURUMU = 1");
    case 6:
      return Amount(run, "MAS.DURUMU <> 0 AND TRA.MUSTERI_FATURA = 'E' AND " +
                             Between("TRA.MASRAF_TARIHI", r.start, r.end));
    case 7:
      return InvoicedCustomers(run);
    case 8:
      return ByPeriod(run);
    case 9:
      return LastTwelveMonths(run);
    case 10:
      return LargestDocuments(run, 0);
    case 11:
      return LargestDocuments(run, 1);
    case 12:
      return Payments(run);
    case 13:
      return Employees(run);
    case 14:
      return LargestAndTheRest(run, "MAS.MASRAFKODU", "MASRAFKODU", 4);
    case 15:
      return Projects(run);
    case 16:
      return LargestAndTheRest(run, "TRA.TIP_KODU", "TIP_KODU", 1);
    default:
      return Types(run);
  }
}
