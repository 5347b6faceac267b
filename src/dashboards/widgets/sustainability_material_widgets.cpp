// The sustainability dashboard's risky material, protective equipment and audit widgets.
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "dashboards/widgets/sustainability_sql.h"
#include "dashboards/widgets/widget_queries.h"
#include "database/dataset/xquery.h"

using namespace widget_sql;

namespace {

// Answers widgets 16 to 32: SustainabilityMaterialsAndAudits picks a handler by the request's
// index, and the handler builds SQL text, opens it on the TWidgetRun, adds rows and sets the table
// captions last. The usage widgets fill the templates below with period and branch, then wrap them
// either as a top five with a remainder or as a list of up to 50 rows. The audit widgets count or
// list records by their DURUM value. Where a recorder is set, the handlers that call OpenAlways
// skip reading rows but still set their captions.
constexpr char kRiskyMaterial[] =
    "(SELECT S.STOK_KODU, R.GRUP_KODU, COUNT(H.INCKEYNO) KULLANIMSAYISI\n"
    "   FROM STHAR H INNER JOIN STSABITEK S ON S.STOK_KODU = H.STOK_KODU\n"
    "   INNER JOIN RISKLIMALZEMEGRUBU R ON R.GRUP_KODU = S.RISKLIMALKODU\n"
    "  WHERE H.STHAR_TARIH BETWEEN $0 AND $1 $SUBE\n"
    "  GROUP BY S.STOK_KODU, R.GRUP_KODU) TABLO";
constexpr char kEquipmentGroup[] =
    "(SELECT G.GRUP_KODU, G.GRUP_ADI, COUNT(UAK.INCKEYNO) KULLANIMSAYISI\n"
    "   FROM UAKMAS UAK INNER JOIN OPERATIONS_KATALOG OP ON OP.OPKODU = UAK.OPKODU\n"
    "   INNER JOIN KKDGRUBU G ON G.GRUP_KODU = OP.KKDGROUPKODU\n"
    "  WHERE UAK.BASLANGICTARIH BETWEEN $0 AND $1 $SUBE\n"
    "  GROUP BY G.GRUP_KODU, G.GRUP_ADI) TABLO";
// The join to KKDGRUPSTOKBAGLANTI repeats a usage for each stock linked to its group: 10 usages of
// a group with three linked stocks give three rows of 10. Counts here are therefore per stock and
// must not be added up to get a number of usages.
constexpr char kEquipmentStock[] =
    "(SELECT B.STOKKODU, B.STOKYAPKOD, G.GRUP_KODU, G.GRUP_ADI, COUNT(UAK.INCKEYNO) KULLANIMSAYISI\n"
    "   FROM UAKMAS UAK INNER JOIN OPERATIONS_KATALOG OP ON OP.OPKODU = UAK.OPKODU\n"
    "   INNER JOIN KKDGRUBU G ON G.GRUP_KODU = OP.KKDGROUPKODU\n"
    "   INNER JOIN KKDGRUPSTOKBAGLANTI B ON B.KKDGRUBU_ID = G.INCKEYNO\n"
    "  WHERE UAK.BASLANGICTARIH BETWEEN $0 AND $1 $SUBE\n"
    "  GROUP BY B.STOKKODU, B.STOKYAPKOD, G.GRUP_KODU, G.GRUP_ADI) TABLO";

// A usage template with the period, to the end of its last day, and the branch.
QString Template(const WidgetRequest& r, const char* text, const QString& branch_column) {
  // The column is a parameter because the templates use different aliases, H in the first and UAK
  // in the other two. The result keeps the template's closing alias TABLO, which callers may refer
  // to.
  QString sql = text;
  sql.replace("$0", DateTimeToSQL(r.start), Qt::CaseInsensitive);
  // Dates count in days, so adding a day and taking off 1/86400 lands on the last second of the
  // end day: an end of 15 March 00:00 becomes 15 March 23:59:59. BETWEEN includes both ends, and a
  // full extra day would let in midnight of the 16th.
  sql.replace("$1", DateTimeToSQL(r.end + 1 - 1.0 / 86400), Qt::CaseInsensitive);
  // A branch of -1 means no branch filter. Branch 3 with H.SUBE_KODU yields " AND H.SUBE_KODU=3",
  // which fits because the placeholder follows an existing WHERE condition.
  sql.replace("$SUBE", r.branch == -1 ? QString() : " AND " + branch_column + "=" + QString::number(r.branch),
              Qt::CaseInsensitive);
  return sql;
}

// The five keys used most, and one row for all the others.
QString FirstFiveAndTheRest(const QString& key, const QString& top_source, const QString& rest_source,
                            const QString& rest_key = "'DIGER'", const QString& extra = {}) {
  // Both halves rank by usage; the first keeps ranks 1 to 5 and the second sums the ranks after
  // them. Usages of 90, 70, 50, 30, 20, 10 and 5 give five rows and a DIGER row of 15. The second
  // half has no GROUP BY, so it returns its row even when nothing ranks sixth, with a null sum.
  // UNION ALL needs equal column counts: extra must bring its own leading comma and name one
  // column, matched by the single NULL.
  return "SELECT " + key + extra + ", KULLANIMSAYISI FROM (SELECT " + key + extra +
         ", KULLANIMSAYISI, ROW_NUMBER() OVER (ORDER BY KULLANIMSAYISI DESC) RT FROM " + top_source +
         " ) SONUC WHERE RT<=5 UNION ALL SELECT " + rest_key + (extra.isEmpty() ? "" : ", NULL") +
         ", SUM(KULLANIMSAYISI) KULLANIMSAYISI FROM (SELECT " + key +
         ", KULLANIMSAYISI, ROW_NUMBER() OVER (ORDER BY "
         "KULLANIMSAYISI DESC) RT FROM " +
         rest_source + " ) DIGER WHERE RT>5";
}

void FirstFiveRows(TWidgetRun& run, const QString& sql, const std::function<QString(const TXQuery&)>& label) {
  run.OpenAlways(sql);
  // With a recorder the rows are left unread, yet the prefix removal below and the caller's
  // SetTable still run.
  if (!run.recorder)
    for (auto& row : run.Query()) {
      const double usage = row["KULLANIMSAYISI"].AsFloat();
      // The label callback is handed the query itself, not the loop variable, and relies on the
      // loop having moved the query to the current row.
      run.AddRow(
          run.WidgetDataHazirla(1, label(run.Query()), usage, {Text(255, 98971) + run.Quantity(usage)}));
    }
  RemoveHintPrefix(run);
}

// The source goes between SELECT and WHERE, so it must hold both the column list and the FROM
// part, and its columns must include KULLANIMSAYISI for the sort. The callback must return at
// least one text: the first becomes the row's label and the others its further cells, in the order
// of the caller's captions.
void ListRows(TWidgetRun& run, const QString& source,
              const std::function<QStringList(const TXQuery&)>& texts) {
  run.OpenAlways(Limit("SELECT " + source + " WHERE 1=1 ORDER BY KULLANIMSAYISI DESC", 50));
  if (run.recorder) return;
  for ([[maybe_unused]] auto& row : run.Query()) {
    const QStringList cells = texts(run.Query());
    run.AddRow(run.WidgetDataHazirla(5, cells.first(), 0, cells.mid(1), run.SiraNo++));
  }
}

void Usage(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // Filling the templates is plain text work, so preparing all three costs no query; the chosen
  // case decides what is opened.
  const QString risky = Template(r, kRiskyMaterial, "H.SUBE_KODU");
  const QString groups = Template(r, kEquipmentGroup, "UAK.SUBE_KODU");
  const QString stocks = Template(r, kEquipmentStock, "UAK.SUBE_KODU");
  const auto usage = [&](const TXQuery& q) { return run.Quantity(q["KULLANIMSAYISI"].AsFloat()); };
  // The template has a row per stock and group, so a second sum is needed to get one row per
  // group; per_stock does the same for stocks.
  const QString per_group =
      "( SELECT GRUP_KODU,SUM(KULLANIMSAYISI) KULLANIMSAYISI FROM " + risky + " GROUP BY GRUP_KODU ) GRUPLAR";
  const QString per_stock =
      "( SELECT STOK_KODU,SUM(KULLANIMSAYISI) KULLANIMSAYISI FROM " + risky + " GROUP BY STOK_KODU ) STOKLAR";
  switch (r.index) {
    case 16:
      FirstFiveRows(run, FirstFiveAndTheRest("GRUP_KODU", per_group, per_group),
                    [](const TXQuery& q) { return q["GRUP_KODU"].AsString(); });
      return run.SetTable(Captions({{4, 3389}, {4, 526}}));
    case 17:
      ListRows(run, " * FROM " + per_group,
               [&](const TXQuery& q) { return QStringList{q["GRUP_KODU"].AsString(), usage(q)}; });
      return run.SetTable(Captions({{4, 3389}, {4, 526}}));
    case 18:
      FirstFiveRows(run, FirstFiveAndTheRest("STOK_KODU", risky, per_stock),
                    [](const TXQuery& q) { return q["STOK_KODU"].AsString(); });
      return run.SetTable(Captions({{4, 506}, {4, 526}}));
    case 19:
      ListRows(run, " * FROM " + per_stock,
               [&](const TXQuery& q) { return QStringList{q["STOK_KODU"].AsString(), usage(q)}; });
      return run.SetTable(Captions({{4, 506}, {4, 526}}));
    case 20:
      FirstFiveRows(run, FirstFiveAndTheRest("GRUP_KODU", groups, groups),
                    [](const TXQuery& q) { return q["GRUP_KODU"].AsString(); });
      return run.SetTable(Captions({{34, 2236}, {4, 526}}));
    case 21:
      ListRows(run, " * FROM " + groups, [&](const TXQuery& q) {
        return QStringList{q["GRUP_KODU"].AsString(), q["GRUP_ADI"].AsString(), usage(q)};
      });
      return run.SetTable(Captions({{34, 94}, {255, 3749}, {4, 526}}));
    case 22:
      // The variant travels as the extra column, so two variants of a stock rank as separate rows.
      // The DIGER row has NULL there and gets no suffix.
      FirstFiveRows(run, FirstFiveAndTheRest("STOKKODU", stocks, stocks, "'DIGER'", ",STOKYAPKOD"),
                    [](const TXQuery& q) {
                      const QString variant = q["STOKYAPKOD"].AsString();
                      // With the EsnekYapVarMi flag on, stock A10 with variant 7 is labelled
                      // "A10-7"; with the flag off or the variant empty it stays "A10".
                      return q["STOKKODU"].AsString() +
                             (GV().EsnekYapVarMi && !variant.isEmpty() ? "-" + variant : "");
                    });
      return run.SetTable(Captions({{255, 241}, {255, 5167}}));
    default:
      // The joined condition names TABLO, the alias at the end of the template. The inner join
      // leaves out stocks that have no STSABIT row.
      ListRows(run,
               " TABLO.*,S.STOK_ADI FROM " + stocks + " INNER JOIN STSABIT S ON S.STOK_KODU=TABLO.STOKKODU",
               [&](const TXQuery& q) {
                 return QStringList{q["STOKKODU"].AsString(), q["STOK_ADI"].AsString(),
                                    q["GRUP_KODU"].AsString(), q["GRUP_ADI"].AsString(), usage(q)};
               });
      return run.SetTable(Captions({{4, 506}, {4, 507}, {4, 521}, {255, 3749}, {255, 5167}}));
  }
}

QString StateText(const QString& column, int last_state) {
  // State n maps to a text ending in 2403 + n, so state 2 ends in 2405. There is no ELSE: a state
  // above last_state, or a null one, gives a null DURUMSTR.
  QString sql = "CASE";
  for (int state = 0; state <= last_state; ++state)
    sql += " WHEN " + column + "=" + QString::number(state) + " THEN '__@@##__22," +
           QString::number(2403 + state) + "'";
  return sql + " END DURUMSTR";
}

void ByState(TWidgetRun& run) {
  static const char* const kTables[] = {"DENETBILGI", "DENETAKSIYON", "DENETBULGU", "DENETKONU"};
  // The offset 24 ties the table order to the dispatcher's range: index 24 reads DENETBILGI and 27
  // reads DENETKONU. An index outside 24 to 27 would read beyond the array.
  const QString sql = "SELECT count(D.DURUM) SAYI, " + StateText("D.DURUM", 4) + " FROM " +
                      kTables[run.request.index - 24] + " D group by D.DURUM";
  run.OpenAlways(sql);
  if (!run.recorder)
    for (auto& row : run.Query())
      run.AddRow(run.WidgetDataHazirla(1, row["DURUMSTR"].AsString(), row["SAYI"].AsFloat()));
  run.SetTable(Captions({{22, 814}, {4, 599}}));
}

void OpenPerAudit(TWidgetRun& run) {
  static const char* const kPrefixes[] = {"AKSIYON", "BULGU", "KONU"};
  const QString x = kPrefixes[run.request.index - 28];
  // DISTINCT covers the pair of item and audit number, so an item standing on three DENETLEMEOTR
  // rows of one audit counts once. The prefix forms both column names, for example BULGUNO and
  // BULGUDURUM for index 29.
  const QString sql = "SELECT COUNT(DENETNO) SAYI,DENETNO FROM (SELECT DISTINCT(" + x +
                      "NO),DENETNO  FROM DENETLEMEOTR "
                      "WHERE " +
                      x + "NO IS NOT NULL AND " + x +
                      "DURUM<2  ) TABLO GROUP BY DENETNO ORDER BY COUNT(DENETNO) DESC";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(2, row["DENETNO"].AsString(), row["SAYI"].AsInteger()));
  run.SetTable(Captions({{22, 2384}, {255, 5086}}));
}

// Widgets 31 and 32: the audit items still open, and those past their planned end.
void AuditItems(TWidgetRun& run, bool overdue) {
  const QString now = IsOracle() ? "SYSDATE" : "GETDATE()";
  const QString days = overdue ? (IsOracle() ? ", trunc(sysdate) - trunc(D.PLANBITTAR) GUN"
                                             : ", DATEDIFF(dy,D.PLANBITTAR,getdate()) GUN")
                               : QString();
  // These columns name the alias D, which is why each SELECT of the union calls its item table D,
  // whatever that table is.
  const QString columns = SQLIsNullFuncName() + "(D.AD,' ') AD, " + StateText("D.DURUM", overdue ? 4 : 1) +
                          ", D.PLANBASTAR, D.PLANBITTAR" + days;
  // The filter compares with the current time while GUN compares whole days, so an item planned to
  // end today at 00:00 is already listed, with 0 days.
  const QString where = " WHERE D.DURUM < 2" + (overdue ? " AND D.PLANBITTAR<" + now : QString());
  // OGE marks the level a row comes from: 0 the audit, 1 a DENETKONU row, 2 a DENETBULGU row, 3 a
  // DENETAKSIYON row. The lower levels climb through their parents to reach DENETLEMENO, so an
  // item without its parent row drops out. A column added to one SELECT must be added to the other
  // three.
  const QString sql = "SELECT D.KOD DENETLEMENO,0 OGE," + columns + " FROM DENETBILGI D" + where +
                      " UNION ALL SELECT D.DENETLEMENO ,1 OGE," + columns + " FROM DENETKONU D" + where +
                      " UNION ALL SELECT K.DENETLEMENO ,2 OGE," + columns +
                      " FROM DENETBULGU D INNER JOIN DENETKONU K ON K.INCKEYNO =D.KONUNO" + where +
                      " UNION ALL SELECT K.DENETLEMENO ,3 OGE," + columns +
                      " FROM DENETAKSIYON D INNER JOIN DENETBULGU B ON B.INCKEYNO =D.BULGUNO INNER JOIN "
                      "DENETKONU K ON K.INCKEYNO "
                      "=B.KONUNO" +
                      where;
  run.OpenAlways(sql);
  if (!run.recorder) {
    // Indexed by OGE, so the order must follow the numbers given in the union, not the numeric
    // order of the texts.
    static constexpr int kItemTexts[] = {2488, 2485, 2486, 2487};
    for (auto& row : run.Query()) {
      const int item = row["OGE"].AsInteger();
      QStringList texts{item >= 0 && item <= 3 ? Text(22, kItemTexts[item]) : QString(), row["AD"].AsString(),
                        row["DURUMSTR"].AsString(), DateToSQLStr(row["PLANBASTAR"].AsDateTime()),
                        DateToSQLStr(row["PLANBITTAR"].AsDateTime())};
      // The GUN column exists in the overdue query alone; its cell pairs with the seventh caption
      // appended below.
      if (overdue) texts << row["GUN"].AsString();
      run.AddRow(run.WidgetDataHazirla(5, row["DENETLEMENO"].AsString(), 0, texts, run.SiraNo++));
    }
  }
  const QString captions =
      Captions({{22, 2384}, {22, 2465}, {22, 2466}, {255, 2597}, {22, 2385}, {22, 2386}});
  run.SetTable(overdue ? captions + ";" + Text(22, 2489) : captions);
}

}  // namespace

// The ranges must agree with the offsets the handlers subtract (24 in ByState, 28 in OpenPerAudit)
// and with Usage, whose default case stands for 23. An index outside 16 to 32 leaves the run
// untouched.
void SustainabilityMaterialsAndAudits(TWidgetRun& run) {
  const int index = run.request.index;
  if (index >= 16 && index <= 23) return Usage(run);
  if (index >= 24 && index <= 27) return ByState(run);
  if (index >= 28 && index <= 30) return OpenPerAudit(run);
  if (index == 31) return AuditItems(run, false);
  if (index == 32) return AuditItems(run, true);
}
