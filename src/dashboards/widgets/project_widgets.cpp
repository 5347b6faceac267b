// The project dashboard: accounting per project on the main screen, one project's trade on the detail screen.
#include "core/baselib/sql_dialect.h"
#include "dashboards/widgets/widget_queries.h"
#include "database/dataset/xquery.h"

using namespace widget_sql;

namespace {

// Number of a text in module 255, while kCollection belongs to module 100. Cash pairs each number
// with its module, so the two cannot be exchanged.
constexpr int kPayment = 97378;
constexpr int kCollection = 336;  // of the paper module

// The text is already an aggregate, so it can be subtracted from another SUM but not placed inside
// one. The columns are qualified with FATUIRS, so the query must use that table without an alias.
constexpr char kDiscounts[] =
    "SUM(FATUIRS.SAT_ISKT+FATUIRS.MFAZ_ISKT+FATUIRS.GEN_ISK1T+FATUIRS.GEN_ISK2T+FATUIRS.GEN_ISK3T)";

// Starts with AND and so needs a condition before it. The table argument must be the name the
// query uses for it, and the code is quoted as an SQL string.
QString Project(const WidgetRequest& r, const QString& table) {
  return " AND (" + table + ".PROJE_KODU = " + SQLQuotedStr(r.code) + ")";
}

// The projects running today, by the database's current date.
QString Running() {
  // Brings its own WHERE, so a caller must not write one before it, and the query must know the
  // table as PROJE. BETWEEN includes both ends, and a project without a start or an end date does
  // not pass.
  return IsOracle() ? "WHERE SYSDATE BETWEEN PROJE.BASTAR AND PROJE.BITTAR"
                    : "WHERE GETDATE() BETWEEN PROJE.BASTAR AND PROJE.BITTAR";
}

// Main widgets 0 to 3: debit or credit per project from the accounting lines.
void AccountingPerProject(TWidgetRun& run, bool debit, bool balance) {
  const WidgetRequest& r = run.request;
  // BA '1' is debit and '2' is credit. A balance adds one side and subtracts the other: with 300
  // debit and 100 credit, the debit balance is 200 and the credit balance -200. Without balance
  // each side is summed alone, so the same project gives 300 and 100.
  const QString value =
      balance
          ? (debit ? "(SUM((CASE WHEN MUHFIS.BA='1' THEN 1 WHEN MUHFIS.BA='2' THEN -1 END)* MUHFIS.TUTAR))"
                   : "(SUM((CASE WHEN MUHFIS.BA='2' THEN 1 WHEN MUHFIS.BA='1' THEN -1 END)* MUHFIS.TUTAR))")
      : debit ? "SUM(CASE WHEN MUHFIS.BA='1' THEN MUHFIS.TUTAR ELSE 0 END)"
              : "SUM(CASE WHEN MUHFIS.BA='1' THEN 0 ELSE MUHFIS.TUTAR END)";
  // Used both as the column alias in the query and as the field name when reading the rows, so the
  // two stay in step.
  const QString name = balance ? "BAKIYE" : "TOPTUTAR";
  // The HAVING clause repeats the whole expression because an alias cannot be relied on there. It
  // keeps a project on only one of the two balance widgets: -200 on the credit side is dropped,
  // and a balance of 0 appears on neither.
  const QString sql =
      "SELECT MUHFIS.PROJE_KODU PROJEKODU, " + value + " " + name +
      " FROM MUHFIS INNER JOIN TBLPROJE PROJE ON (PROJE.PROJE_KODU=MUHFIS.PROJE_KODU) WHERE 1=1" +
      Branch(r, "MUHFIS.SUBE_KODU") + " AND " + Between("MUHFIS.TARIH", r.start, r.end) +
      " GROUP BY MUHFIS.PROJE_KODU" + (balance ? " HAVING " + value + ">0" : QString()) +
      (balance ? " ORDER BY BAKIYE DESC" : " ORDER BY TOPTUTAR DESC");
  // The text is limited after ordering, so the five largest balances or the ten largest totals
  // remain.
  if (!run.Find(Limit(sql, balance ? 5 : 10))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(run.GrafikTip, row["PROJEKODU"].AsString(), row[name].AsFloat()));
  const int caption = balance ? (debit ? 645 : 646) : (debit ? 2143 : 1379);
  run.SetTable(Captions({{12, 1222}, {12, caption}}));
}

// Main widgets 4 and 5: all projects, or those running today.
void Projects(TWidgetRun& run, bool active) {
  // Running brings its own WHERE, so the list of all projects supplies WHERE 1=1 in its place.
  // There is no limit on the rows.
  const QString sql =
      "SELECT PROJE.PROJE_KODU,PROJE.PROJE_ACIKLAMA,PROJE.TUR PROJE_TURU,PROJE.BASTAR,PROJE.BITTAR,"
      "PROJE.SORUMLU,PROJE.DURUM,PROJE.REF_KOD FROM PROJE " +
      (active ? Running() : QString("WHERE 1=1")) + " ORDER BY PROJE.TUR DESC, PROJE.PROJE_KODU ASC";
  if (!run.Find(TXQuery::SQLWithNoLock(sql))) return;
  for (auto& row : run.Query()) {
    // A project without a start or end date shows an empty cell instead of a converted null.
    const auto date = [&](const char* field) {
      return row[field].IsNull() ? QString() : DateTimeToStr(row[field].AsDateTime());
    };
    // The row is added to fSql by hand, with a comma after each one, and AddTableRow and the step
    // of SiraNo follow separately. The label and the six values match the seven captions below in
    // order.
    run.fSql +=
        run.WidgetDataHazirla(5, row["PROJE_KODU"].AsString(), 0,
                              {row["PROJE_ACIKLAMA"].AsString(), row["PROJE_TURU"].AsString(), date("BASTAR"),
                               date("BITTAR"), row["SORUMLU"].AsString(), row["REF_KOD"].AsString()},
                              run.SiraNo) +
        ",";
    if (active)
      run.ExportData = QStringList{row["PROJE_KODU"].AsString(),
                                   row["PROJE_ACIKLAMA"].AsString(),
                                   row["PROJE_TURU"].AsString(),
                                   DateToSQLStr(row["BASTAR"].AsDateTime()),
                                   DateToSQLStr(row["BITTAR"].AsDateTime()),
                                   row["SORUMLU"].AsString(),
                                   row["REF_KOD"].AsString()}
                           .join("=");
    run.AddTableRow();
    ++run.SiraNo;
  }
  run.SetTable(Captions({{12, 1222}, {12, 1223}, {12, 1229}, {12, 1994}, {12, 1995}, {12, 1992}, {12, 539}}));
}

void ActiveProjectCount(TWidgetRun& run) {
  // COUNT without GROUP BY gives one row even when no project is running, so the widget then shows
  // 0.
  const QString sql = "SELECT COUNT(*) AKTIFPROJESAY FROM PROJE " + Running();
  // The value replaces fSql instead of being added to it, since the widget consists of this single
  // number. No table is set.
  if (run.Find(TXQuery::SQLWithNoLock(sql)))
    run.fSql = run.WidgetDataHazirla(6, {}, run.Query()["AKTIFPROJESAY"].AsInteger(), {}, 0, scInt);
}

// Detail widget 0: net sales per account within the project.
void SalesPerAccount(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // The sign comes from the kind of document: FTIRSIP '1' outside types '4' and '5' counts as +1,
  // and FTIRSIP '2' within them as -1. Other combinations get NULL, which the outer SUM passes
  // over. A sale of 1000 with discounts of 100 and a return of 200 give 900 - 200 = 700. FTIRSIP
  // and TIPI must stay in GROUP BY because the CASE stands outside the aggregate.
  const QString inner =
      "SELECT FATUIRS.CARI_KODU, (CASE WHEN FATUIRS.FTIRSIP='1' AND FATUIRS.TIPI NOT IN ('4','5') THEN 1 "
      "WHEN "
      "FATUIRS.FTIRSIP='2' AND FATUIRS.TIPI IN ('4','5') THEN -1 END) * (SUM(FATUIRS.BRUTTUTAR) - " +
      QString(kDiscounts) + ") NETSATIS FROM FATUIRS WHERE FATUIRS.FTIRSIP IN ('1','2')" +
      Branch(r, "FATUIRS.SUBE_KODU") + " AND " + Between("FATUIRS.TARIH", r.start, r.end) +
      Project(r, "FATUIRS") + " GROUP BY FATUIRS.CARI_KODU, FATUIRS.FTIRSIP, FATUIRS.TIPI";
  // The inner query can give several rows per account, one for each kind of document. They are
  // brought together here before ranking, so the ten accounts are chosen by their net amount.
  const QString sql = "SELECT CIRO.CARI_KODU, SUM(CIRO.NETSATIS) CIRONETSATIS FROM (" + inner +
                      ") CIRO GROUP BY CIRO.CARI_KODU ORDER BY CIRONETSATIS DESC";
  if (!run.Find(Limit(sql, 10))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(2, row["CARI_KODU"].AsString(), row["CIRONETSATIS"].AsFloat()));
  run.SetTable(Captions({{12, 961}, {12, 2333}}));
}

// Detail widgets 1 and 2: net sales or purchases per stock within the project.
void TradePerStock(TWidgetRun& run, bool sales) {
  const WidgetRequest& r = run.request;
  // A movement with quantity counts as STHAR_NF times the quantity; one with quantity 0 counts
  // STHAR_NF itself, which a product would turn into 0. So 5 times 4 gives 20, and 50 with no
  // quantity gives 50. Movements of kind 'E' are taken only when they have no quantity. The
  // direction 'C' stands for sales and 'G' for purchases.
  const QString sql = "SELECT " +
                      NullSum(
                          "SUM(CASE WHEN (STHAR.STHAR_GCMIK <> 0) THEN STHAR.STHAR_NF*STHAR.STHAR_GCMIK ELSE "
                          "STHAR.STHAR_NF END)") +
                      " NETTUTAR, STHAR.STOK_KODU FROM STHAR WHERE ( (STHAR.STHAR_HTUR IN ('I','J','K')) OR "
                      "( (STHAR.STHAR_HTUR = "
                      "'E') AND (STHAR.STHAR_GCMIK = 0) ) ) AND STHAR.STHAR_GCKOD = '" +
                      QString(sales ? "C" : "G") + "' AND " + Between("STHAR.STHAR_TARIH", r.start, r.end) +
                      Branch(r, "STHAR.SUBE_KODU") + Project(r, "STHAR") +
                      " GROUP BY STHAR.STOK_KODU ORDER BY NETTUTAR DESC";
  if (!run.Find(TXQuery::SQLWithNoLock(Limit(sql, 10)))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(3, row["STOK_KODU"].AsString(), row["NETTUTAR"].AsFloat()));
  // Called once all rows have been added, with the same chart type 3 as the rows and the
  // dispatcher use.
  run.SqlDataDuzenle(3);
  run.SetTable(Captions({{12, 963}, {12, sales ? 2912 : 2913}}));
}

// Detail widget 3: the project's invoice totals by kind.
void InvoiceTotals(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // Each group of FTIRSIP and TIPI fills one of the four columns and puts 0 in the others, so no
  // invoice is counted twice. Returns have their own column and stay positive; they are not
  // deducted from the sales or purchases they belong to.
  const QString inner =
      "SELECT (CASE WHEN FATUIRS.FTIRSIP='1' AND FATUIRS.TIPI NOT IN ('4','5') THEN SUM(FATUIRS.GENELTOPLAM) "
      "ELSE 0 "
      "END) SATIS, (CASE WHEN FATUIRS.FTIRSIP='1' AND FATUIRS.TIPI IN ('4','5') THEN "
      "SUM(FATUIRS.GENELTOPLAM) ELSE "
      "0 END) ALISTANIADE, (CASE WHEN FATUIRS.FTIRSIP='2' AND FATUIRS.TIPI NOT IN ('4','5') THEN "
      "SUM(FATUIRS.GENELTOPLAM) ELSE 0 END) ALIS, (CASE WHEN FATUIRS.FTIRSIP='2' AND FATUIRS.TIPI IN "
      "('4','5') THEN "
      "SUM(FATUIRS.GENELTOPLAM) ELSE 0 END) SATISTANIADE FROM FATUIRS WHERE ( FATUIRS.FTIRSIP IN ('1','2')) "
      "AND " +
      Between("FATUIRS.TARIH", r.start, r.end) + Branch(r, "FATUIRS.SUBE_KODU") + Project(r, "FATUIRS") +
      " GROUP BY FATUIRS.FTIRSIP, FATUIRS.TIPI";
  // Adds the groups up into a single row. An aggregate without GROUP BY gives that row even when
  // the project has no invoices in the period.
  const QString sql =
      "SELECT SUM(SATIS) SATIST, SUM(ALISTANIADE) ALISTANIADET, SUM(ALIS) ALIST, SUM(SATISTANIADE) "
      "SATISTANIADET FROM (" +
      inner + ") FATURATUTAR";
  if (!run.Find(sql)) return;
  const TXQuery& q = run.Query();
  // The first element names std::tuple and so fixes the type of the braces after it. Each entry
  // pairs a caption with the field to read, and the order here is the order on the chart: sales,
  // their returns, purchases, their returns.
  for (const auto& [module, number, field] : {std::tuple{255, 195, "SATIST"},
                                              {12, 2924, "SATISTANIADET"},
                                              {255, 815, "ALIST"},
                                              {12, 2914, "ALISTANIADET"}})
    run.AddRow(run.WidgetDataHazirla(1, Text(module, number), q[field].AsFloat()));
  run.SetTable(Captions({{255, 2417}, {12, 2925}}));
}

void Cash(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  // The two words in the CASE are keys as well as text: the loop below compares with exactly these
  // spellings to find the translation.
  const QString sql =
      "SELECT (CASE WHEN KASA.IO='C' THEN 'Tediye' WHEN KASA.IO='G' THEN 'Tahsil' END) TIP, "
      "SUM(KASA.TUTAR) TUTAR FROM KASA WHERE (KASA.PROJE_KODU = " +
      SQLQuotedStr(r.code) + ") AND " + Between("KASA.TARIH", r.start, r.end) + Branch(r, "KASA.SUBE_KODU") +
      " GROUP BY KASA.IO";
  if (!run.Find(TXQuery::SQLWithNoLock(sql))) return;
  // The query's Turkish kinds, as the user's language names them.
  for (auto& row : run.Query()) {
    const QString kind = row["TIP"].AsString();
    // A kind that matches neither word is shown as the query gave it.
    const QString shown = kind == "Tediye"   ? Text(255, kPayment)
                          : kind == "Tahsil" ? Text(100, kCollection)
                                             : kind;
    run.AddRow(run.WidgetDataHazirla(2, shown, row["TUTAR"].AsFloat()));
  }
  run.SetTable(Captions({{255, 324}, {12, 632}}));
}

void PapersByState(TWidgetRun& run, const QString& table) {
  // The table name goes into the SQL text as it is, without quoting, so it must be a fixed name
  // such as the two the dispatcher passes. Both tables need the columns SC_SONDUR, SC_GIRTRH,
  // TUTAR, PROJE_KODU and SUBE_KODU.
  const WidgetRequest& r = run.request;
  const QString sql = "SELECT " + table + ".SC_SONDUR, SUM(" + table + ".TUTAR) TUTAR FROM " + table +
                      " WHERE (" + table + ".PROJE_KODU = " + SQLQuotedStr(r.code) + ") AND " +
                      Between(table + ".SC_GIRTRH", r.start, r.end) + Branch(r, table + ".SUBE_KODU") +
                      " GROUP BY " + table + ".SC_SONDUR";
  if (!run.Find(TXQuery::SQLWithNoLock(sql))) return;
  // The widget index goes along with the state because the wording of one state differs between
  // the two tables.
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(4, SonDurumAciklamaGetir(row["SC_SONDUR"].AsString(), r.index),
                                     row["TUTAR"].AsFloat()));
  run.SetTable(Captions({{12, table == "MCEK" ? 2916 : 2917}, {12, 632}}));
}

}  // namespace

// Only the first character of the state counts. An empty state is replaced by a blank before the
// switch, since there is no first character to read, and then gives an empty text like any unknown
// state. For 'P', index 5 selects the wording for MCEK.
QString SonDurumAciklamaGetir(const QString& state, int index) {
  switch (state.isEmpty() ? u' ' : state[0].unicode()) {
    case u'B':
      return Text(255, 4756);
    case u'I':
      return Text(255, 1525);
    case u'O':
      return Text(12, 2921);
    case u'P':
      return Text(12, index == 5 ? 2922 : 2923);
    default:
      return {};
  }
}

// The chart type is set before each call because AccountingPerProject reads it back from the run
// for its rows. Debit and credit totals use type 2, the two balances type 4. An index outside 0 to
// 6 leaves the run as it was.
void Proje360SqlHazirla(TWidgetRun& run) {
  switch (run.request.index) {
    case 0:
      run.GrafikTip = 2;
      return AccountingPerProject(run, true, false);
    case 1:
      run.GrafikTip = 2;
      return AccountingPerProject(run, false, false);
    case 2:
      run.GrafikTip = 4;
      return AccountingPerProject(run, true, true);
    case 3:
      run.GrafikTip = 4;
      return AccountingPerProject(run, false, true);
    case 4:
      run.GrafikTip = 5;
      return Projects(run, false);
    case 5:
      run.GrafikTip = 5;
      return Projects(run, true);
    case 6:
      run.GrafikTip = 6;
      return ActiveProjectCount(run);
    default:
      return;
  }
}

// These widgets filter on the project in request.code. Indexes 5 and 6 must keep their tables,
// because SonDurumAciklamaGetir chooses a text by the index and not by the table.
void Proje360DetaySqlHazirla(TWidgetRun& run) {
  switch (run.request.index) {
    case 0:
      run.GrafikTip = 2;
      return SalesPerAccount(run);
    case 1:
      run.GrafikTip = 3;
      return TradePerStock(run, true);
    case 2:
      run.GrafikTip = 3;
      return TradePerStock(run, false);
    case 3:
      run.GrafikTip = 1;
      return InvoiceTotals(run);
    case 4:
      run.GrafikTip = 2;
      return Cash(run);
    case 5:
      run.GrafikTip = 4;
      return PapersByState(run, "MCEK");
    case 6:
      run.GrafikTip = 4;
      return PapersByState(run, "MSEN");
    case 7:
      // This widget runs no query: it gets chart type 5 and an empty fSql.
      run.GrafikTip = 5;
      run.fSql.clear();
      return;
    default:
      return;
  }
}
