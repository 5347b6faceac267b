/*
 * Turns one widget of the stock dashboard into a query and its rows into chart data. The two
 * functions at the end pick a builder by the index in the request, one for the main screen and one
 * for the detail screen. Each builder sets the chart type first, then assembles the SQL from the
 * shared condition fragments, runs it with Find and hands the rows back through the same run
 * object. Widgets with several rows add them one by one and then set a table whose captions follow
 * the order of the cells. The first three detail widgets show one figure, so they write fSql
 * directly and set no table.
 */
#include "dashboards/stock/stock_widgets.h"

#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "dashboards/engine/proje360_engine.h"
#include "dashboards/widgets/widget_queries.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"

using namespace widget_sql;

namespace {

// A line without a quantity counts with its price alone: price 5 and quantity 3 give 15, price 40
// and quantity 0 give 40 instead of 0. The columns carry no table name, so this fits only queries
// that read STHAR alone.
constexpr char kLineAmount[] = "CASE WHEN (STHAR_GCMIK <> 0) THEN STHAR_NF*STHAR_GCMIK ELSE STHAR_NF END";
// Goes negative when more went out than came in: 12 in and 15 out give -3. The outer parentheses
// let it stand inside SUM or before a comparison.
constexpr char kBalance[] = "(STOKPH.TOP_GIRIS_MIK - STOKPH.TOP_CIKIS_MIK)";
// Turns incoming quantities positive and outgoing ones negative, so 10 in and 4 out sum to 6. Any
// other direction code yields NULL, which SUM skips. The expression brings its own parentheses,
// and QuantityPerWarehouse uses them as those of its SUM call.
constexpr char kSignedQuantity[] =
    "(CASE WHEN STHAR.STHAR_GCKOD = 'G' THEN STHAR.STHAR_GCMIK WHEN STHAR.STHAR_GCKOD = 'C' THEN "
    "-STHAR.STHAR_GCMIK "
    "END)";

// Sales (out) or purchases (in): invoices and dispatches, or a price line without a quantity.
QString TradeLines(char direction) {
  // The outer parentheses around the OR make the direction test apply to both kinds of line;
  // without them the invoice types would match in either direction. The text has no leading AND
  // because it opens the WHERE clause of its callers.
  return QString(
             "((STHAR.STHAR_HTUR IN ('I','J','K')) OR ((STHAR.STHAR_HTUR = 'E') AND (STHAR.STHAR_GCMIK = "
             "0))) "
             "AND (STHAR.STHAR_GCKOD = '%1')")
      .arg(direction);
}

// Begins with AND, as the other condition helpers here do, so a condition must already stand
// before it. That is why many queries start with WHERE (1=1).
QString Range(const WidgetRequest& r, const QString& column) {
  return " AND (" + Between(column, r.start, r.end) + ")";
}

// Variants counted per variant, stocks without them by their row without one: a total never beside its parts.
QString VariantRule() {
  // Suppose a configured stock has variant rows of 5 and 7 and a row without variant holding 12.
  // Only the first two pass and the sum is 12; without this rule it would be 24. The text refers
  // to both STSABIT and STOKPH, so the query must join them, as kTotalsJoin does.
  const QString configured = NullText("STSABIT.YAPILANDIR");
  return " AND ((" + configured + " = 'E' AND STOKPH.YAPKOD IS NOT NULL) OR (" + configured +
         " <> 'E' AND STOKPH.YAPKOD IS NULL))";
}

// By warehouse where the branch keeps stock so, else the branch's sum (warehouse 0).
QString WarehouseRule() {
  // Each of the two tests is neutral for the other setting. With 'E' the first demands a warehouse
  // other than 0 and the second becomes 0=0; with 'H' the first becomes 1<>0 and the second
  // demands warehouse 0. Summing both sorts of row for one branch would count its stock twice.
  const QString local = NullText("PARAM.LOCAL_DEPO");
  return " AND ((CASE WHEN " + local + "='E' THEN STOKPH.DEPO_KODU ELSE 1 END)<>0) AND ((CASE WHEN " + local +
         "='H' THEN STOKPH.DEPO_KODU ELSE 0 END)=0)";
}

// PARAM supplies the branch setting that WarehouseRule reads, and STSABIT the variant flag, name
// and unit. Both are inner joins, so a totals row whose branch or stock has no partner there drops
// out of the result.
constexpr char kTotalsJoin[] =
    " FROM STOKPH INNER JOIN TBLPARAM PARAM ON (STOKPH.SUBE_KODU = PARAM.SUBE_KODU)"
    " INNER JOIN STSABIT ON (STOKPH.STOK_KODU = STSABIT.STOK_KODU)";

// Removes every apostrophe, so a name such as 5' HOSE becomes 5 HOSE.
QString NoQuotes(QString text) { return text.remove('\''); }

QString Variant(const QString& yap_kod) { return TProje360Engine::EsnekYapKodGetir(yap_kod); }

// Main widget 0: net sales amount (bars) and quantity (line) of the ten best sellers.
void BestSellers(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  run.GrafikTip = 9;
  // The descending order has to be part of the query before it is limited, since it decides which
  // ten stocks remain. It ranks by amount only; the quantity has no say in the choice.
  const QString sql = "SELECT " + NullSum(QString("SUM(") + kLineAmount + ")") + " NETSATISTUTARI, " +
                      NullSum("SUM(STHAR.STHAR_GCMIK)") + " SATISMIKTARI, STHAR.STOK_KODU FROM STHAR WHERE " +
                      TradeLines('C') + Range(r, "STHAR.STHAR_TARIH") + Branch(r, "STHAR.SUBE_KODU") +
                      " GROUP BY STHAR.STOK_KODU ORDER BY NETSATISTUTARI DESC";
  // When nothing is found the chart type is already set, but neither rows nor captions are added.
  if (!run.Find(TXQuery::SQLWithNoLock(Limit(sql, 10)))) return;
  for (auto& row : run.Query()) {
    const QString code = row["STOK_KODU"].AsString();
    // Each record feeds two series under the same stock code, the amount as a bar and the quantity
    // as a line, and then closes one table row. The three captions below match that row: code,
    // amount, quantity.
    run.AddBar(run.WidgetDataHazirla(9, code, row["NETSATISTUTARI"].AsFloat()));
    run.AddLine(run.WidgetDataHazirla(9, code, row["SATISMIKTARI"].AsFloat(), {}, 0, scFloat, true));
    run.AddTableRow();
  }
  run.SqlDataDuzenle(9);
  run.SetTable(Captions({{4, 506}, {4, 786}, {4, 785}}));
}

// Main widgets 1, 5 and 6: an amount per stock of purchases or of returns, its ten largest.
void AmountPerStock(TWidgetRun& run, const QString& lines, const QString& name, int chart_type, int caption) {
  // The name serves as column alias, as sort key and as the field read back from each row, so it
  // has to be a plain SQL identifier. The condition in lines must not begin with AND, because it
  // comes right after WHERE.
  const WidgetRequest& r = run.request;
  run.GrafikTip = chart_type;
  const QString sql = "SELECT " + NullSum(QString("SUM(") + kLineAmount + ")") + " " + name +
                      ", STHAR.STOK_KODU FROM STHAR WHERE " + lines + Range(r, "STHAR.STHAR_TARIH") +
                      Branch(r, "STHAR.SUBE_KODU") + " GROUP BY STHAR.STOK_KODU ORDER BY " + name + " DESC";
  if (!run.Find(TXQuery::SQLWithNoLock(Limit(sql, 10)))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(chart_type, row["STOK_KODU"].AsString(), row[name].AsFloat()));
  // Only the two returns widgets use chart type 3 and need this step, after their rows are in; the
  // purchases widget, type 2, goes straight to its table.
  if (chart_type == 3) run.SqlDataDuzenle(3);
  run.SetTable(Captions({{4, 506}, {4, caption}}));
}

// Main widget 2: every balance at or below zero, by the rules of the stock totals.
void ZeroBalances(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  run.GrafikTip = 5;
  const QString sql =
      QString("SELECT STOKPH.STOK_KODU, STSABIT.STOK_ADI, STOKPH.SUBE_KODU, STOKPH.DEPO_KODU, ") + kBalance +
      " STOKBAK, STSABIT.OLCU_BR1, STOKPH.YAPKOD" + kTotalsJoin + " WHERE (1=1)" + VariantRule() + " AND (" +
      kBalance + " <= 0)" + WarehouseRule() + Branch(r, "STOKPH.SUBE_KODU") +
      " ORDER BY STOKPH.STOK_KODU, STOKPH.DEPO_KODU";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query()) {
    // The chart value is a constant 0 because this widget is a pure table; what the user reads is
    // in the list of text cells. The stock code comes first, then the six cells, and the seven
    // captions below must keep that order.
    run.AddRow(run.WidgetDataHazirla(
        5, row["STOK_KODU"].AsString(), 0,
        {NoQuotes(row["STOK_ADI"].AsString()), Variant(row["YAPKOD"].AsString()), row["SUBE_KODU"].AsString(),
         row["DEPO_KODU"].AsString(), run.Amount(row["STOKBAK"].AsFloat()), row["OLCU_BR1"].AsString()},
        run.SiraNo));
    // Advanced by hand after each row, so consecutive rows carry consecutive numbers.
    ++run.SiraNo;
  }
  run.SetTable(Captions({{4, 506}, {4, 507}, {4, 1982}, {4, 1588}, {4, 556}, {4, 559}, {4, 1061}}));
}

// Main widgets 3 and 4: profit of the five most profitable stocks on cost or on sales; returns count against.
void Profitability(TWidgetRun& run, bool on_cost) {
  const WidgetRequest& r = run.request;
  run.GrafikTip = 1;
  // Builds one half of the union: A is quantity times STHAR_NF, B is quantity times STHAR_IAF. For
  // returns both sums are multiplied by -1, so the outer SUM subtracts them from the sales. The
  // alias is a parameter because the halves name the table differently; STHAR itself is used
  // without an alias.
  const auto part = [&](const QString& alias, bool returns) {
    const QString not_reversal =
        " AND NOT (" + alias + ".STHAR_HTUR = 'B' AND " + NullText(alias + ".C_YEDEK6") + " = 'D')";
    const QString sign = returns ? "*-1" : "";
    return "SELECT " + alias + ".STOK_KODU, SUM(" + alias + ".STHAR_GCMIK*" + alias + ".STHAR_NF)" + sign +
           " A, SUM(" + alias + ".STHAR_GCMIK*" + alias + ".STHAR_IAF)" + sign + " B FROM STHAR" +
           (alias == "STHAR" ? QString() : " " + alias) + " WHERE (1=1)" + not_reversal +
           (returns
                ? " AND " + alias + ".STHAR_GCKOD = 'G' AND " + alias + ".STHAR_HTUR IN ('L','M')"
                : " AND " + alias + ".STHAR_GCKOD = 'C' AND " + alias + ".STHAR_HTUR NOT IN ('C','L','M')") +
           Range(r, alias + ".STHAR_TARIH") + Branch(r, alias + ".SUBE_KODU") + " GROUP BY " + alias +
           ".STOK_KODU";
  };
  // The base is only the divisor; the profit A - B is the same for both widgets. Sales of A 150
  // and B 100 with returns of A 30 and B 20 leave 120 and 80, which gives 50 percent on cost and
  // about 33.3 on sales. A base of zero yields 0 instead of a division error.
  const QString base = on_cost ? "B" : "A";
  const QString profit = "CASE WHEN " + NullSum("SUM(KAR." + base + ")") +
                         " = 0 THEN 0 ELSE ((SUM(KAR.A) - SUM(KAR.B)) / SUM(KAR." + base + ") * 100) END";
  const QString sql = "SELECT KAR.STOK_KODU, " + profit + " KARLILIK FROM (" + part("STHAR", false) +
                      " UNION ALL " + part("STHARGIRIS", true) +
                      ") KAR GROUP BY KAR.STOK_KODU ORDER BY KARLILIK DESC";
  const QString captions = Captions({{4, 506}, {4, 3024}});
  if (run.Find(Limit(sql, 5)))
    for (auto& row : run.Query())
      run.AddRow(run.WidgetDataHazirla(1, row["STOK_KODU"].AsString(), row["KARLILIK"].AsFloat()));
  // Set outside the condition, so the table has its captions even when the query finds no rows.
  run.SetTable(captions);
}

// Main widget 7: stocks below their safety stock. Each row of the totals counts once, against one safety
// stock: the branch's own record, else the one of all branches (-1).
void BelowSafetyStock(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  run.GrafikTip = 5;
  const QString configured = NullText("STSABIT.YAPILANDIR");
  // Takes the alias because the same test is needed twice, for the joined record and for the
  // search for the branch's own one. A branch's record for one variant therefore does not displace
  // the general record of another variant.
  const auto same_variant = [&](const QString& alias) {
    return "((" + configured + " = 'H' AND STOKPH.YAPKOD IS NULL AND " + alias + ".YAPKOD IS NULL) OR (" +
           configured + " = 'E' AND STOKPH.YAPKOD IS NOT NULL AND STOKPH.YAPKOD = " + alias + ".YAPKOD))";
  };
  const QString safety = NullSum("CARISTOK.ASGARI_STOK");
  // Say the general record asks for 20 and branch 3 has its own with 10. A balance of 15 is then
  // fine in branch 3 but listed in branch 4, which falls back to 20. If both records joined, the
  // totals rows would be matched twice. The comparison is strict, so a balance equal to the safety
  // stock is not listed, and a stock without any matching record does not appear.
  const QString sql =
      "SELECT STOKPH.STOK_KODU, STSABIT.STOK_ADI, STOKPH.SUBE_KODU, " + safety + " GUVENLIKSTOKU, SUM(" +
      kBalance + ") STOKBAK, STSABIT.OLCU_BR1, STOKPH.YAPKOD" + kTotalsJoin +
      " INNER JOIN TBLCARISTOK CARISTOK ON (CARISTOK.CARI_KOD IS NULL AND CARISTOK.STOK_KODU = "
      "STOKPH.STOK_KODU AND " +
      same_variant("CARISTOK") +
      " AND (CARISTOK.SUBE_KODU = STOKPH.SUBE_KODU OR (CARISTOK.SUBE_KODU = -1 AND NOT EXISTS (SELECT 1 FROM "
      "TBLCARISTOK OWN WHERE OWN.CARI_KOD IS NULL AND OWN.STOK_KODU = STOKPH.STOK_KODU AND OWN.SUBE_KODU = "
      "STOKPH.SUBE_KODU AND " +
      same_variant("OWN") + "))))" + " WHERE (1=1)" + WarehouseRule() + Branch(r, "STOKPH.SUBE_KODU") +
      " GROUP BY STOKPH.STOK_KODU, STSABIT.STOK_ADI, STOKPH.SUBE_KODU, " + safety +
      ", STSABIT.OLCU_BR1, STOKPH.YAPKOD HAVING SUM(" + kBalance + ") < " + safety +
      " ORDER BY STOKPH.STOK_KODU, STOKPH.YAPKOD";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query()) {
    run.AddRow(
        run.WidgetDataHazirla(5, row["STOK_KODU"].AsString(), 0,
                              {NoQuotes(row["STOK_ADI"].AsString()), Variant(row["YAPKOD"].AsString()),
                               row["SUBE_KODU"].AsString(), run.Quantity(row["GUVENLIKSTOKU"].AsFloat()),
                               run.Amount(row["STOKBAK"].AsFloat()), row["OLCU_BR1"].AsString()},
                              run.SiraNo));
    ++run.SiraNo;
  }
  run.SetTable(Captions({{4, 506}, {4, 507}, {4, 1982}, {4, 1588}, {4, 3025}, {4, 559}, {4, 1061}}));
}

QString Code(const WidgetRequest& r, const QString& column) {
  return " AND (" + column + " = " + SQLQuotedStr(r.code) + ")";
}

// An empty variant code adds no condition at all, so rows of every variant pass. A query that
// wants only the row without variant must say so itself, as CurrentBalance does.
QString VariantOf(const WidgetRequest& r, const QString& column) {
  return r.variant_code.isEmpty() ? QString()
                                  : " AND (" + column + " = " + SQLQuotedStr(r.variant_code) + ")";
}

// Detail widget 0: the balance of the stock, or of its variant, as the warehouse-0 rows hold it; all branches
// are summed.
void CurrentBalance(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  run.GrafikTip = 6;
  // Without a chosen variant the row with an empty YAPKOD is required explicitly; leaving the
  // condition out would add the variant rows to it.
  const QString variant =
      r.variant_code.isEmpty() ? QString(" AND (STOKPH.YAPKOD IS NULL)") : VariantOf(r, "STOKPH.YAPKOD");
  const QString sql = "SELECT " + NullSum(QString("SUM(") + kBalance + ")") +
                      " STOKBAK, STSABIT.OLCU_BR1 FROM STOKPH INNER JOIN STSABIT ON (STOKPH.STOK_KODU = "
                      "STSABIT.STOK_KODU) WHERE (STOKPH.DEPO_KODU = 0)" +
                      Code(r, "STOKPH.STOK_KODU") + variant + Branch(r, "STOKPH.SUBE_KODU") +
                      " GROUP BY STSABIT.OLCU_BR1";
  // The unit serves as the label and the balance as the value. When nothing is found, fSql is left
  // as it was.
  if (run.Find(sql))
    run.fSql = run.WidgetDataHazirla(6, run.Query()["OLCU_BR1"].AsString(), run.Query()["STOKBAK"].AsFloat(),
                                     {}, 0, scString);
}

// Detail widget 1: the minimum stock of the stock's planning record, the branch's own before that of all.
void MinimumStock(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  run.GrafikTip = 6;
  const QString branch =
      r.branch == -1 ? QString(" AND (CARISTOK.SUBE_KODU = -1)")
                     : QString(" AND (CARISTOK.SUBE_KODU = -1 OR CARISTOK.SUBE_KODU = %1)").arg(r.branch);
  // The descending sort puts a real branch number ahead of -1, and only the first row is read.
  // With 50 stored for all branches and 20 for branch 3, a request for branch 3 shows 20; a branch
  // without its own record shows 50.
  const QString sql =
      "SELECT CARISTOK.ASGARI_STOK, STSABIT.OLCU_BR1 FROM TBLCARISTOK CARISTOK INNER JOIN STSABIT ON "
      "(CARISTOK.STOK_KODU = STSABIT.STOK_KODU) WHERE (CARISTOK.CARI_KOD IS NULL)" +
      Code(r, "CARISTOK.STOK_KODU") + VariantOf(r, "CARISTOK.YAPKOD") + branch +
      " ORDER BY CARISTOK.SUBE_KODU DESC";
  if (run.Find(sql))
    run.fSql = run.WidgetDataHazirla(6, run.Query()["OLCU_BR1"].AsString(),
                                     run.Query()["ASGARI_STOK"].AsFloat(), {}, 0, scString);
}

// Detail widget 2: cost of what went out over the average of the opening and the closing quantity. The
// chosen branch, or every branch summed.
void TurnoverRate(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  run.GrafikTip = 6;
  const QString branch_of_sthar = Branch(r, "STHAR.SUBE_KODU");
  // Nets the movements dated before the start of the range, so the quantity on hand at its
  // beginning is derived from history and not read from a totals table.
  QString opening_sql =
      "SELECT STHAR.STOK_KODU, SUM(CASE WHEN STHAR.STHAR_GCKOD = 'G' THEN STHAR.STHAR_GCMIK ELSE "
      "-STHAR.STHAR_GCMIK END) DEVIR_MIKTAR FROM STHAR WHERE (1=1)" +
      Code(r, "STHAR.STOK_KODU") + " AND (STHAR.STHAR_TARIH < " + DateTimeToSQL(r.start) +
      ") AND (STHAR.STHAR_HTUR <> 'N') AND (NOT (STHAR.STHAR_HTUR = 'N'))";
  if (GetPrgParamBool("MALIYET", "REFERANS"))
    opening_sql += " AND NOT (STHAR.STHAR_HTUR = 'F' AND STHAR.STHAR_FTIRSIP IN ('8','9'))";
  opening_sql += branch_of_sthar;
  if (GV().Local_Depo || GV().SubeDahilMaliyetSis)
    opening_sql += " AND NOT (STHAR.STHAR_HTUR = 'B' AND " + NullText("STHAR.C_YEDEK6") + " = 'D')";
  // Has to be appended last, since the optional conditions above still belong to the WHERE clause.
  opening_sql += " GROUP BY STHAR.STOK_KODU";
  // Copied into a plain number before the next Find runs on the same run object. No earlier
  // movements means an opening quantity of 0.
  const double opening = run.Find(opening_sql) ? run.Query()["DEVIR_MIKTAR"].AsFloat() : 0;

  const QString quantity = IsNullCastHazirla("STHAR.STHAR_GCMIK");
  const QString cost = IsNullCastHazirla("STHAR.STHAR_IAF");
  // Quantities leave out type 'E' lines, while the cost takes outgoing types I, J and K and
  // subtracts incoming returns of types L and M. Outgoing type H lines are not in this cost; the
  // next query adds them.
  const QString moves =
      "SELECT STHAR.STOK_KODU, STHAR.SUBE_KODU, "
      "SUM(CASE WHEN STHAR.STHAR_GCKOD = 'G' AND STHAR.STHAR_HTUR <> 'E' THEN STHAR.STHAR_GCMIK ELSE 0 END) "
      "XGIRISMIK, "
      "SUM(CASE WHEN STHAR.STHAR_GCKOD = 'C' AND STHAR.STHAR_HTUR IN ('I','J','K') THEN " +
      quantity + "*" + cost + " WHEN STHAR.STHAR_GCKOD = 'G' AND STHAR.STHAR_HTUR IN ('L','M') THEN -" +
      quantity + "*" + cost +
      " ELSE 0 END) XCIKISTUT, SUM(STHAR.STHAR_GCMIK * STHAR.FIRMA_DOVMAL) XCIKISDOVTUT, "
      "SUM(CASE WHEN STHAR.STHAR_GCKOD = 'C' AND STHAR.STHAR_HTUR <> 'E' THEN STHAR.STHAR_GCMIK ELSE 0 END) "
      "XCIKISMIK "
      "FROM STHAR INNER JOIN STSABIT ON (STHAR.STOK_KODU = STSABIT.STOK_KODU) WHERE (1=1)" +
      Code(r, "STHAR.STOK_KODU") + Range(r, "STHAR.STHAR_TARIH") + branch_of_sthar +
      " GROUP BY STHAR.STOK_KODU, STHAR.SUBE_KODU";
  // Covers outgoing type H lines, and only those whose document has S_YEDEK1 filled. The type sets
  // of the two queries do not overlap, so their costs can be added without counting a line twice.
  const QString invoiced =
      "SELECT STHAR.STOK_KODU, STHAR.SUBE_KODU, SUM(" + quantity + "*" + cost +
      ") XCIKISTUTEK FROM STHAR WHERE (1=1)" + Code(r, "STHAR.STOK_KODU") + Range(r, "STHAR.STHAR_TARIH") +
      branch_of_sthar +
      " AND STHAR.STHAR_GCKOD = 'C' AND STHAR.STHAR_HTUR = 'H' AND EXISTS (SELECT 1 FROM FATUIRS WHERE "
      "FATUIRS.CARI_KODU = STHAR.STHAR_ACIKLAMA AND FATUIRS.FTIRSIP = STHAR.STHAR_FTIRSIP AND "
      "FATUIRS.FATIRS_NO = "
      "STHAR.FISNO AND FATUIRS.S_YEDEK1 IS NOT NULL) GROUP BY STHAR.STOK_KODU, STHAR.SUBE_KODU";
  const auto sum = [](const char* column, const char* name) {
    return NullSum(QString("SUM(") + column + ")") + " " + name;
  };
  // One row of the totals per branch (warehouse 0, no variant), each joined to its own branch's movements.
  const QString sql = "SELECT STOKANA.STOK_KODU, " + sum("TMPSTHAR.XGIRISMIK", "GIRISMIK") + ", " +
                      sum("TMPSTHAR.XCIKISMIK", "CIKISMIK") + ", " + sum("TMPSTHAR.XCIKISTUT", "CIKISTUT") +
                      ", " + sum("TMPSTHAREK.XCIKISTUTEK", "CIKISTUTEK") + ", " +
                      sum("TMPSTHAR.XCIKISDOVTUT", "CIKISDOVTUT") + " FROM STOKANA LEFT JOIN (" + moves +
                      ") TMPSTHAR ON (TMPSTHAR.STOK_KODU = STOKANA.STOK_KODU AND TMPSTHAR.SUBE_KODU = "
                      "STOKANA.SUBE_KODU) LEFT JOIN (" +
                      invoiced +
                      ") TMPSTHAREK ON (TMPSTHAREK.STOK_KODU = STOKANA.STOK_KODU AND TMPSTHAREK.SUBE_KODU = "
                      "STOKANA.SUBE_KODU) WHERE (1=1)" +
                      Branch(r, "STOKANA.SUBE_KODU") +
                      " AND (STOKANA.DEPO_KODU = 0) AND (STOKANA.YAPKOD IS NULL)" +
                      Code(r, "STOKANA.STOK_KODU") + " GROUP BY STOKANA.STOK_KODU";
  if (!run.Find(sql)) return;
  TXQuery& row = run.Query();
  // With an opening of 100, 50 in and 70 out, the closing quantity is 80 and the average 90; an
  // outgoing cost of 900 then gives a rate of 10.
  const double incoming = row["GIRISMIK"].AsFloat() + opening;
  const double closing = incoming - row["CIKISMIK"].AsFloat();
  const double outgoing = row["CIKISTUT"].AsFloat() + row["CIKISTUTEK"].AsFloat();
  const double average = (opening + closing) / 2;
  // Testing the sum guards the division, as the average is zero exactly when the sum is; the
  // widget then shows 0.
  run.fSql = run.WidgetDataHazirla(6, {}, opening + closing != 0 ? outgoing / average : 0, {}, 0, scFloat);
}

// Detail widget 3: net quantity by day, week or month.
void QuantityOverTime(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  run.GrafikTip = 0;
  const Period period = PeriodOf(r);
  const PeriodColumn column = PeriodColumnOf(period, "STHAR.STHAR_TARIH");
  // The prefix has to come before SELECT. Grouping repeats the whole period expression because
  // standard SQL does not accept a select alias there, while the alias is what the loop uses to
  // read the value back.
  const QString sql =
      column.prefix + "SELECT " + column.expression + " " + column.name +
      ", SUM(CASE WHEN STHAR.STHAR_GCKOD = 'C' THEN -1 WHEN STHAR.STHAR_GCKOD = 'G' THEN 1 END * "
      "STHAR.STHAR_GCMIK) MIKTAR FROM STHAR WHERE (" +
      Between("STHAR.STHAR_TARIH", r.start, r.end) + ")" + Code(r, "STHAR.STOK_KODU") +
      Branch(r, "STHAR.SUBE_KODU") + " GROUP BY " + column.expression + " ORDER BY " + column.expression;
  if (!run.Find(TXQuery::SQLWithNoLock(sql))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(0, PeriodLabel(period, row[column.name]), row["MIKTAR"].AsFloat()));
  run.SqlDataDuzenle(0);
  run.SetTable(Captions({{255, 1978}, {4, 599}}));
}

// Detail widget 4: the balance in each warehouse.
void BalancePerWarehouse(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  run.GrafikTip = 4;
  // The two rules pick the rows at the finest level kept, so each quantity lands in one warehouse
  // group. Branches that do not keep stock by warehouse appear together under warehouse 0.
  const QString sql = QString("SELECT SUM(") + kBalance + ") STOKBAK, STOKPH.DEPO_KODU" + kTotalsJoin +
                      " WHERE (1=1)" + VariantRule() + WarehouseRule() + Code(r, "STOKPH.STOK_KODU") +
                      VariantOf(r, "STOKPH.YAPKOD") + Branch(r, "STOKPH.SUBE_KODU") +
                      " GROUP BY STOKPH.DEPO_KODU ORDER BY STOKPH.DEPO_KODU";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(4, row["DEPO_KODU"].AsString(), row["STOKBAK"].AsFloat()));
  run.SetTable(Captions({{4, 556}, {4, 559}}));
}

// Detail widget 5: the movements of the range.
void MovementList(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  run.GrafikTip = 5;
  // Splits one quantity column into two by direction: 10 in gives 10 and 0, 4 out gives 0 and 4.
  // INCKEYNO comes last in the sort so that movements of the same branch and date keep a fixed
  // order.
  const QString sql =
      "SELECT STHAR.SUBE_KODU, STHAR.DEPO_KODU, STHAR.STHAR_GCMIK, STHAR.STHAR_TARIH TARIH, STHAR.FISNO "
      "BELGENO, "
      "STHAR.STHAR_HTUR TIP, STHAR.STHAR_NF FIYAT, "
      "(CASE WHEN STHAR.STHAR_GCKOD = 'G' THEN STHAR.STHAR_GCMIK WHEN STHAR.STHAR_GCKOD = 'C' THEN 0 END) "
      "GIRIS_MIKTARI, "
      "(CASE WHEN STHAR.STHAR_GCKOD = 'C' THEN STHAR.STHAR_GCMIK WHEN STHAR.STHAR_GCKOD = 'G' THEN 0 END) "
      "CIKIS_MIKTARI, "
      "STHAR.STHAR_ACIKLAMA ACIKLAMA, STHAR.YAPKOD FROM STHAR WHERE (1=1)" +
      Code(r, "STHAR.STOK_KODU") + Branch(r, "STHAR.SUBE_KODU") + VariantOf(r, "STHAR.YAPKOD") +
      Range(r, "STHAR.STHAR_TARIH") +
      " ORDER BY STHAR.SUBE_KODU ASC, STHAR.STHAR_TARIH ASC, STHAR.INCKEYNO ASC";
  if (!run.Find(TXQuery::SQLWithNoLock(sql))) return;
  for (auto& row : run.Query()) {
    // The date takes the place that the stock code has in the other tables. With the nine cells
    // after it the row has ten columns, and a new cell needs its caption at the same position
    // below.
    run.AddRow(run.WidgetDataHazirla(
        5, DateTimeToStr(row["TARIH"].AsDateTime()), 0,
        {row["BELGENO"].AsString(), row["TIP"].AsString(), run.Price(row["FIYAT"].AsFloat()),
         run.Quantity(row["GIRIS_MIKTARI"].AsFloat()), run.Quantity(row["CIKIS_MIKTARI"].AsFloat()),
         row["ACIKLAMA"].AsString(), row["DEPO_KODU"].AsString(), row["SUBE_KODU"].AsString(),
         Variant(row["YAPKOD"].AsString())},
        run.SiraNo));
    ++run.SiraNo;
  }
  run.SetTable(Captions({{4, 588},
                         {4, 1161},
                         {4, 590},
                         {4, 591},
                         {4, 557},
                         {4, 558},
                         {4, 641},
                         {4, 556},
                         {4, 1588},
                         {255, 2228}}));
}

// Detail widget 6: net quantity moved in each warehouse over the range.
void QuantityPerWarehouse(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  run.GrafikTip = 1;
  // The join to STOKDP contributes no column but acts as a filter: movements whose warehouse is
  // not registered there are left out.
  const QString sql =
      QString("SELECT STHAR.DEPO_KODU, SUM") + kSignedQuantity +
      " MIKTAR FROM STOKDP INNER JOIN STHAR ON (STHAR.DEPO_KODU = STOKDP.DEPO_KODU) WHERE (1=1)" +
      Code(r, "STHAR.STOK_KODU") + Branch(r, "STHAR.SUBE_KODU") + VariantOf(r, "STHAR.YAPKOD") +
      Range(r, "STHAR.STHAR_TARIH") + " GROUP BY STHAR.DEPO_KODU ORDER BY STHAR.DEPO_KODU";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(1, row["DEPO_KODU"].AsString(), row["MIKTAR"].AsFloat()));
  run.SetTable(Captions({{4, 556}, {4, 599}}));
}

}  // namespace

// An index without a widget does nothing, so the run keeps the state it came with. Cases 5 and 6
// differ only in direction, returned goods going out and returned goods coming in.
void Stok360SqlHazirla(TWidgetRun& run) {
  switch (run.request.index) {
    case 0:
      return BestSellers(run);
    case 1:
      return AmountPerStock(run, TradeLines('G'), "NETALISTUTARI", 2, 3023);
    case 2:
      return ZeroBalances(run);
    case 3:
      return Profitability(run, true);
    case 4:
      return Profitability(run, false);
    case 5:
      return AmountPerStock(run, "(STHAR.STHAR_HTUR IN ('L','M')) AND (STHAR.STHAR_GCKOD = 'C')",
                            "NETIADETUTARI", 3, 2310);
    case 6:
      return AmountPerStock(run, "(STHAR.STHAR_HTUR IN ('L','M')) AND (STHAR.STHAR_GCKOD = 'G')",
                            "NETIADETUTARI", 3, 2310);
    case 7:
      return BelowSafetyStock(run);
    default:
      return;
  }
}

// Relies on a request that names a stock, since each of these builders filters by its code; an
// unknown index is ignored here as well.
void Stok360DetaySqlHazirla(TWidgetRun& run) {
  switch (run.request.index) {
    case 0:
      return CurrentBalance(run);
    case 1:
      return MinimumStock(run);
    case 2:
      return TurnoverRate(run);
    case 3:
      return QuantityOverTime(run);
    case 4:
      return BalancePerWarehouse(run);
    case 5:
      return MovementList(run);
    case 6:
      return QuantityPerWarehouse(run);
    default:
      return;
  }
}
