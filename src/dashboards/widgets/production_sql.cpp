/*
 * Builds SQL fragments for production queries and fills two widgets. The fragments are plain text,
 * so the calling query must offer the columns and aliases they name, such as H for the scrap
 * joins. ResourceRows reads a result the caller has already opened on the run, while
 * TotalProduction builds and opens its own.
 */
#include "dashboards/widgets/production_sql.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"
#include "platform/data/field.h"

using namespace widget_sql;

// With the parameter off the condition is empty, and work orders of all branches are listed.
QString WorkOrderBranch(const WidgetRequest& request, const QString& column) {
  return GetPrgParamBool("URETIM", "IEREHBERSUBEKISIT") ? Branch(request, column) : QString();
}

// Counts whole days, positive once the delivery date has passed. Oracle needs TRUNC on both dates
// to drop the time of day; DATEDIFF with day already ignores it.
QString DaysSinceDelivery() {
  return IsOracle() ? "TRUNC(SYSDATE)-TRUNC(TESLIM_TARIHI)" : "DATEDIFF(day,TESLIM_TARIHI,GETDATE())";
}

QString DateText(const TField& field) {
  return field.IsNull() ? QString() : DateTimeToStr(field.AsDateTime());
}

QString ScrapReceiptJoins() {
  return " INNER JOIN URETFIRETANIM T ON T.INCKEYNO = H.FIREID INNER JOIN STOKURS S ON S.INCKEYNO = "
         "H.STOKURS_INCKEYNO INNER JOIN STSABIT ST ON ST.STOK_KODU = S.URETSON_MAMUL LEFT JOIN ESNYAPMAS ON "
         "ESNYAPMAS.YAPKOD = S.YAPKOD";
}

void ResourceRows(TWidgetRun& run) {
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(2, row["KAYNAK_KODU"].AsString(), row["OMUR_ORANI"].AsFloat()));
  run.SetTable(Captions({{16, 2660}, {16, 4029}}));
}

// The conditions follow the date test directly, so they must be empty or begin with AND.
void TotalProduction(TWidgetRun& run, const QString& conditions) {
  const WidgetRequest& r = run.request;
  const QString sql =
      "SELECT " + NullSum("SUM(SH.STHAR_GCMIK)") +
      " TOPLAM_URETIM_MIKTARI FROM STHAR SH WHERE SH.STHAR_HTUR = 'C' AND SH.STHAR_GCKOD = 'G' AND "
      "SH.STHAR_BGTIP = 'U' AND " +
      Between("SH.STHAR_TARIH", r.start, r.end) + conditions + Branch(r, "SH.SUBE_KODU");
  if (run.Find(TXQuery::SQLWithNoLock(sql)))
    run.fSql = run.WidgetDataHazirla(6, {}, run.Query()["TOPLAM_URETIM_MIKTARI"].AsFloat());
}
