// The sustainability dashboard's performance indicators, each grouped by its dimensions.
#include <map>

#include "core/baselib/sql_dialect.h"
#include "dashboards/widgets/sustainability_sql.h"
#include "dashboards/widgets/widget_queries.h"
#include "database/dataset/xquery.h"

using namespace widget_sql;

namespace {

constexpr int kSlots = 7;

// A dimension's code as the name of a result column, whatever it holds.
QString QuotedIdentifier(const QString& name) {
  // Doubling the closing delimiter keeps it inside the name: A]B becomes [A]]B], and on Oracle A"B
  // becomes "A""B".
  if (IsOracle()) return "\"" + QString(name).replace("\"", "\"\"") + "\"";
  return "[" + QString(name).replace("]", "]]") + "]";
}

// An unknown function number gives an empty string, which makes SustainabilityIndicator return
// before it builds a query.
QString Aggregate(int function) {
  switch (function) {
    case 1:
      return "SUM";
    case 2:
      return "AVG";
    case 3:
      return "MIN";
    case 4:
      return "MAX";
    default:
      return {};
  }
}

// Field 0 is DEGER, so the dimensions start at field 1, in the order the query selects them. The
// list is padded with empty texts to seven cells, so its length does not depend on the number of
// dimensions.
QStringList SlotTexts(const TXQuery& row, int dimensions) {
  QStringList cells;
  for (int n = 1; n <= kSlots; ++n) cells << (n <= dimensions ? row.Field(n).AsString() : QString());
  return cells;
}

// The separator keeps the cells "AB", "C" apart from "A", "BC", which would otherwise join to the
// same key.
QString Key(const QStringList& cells) { return cells.join("|#|").trimmed(); }

}  // namespace

void SustainabilityIndicator(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // Dashboard index 33 is the first indicator, at position 0. Positions out of range and null
  // entries draw nothing.
  const int position = r.index - 33;
  if (position < 0 || position >= static_cast<int>(r.indicators.size()) || !r.indicators[position]) return;
  TCustomGrafInfo& info = *r.indicators[position];
  run.GrafikTip = info.GRAFIKTIPI;

  QStringList select, group;
  if (run.Find("SELECT B.BOYUT_KODU FROM PERFGOSTERGEBOYUT GB INNER JOIN PERFBOYUT B ON "
               "B.INCKEYNO=GB.BOYUT_ID  WHERE "
               "GB.GRUPLAMADA_KULLAN='E' AND GOSTERGE_ID=" +
               QString::number(info.GOSTERGE_ID) + " ORDER BY SIRA")) {
    int n = 0;
    for (auto& row : run.Query()) {
      // A row holds seven dimensions; any further ones are not grouped by.
      if (++n > kSlots) break;
      select << "BOYUT" + QString::number(n) + " " + QuotedIdentifier(row["BOYUT_KODU"].AsString());
      group << "BOYUT" + QString::number(n);
    }
  } else if (run.recorder) {
    // With a recorder set and no dimension found, one made-up dimension still lets the query be
    // built.
    select << "BOYUT1 " + QuotedIdentifier("BOYUT");
    group << "BOYUT1";
  }
  const QString function = Aggregate(info.FONKSIYON);
  // Without a dimension or a known total there is nothing to group by.
  if (select.isEmpty() || function.isEmpty()) return;
  const QString order = QString(" ORDER BY DEGER ") + (info.SIRALAMA == 0 ? "ASC" : "DESC");
  const auto query = [&](int indicator) {
    return "SELECT " + function + "(DEGER) DEGER," + select.join(",") +
           " FROM PERFVERILERI WHERE GOSTERGE_ID=" + QString::number(indicator) + " GROUP BY " +
           group.join(",") + order;
  };

  const bool comparison = info.KARSILASTIR_ID > 0;
  std::map<QString, double> compared;
  // The compared indicator is read first and kept in a map, because both queries go through
  // run.Query(). It gets no row limit, so a row of the limited main query can still find its
  // match.
  if (comparison) {
    if (run.Find(query(info.KARSILASTIR_ID)))
      for (auto& row : run.Query())
        compared[Key(SlotTexts(run.Query(), group.size()))] = row["DEGER"].AsFloat();
    // info refers to the object the request points to, so this change outlasts the call.
    info.GRAFIKTIPI = 9;
  }

  run.OpenAlways(info.KAYITSAYISI > 0 ? Limit(query(info.GOSTERGE_ID), info.KAYITSAYISI)
                                      : query(info.GOSTERGE_ID));
  run.fSql.clear();
  run.ExportDataTo.clear();
  run.fBarData.clear();
  run.fLineData.clear();
  run.SiraNo = 0;
  // Read only here, after a comparison may have set the type to 9.
  const int chart_type = info.GRAFIKTIPI;
  bool any = false;
  if (!run.recorder) {
    for (auto& row : run.Query()) {
      any = true;
      ++run.SiraNo;
      const QStringList cells = SlotTexts(run.Query(), group.size());
      // Type 5 labels the row with the first dimension and leaves the others to the extra cells;
      // the other types join all the dimensions into the label.
      const QString label = (chart_type == 5 ? cells.first() : cells.join(" ")).trimmed();
      const double value = row["DEGER"].AsFloat();
      run.fSql += run.WidgetDataHazirla(chart_type, label, value, cells.mid(1), run.SiraNo) + ",";
      if (comparison) {
        run.AddBar(run.WidgetDataHazirla(9, label, value, cells.mid(1), run.SiraNo));
        // A row with no counterpart gets its bar but no line point, rather than a point at 0.
        const auto found = compared.find(Key(cells));
        if (found != compared.end())
          run.AddLine(
              run.WidgetDataHazirla(9, label, found->second, cells.mid(1), run.SiraNo, scFloat, true));
      }
      run.AddTableRow();
    }
  }
  run.GrafikTip = chart_type;
  if (any) {
    // A series chart without a comparison draws its own rows as the bars.
    const bool series = chart_type == 7 || chart_type == 9 || chart_type == 11 || chart_type == 13;
    if (series && !comparison) run.fBarData = run.fSql;
    run.fBarData2.clear();
    run.SqlDataDuzenle(chart_type);
  }
  RemoveHintPrefix(run);
  run.SetTable("Anahtar;Değer1;Değer2");
}
