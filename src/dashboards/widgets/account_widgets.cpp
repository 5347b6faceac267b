// The current-account dashboard: all accounts on the main screen, one account on the detail screen.
#include <map>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "dashboards/widgets/account_aging.h"
#include "dashboards/widgets/widget_queries.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"

using namespace widget_sql;

namespace {

// Caption numbers in text group 255, used as the series names of the debit bars and the credit
// line.
constexpr int kDebit = 97731;
constexpr int kCredit = 97730;

// An aggregate expression, so it may stand only in a grouped select. The queries subtract it from
// the sum of BRUTTUTAR.
constexpr char kDiscounts[] =
    "SUM(FATUIRS.SAT_ISKT+FATUIRS.MFAZ_ISKT+FATUIRS.GEN_ISK1T+FATUIRS.GEN_ISK2T+FATUIRS.GEN_ISK3T)";

// Decides whether the account name is joined in. Query, rows and captions of a widget must all
// follow the same answer, otherwise the table columns no longer match their headings.
bool NamesOn() { return IsVersionAtLeast(9, 0, 36); }

QString Restriction(const WidgetRequest& request) {
  // The parentheses keep an OR inside the restriction from loosening the conditions before it. The
  // text begins with AND, so it can only follow an existing condition.
  return request.advanced_restriction.isEmpty() ? QString() : " AND ( " + request.advanced_restriction + " )";
}

// The invoice conditions of every main query.
QString InvoiceConditions(const WidgetRequest& request) {
  // Meant to be appended to a WHERE that already holds a condition.
  return Branch(request, "FATUIRS.SUBE_KODU") + " AND " +
         Between("FATUIRS.TARIH", request.start, request.end) + Restriction(request);
}

// Main widgets 0 and 1: net sales or net purchases per account, returns counted against them.
void NetPerAccount(TWidgetRun& run, bool sales) {
  const WidgetRequest& r = run.request;
  const bool names = NamesOn();
  const QString set = sales ? "CIRO" : "ODEME";
  const QString total = sales ? "CIRONETSATIS" : "NETODEME";
  // The sign turns returns into deductions. For sales, FTIRSIP '1' counts +1 and the '2' rows of
  // TIPI 4 or 5 count -1; for purchases the two kinds swap roles. Other combinations match no
  // branch and yield NULL, which the outer SUM skips.
  const QString sign = sales ? "(CASE WHEN FATUIRS.FTIRSIP='1' AND FATUIRS.TIPI NOT IN ('4','5') THEN 1 "
                               "WHEN FATUIRS.FTIRSIP='2' AND FATUIRS.TIPI IN ('4','5') THEN -1 END)"
                             : "(CASE WHEN FATUIRS.FTIRSIP='1' AND FATUIRS.TIPI IN ('4','5') THEN -1 "
                               "WHEN FATUIRS.FTIRSIP='2' AND FATUIRS.TIPI NOT IN ('4','5') THEN 1 END)";
  // FTIRSIP and TIPI have to be in the GROUP BY because the sign reads them outside an aggregate.
  // An account therefore gives several inner rows, such as 900 of sales and -200 of returns, which
  // the outer query adds up to 700.
  const QString inner =
      "SELECT FATUIRS.CARI_KODU, " + QString(kDiscounts) + " TOPLAMISK, SUM(FATUIRS.BRUTTUTAR) BRUTTUTAR, " +
      sign + " * (SUM(FATUIRS.BRUTTUTAR) - " + kDiscounts + ") NETSATIS" +
      (names ? ", CASABIT.CARI_ISIM" : "") + " FROM FATUIRS" +
      (names ? " LEFT JOIN CASABIT ON FATUIRS.CARI_KODU = CASABIT.CARI_KOD" : "") +
      " WHERE FATUIRS.FTIRSIP IN ('1','2')" + InvoiceConditions(r) +
      " GROUP BY FATUIRS.CARI_KODU, FATUIRS.FTIRSIP, FATUIRS.TIPI" + (names ? ", CASABIT.CARI_ISIM" : "");
  const QString sql = "SELECT " + set + ".CARI_KODU, SUM(" + set + ".NETSATIS) " + total +
                      (names ? ", " + set + ".CARI_ISIM" : "") + " FROM (" + inner + ") " + set +
                      " GROUP BY " + set + ".CARI_KODU" + (names ? ", " + set + ".CARI_ISIM" : "") +
                      " ORDER BY " + total + " DESC";
  // Without a result the run gets neither rows nor a table heading. The limit applies after the
  // descending sort, so the ten largest totals remain.
  if (!run.Find(Limit(sql, 10))) return;
  for (auto& row : run.Query()) {
    run.AddRow(run.WidgetDataHazirla(2, row["CARI_KODU"].AsString(), row[total].AsFloat(),
                                     {names ? row["CARI_ISIM"].AsString() : QString()}, 0, scFloat, false,
                                     names));
  }
  // One caption for each table column: the code, the name if it is shown, and the amount.
  run.SetTable(names ? Captions({{5, 1014}, {5, 307}, {5, 1885}}) : Captions({{5, 1014}, {5, 1885}}));
}

// Main widgets 2 and 3: returns per account.
void ReturnsPerAccount(TWidgetRun& run, const QString& kind) {
  // kind is the FTIRSIP value: "2" picks the rows that NetPerAccount deducts from sales, "1" those
  // it deducts from purchases. The sort and the charted figure both use GENELTOPLAM, not the net
  // of discounts shown by the other two widgets.
  const WidgetRequest& r = run.request;
  const bool names = NamesOn();
  const QString sql =
      "SELECT FATUIRS.CARI_KODU, SUM(FATUIRS.GENELTOPLAM) GENELTOPLAM, SUM(FATUIRS.BRUTTUTAR) "
      "BRUTTUTAR, SUM(FATUIRS.KDV) KDV, " +
      QString(kDiscounts) + " TOPLAMISK, SUM(FATUIRS.BRUTTUTAR) - " + kDiscounts + " NETIADETUTARI" +
      (names ? ", CASABIT.CARI_ISIM" : "") + " FROM FATUIRS" +
      (names ? " LEFT JOIN CASABIT ON FATUIRS.CARI_KODU = CASABIT.CARI_KOD" : "") +
      " WHERE FATUIRS.FTIRSIP = '" + kind + "' AND FATUIRS.TIPI IN ('4','5')" + InvoiceConditions(r) +
      " GROUP BY FATUIRS.CARI_KODU" + (names ? ", CASABIT.CARI_ISIM" : "") + " ORDER BY GENELTOPLAM DESC";
  if (!run.Find(Limit(sql, 5))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(1, row["CARI_KODU"].AsString(), row["GENELTOPLAM"].AsFloat(),
                                     {names ? row["CARI_ISIM"].AsString() : QString()}, 0, scFloat, false,
                                     names));
  run.SetTable(names ? Captions({{5, 1014}, {5, 307}, {5, 489}}) : Captions({{5, 1014}, {5, 489}}));
}

// Builds the select for one paper table. The two halves are joined by UNION ALL, so a column added
// here must exist in both tables and keep its position.
QString PortfolioHalf(const WidgetRequest& r, const QString& table, const QString& kind, bool names,
                      bool banks) {
  // The bank join is made only together with the names, so ACIKLAMA is in the result only when
  // both flags are on; Portfolio reads it under the same condition.
  const QString bank_alias = table == "MCEK" ? "BNKHS" : "BNKHES";
  QString sql = "SELECT " + table + ".SUBE_KODU, '" + kind + "' BELGE_TIPI, " + table + ".SC_NO BELGE_NO, " +
                table + ".VADETRH VADE_TARIHI, " + table + ".SC_ABORCLU ASIL_BORCLU, " + table +
                ".SC_VERENK VEREN, " + table + ".SC_VERILENK VERILEN, " + table + ".TUTAR, (CASE WHEN " +
                table + ".SC_YERI='C' THEN 'Ciro' WHEN " + table + ".SC_YERI='T' THEN 'Tahsil' WHEN " +
                table + ".SC_YERI='E' THEN 'Teminat' WHEN " + table +
                ".SC_YERI='P' THEN 'Portföy' END) YERI, " + table + ".DOVTIP";
  if (names) sql += ", CASABIT.CARI_ISIM VERENISIM, CASVER.CARI_ISIM VERILENISIM";
  if (names && banks) sql += ", " + bank_alias + ".ACIKLAMA";
  sql += " FROM " + table;
  if (names)
    sql += " LEFT JOIN CASABIT ON CASABIT.CARI_KOD = " + table + ".SC_VERENK LEFT JOIN CASABIT CASVER ON " +
           "CASVER.CARI_KOD = " + table + ".SC_VERILENK";
  if (names && banks)
    sql += " LEFT JOIN BNKHESSABIT " + bank_alias + " ON " + bank_alias + ".KAVHESKODU = " + table +
           ".SC_VERILENK";
  // Branch and restriction come last because they extend the WHERE opened here.
  return sql + " WHERE (" + table + ".SC_SONDUR  = 'P')" + Branch(r, table + ".SUBE_KODU") + Restriction(r);
}

// The query's Turkish kind and place of a paper, as the user's language names them.
QString PaperWord(const QString& word) {
  // The keys must match the literals that PortfolioHalf writes into BELGE_TIPI and YERI. Each
  // value is a text group and number, looked up on every call and not stored as a finished text.
  static const std::map<QString, std::pair<int, int>> words{{QString::fromUtf8("Çek"), {255, 97619}},
                                                            {"Senet", {255, 97618}},
                                                            {"Ciro", {255, 97576}},
                                                            {"Tahsil", {100, 336}},
                                                            {"Teminat", {100, 338}},
                                                            {QString::fromUtf8("Portföy"), {100, 332}}};
  const auto found = words.find(word);
  // A word that is not in the map is shown as the query returned it.
  return found == words.end() ? word : Text(found->second.first, found->second.second);
}

// Main widget 4: the cheques and notes that lie in the portfolio.
void Portfolio(TWidgetRun& run) {
  const WidgetRequest& r = run.request;
  const bool names = NamesOn();
  const bool banks = GV().BankaEntegre;
  const QString both = PortfolioHalf(r, "MCEK", "Çek", names, banks) + " UNION ALL " +
                       PortfolioHalf(r, "MSEN", "Senet", names, banks);
  // Oracle numbers the rows before it sorts them, so the ROWNUM test has to sit outside the sorted
  // select. Inside it, 100 arbitrary papers would be kept instead of the 100 largest.
  const QString sql = IsOracle()
                          ? "SELECT * FROM (SELECT * FROM (" + both +
                                ") CEKSENET ORDER BY CEKSENET.TUTAR DESC) WHERE ROWNUM<=100"
                          : "SELECT TOP 100 * FROM (" + both + ") CEKSENET ORDER BY CEKSENET.TUTAR DESC";
  if (!run.Find(sql)) return;
  for (auto& row : run.Query()) {
    const QString due = DateTimeToStr(row["VADE_TARIHI"].AsDateTime());
    const QString amount = run.Amount(row["TUTAR"].AsFloat());
    if (names) {
      QString receiver = row["VERILENISIM"].AsString();
      const QString place = row["YERI"].AsString();
      // For papers sent for collection or given as security the bank account's description
      // replaces the receiver's name; one still in the portfolio has no receiver to show. The
      // tests use the query's own word, so they must come before PaperWord translates it.
      if (banks && (place == "Tahsil" || place == "Teminat")) receiver = row["ACIKLAMA"].AsString();
      if (banks && place == "Portföy") receiver = " ";
      run.AddRow(run.WidgetDataHazirla(
          5, row["BELGE_NO"].AsString(), 0,
          {row["SUBE_KODU"].AsString(), PaperWord(row["BELGE_TIPI"].AsString()), due,
           row["ASIL_BORCLU"].AsString(), row["VEREN"].AsString(), row["VERENISIM"].AsString(),
           row["VERILEN"].AsString(), receiver, amount, PaperWord(place)},
          run.SiraNo, scFloat, false, true));
    } else {
      run.AddRow(run.WidgetDataHazirla(5, row["BELGE_NO"].AsString(), 0,
                                       {row["SUBE_KODU"].AsString(), PaperWord(row["BELGE_TIPI"].AsString()),
                                        due, row["ASIL_BORCLU"].AsString(), row["VEREN"].AsString(),
                                        row["VERILEN"].AsString(), amount, PaperWord(row["YERI"].AsString())},
                                       run.SiraNo));
    }
    // The row number lives in the run and is passed with each row, so it must advance once per
    // paper in both branches.
    ++run.SiraNo;
  }
  // Each heading list has one caption more than the values passed in braces, for the document
  // number that leads the row: 11 with names, 9 without.
  if (names)
    run.SetTable(Captions({{5, 2319},
                           {5, 1051},
                           {255, 4726},
                           {5, 366},
                           {255, 5947},
                           {5, 524},
                           {5, 3116},
                           {5, 525},
                           {5, 3117},
                           {5, 422},
                           {255, 1827}}));
  else
    run.SetTable(Captions({{5, 2319},
                           {5, 1051},
                           {255, 4726},
                           {5, 366},
                           {255, 5947},
                           {5, 524},
                           {5, 525},
                           {5, 422},
                           {255, 1827}}));
}

// Detail widgets 0 to 3: the account's open items, aged from today.
void Aging(TWidgetRun& run, bool debit, bool list) {
  // Accounts whose debit and credit totals add up to 0 give no row here. This is the same test
  // that CariYaslandir makes for check_account, which is why that option can stay off.
  const QString sql =
      "SELECT DOVIZ_TIPI, HESAPTUTMASEKLI, CARI_KOD, CARI_ISIM FROM CARIANA WHERE (CARIANA.CARI_KOD = " +
      SQLQuotedStr(run.request.code) + ") AND (CM_BORCT + CM_ALACT <> 0)";
  if (!run.Find(sql)) return;
  // With a recorder set, only the account query above goes through the run; the aging with its own
  // queries is skipped.
  if (run.recorder) return;
  AgingOptions options;
  options.account = run.Query()["CARI_KOD"].AsString();
  options.date_basis = u'K';
  options.side = debit ? u'B' : u'A';
  options.reference_date = Today();
  // In the aging, movements dated after the last day of the current year open no item.
  options.end_date = EncodeDate(ToQDate(Today()).year(), 12, 31);
  options.interest_rate = 10.0;
  options.sort_basis = u'V';
  // Accounts marked "Y" are aged by balance, the others by their recorded closings.
  options.closing_mode = run.Query()["HESAPTUTMASEKLI"].AsString() == "Y" ? u'H' : u'E';
  // Items not yet due count as well, so the average can come out positive. days_per_year stays 0,
  // hence no interest is worked out despite the rate.
  options.count_all = true;
  std::vector<TYaslandirmaKalem_Rec> items;
  std::vector<TYaslandirmaOzet_Rec> summary;
  AgingTotals totals;
  // The result needs no test: on failure both lists are left empty, and the code below deals with
  // that.
  CariYaslandir(options, &items, totals, &summary);
  if (list) {
    // Without open items the widget stays without a table.
    if (items.empty()) return;
    int row = 0;
    for (const TYaslandirmaKalem_Rec& item : items) {
      run.AddRow(
          run.WidgetDataHazirla(5, item.tarih, 0,
                                {item.belge_no, item.aciklama, item.vade_tarihi, run.Amount(item.acik_tutar),
                                 FloatToSQLStr(item.vadeye_gun), run.Amount(item.gun_tutar)},
                                row++));
    }
    run.SetTable(Captions({{5, 362}, {5, 364}, {5, 365}, {5, 366}, {5, 422}, {5, 453}, {5, 454}}));
    return;
  }
  // No grouping is requested, so the summary holds one entry at most.
  const int days = summary.empty() ? 0 : summary.front().ortalama_gun;
  // Days are negative when overdue, so the direction goes into delay and the figure is shown
  // without its sign. An average of -25 shows 25 with delay set, 12 shows 12 without it, and 0 or
  // an empty summary also sets delay.
  run.delay = days <= 0;
  run.fSql = run.WidgetDataHazirla(6, {}, std::abs(days), {}, 0, scInt);
}

// Detail widget 4: debit and credit of the account over the period.
void DebitAndCredit(TWidgetRun& run) {
  // The period chosen for the request decides both the grouping expression and how each label is
  // written, so PeriodColumnOf and PeriodLabel must be given the same period.
  const WidgetRequest& r = run.request;
  const Period period = PeriodOf(r);
  const PeriodColumn column = PeriodColumnOf(period, "CAHAR.TARIH");
  // The expression is repeated in GROUP BY and ORDER BY, while its alias is used only to read the
  // column back. The prefix has to come before the SELECT.
  const QString sql = column.prefix + "SELECT " + column.expression + " " + column.name +
                      ",SUM(CAHAR.BORC) BTOP,SUM(CAHAR.ALACAK) ATOP FROM CAHAR WHERE " +
                      Between("CAHAR.TARIH", r.start, r.end) +
                      " AND (CAHAR.CARI_KOD = " + SQLQuotedStr(r.code) + ")" + Branch(r, "CAHAR.SUBE_KODU") +
                      " GROUP BY " + column.expression + " ORDER BY " + column.expression;
  if (!run.Find(TXQuery::SQLWithNoLock(sql))) return;
  for (auto& row : run.Query()) {
    const QString label = PeriodLabel(period, row[column.name]);
    // Debit and credit share one label, so the bar and the point of the line fall on the same
    // period. The table row is added only after both values are in place.
    run.AddBar(run.WidgetDataHazirla(11, label, row["BTOP"].AsFloat(), {Text(255, kDebit)}));
    run.AddLine(
        run.WidgetDataHazirla(11, label, row["ATOP"].AsFloat(), {Text(255, kCredit)}, 0, scFloat, true));
    run.AddTableRow();
  }
  // Runs once, after the last period has been added.
  run.SqlDataDuzenle(11);
  run.SetTable(Captions({{5, 362}, {5, 367}, {5, 368}}));
}

// Detail widgets 5 to 8: what the account returned, or was returned, per stock.
void ReturnsPerStock(TWidgetRun& run, const QString& direction, bool quantity) {
  // direction is matched against STHAR_GCKOD. The account code is looked for in STHAR_ACIKLAMA,
  // which is where this query expects it on the selected movements.
  const WidgetRequest& r = run.request;
  // A movement without a quantity counts with its STHAR_NF alone, as the product would make it
  // vanish. A price of 50 gives 150 for 3 pieces and 50 for a quantity of 0.
  const QString value =
      quantity ? "STHAR_GCMIK" : "CASE WHEN (STHAR_GCMIK <> 0) THEN STHAR_NF*STHAR_GCMIK ELSE STHAR_NF END";
  const QString sql = "SELECT " + NullSum("SUM(" + value + ")") +
                      " IADE, STOK_KODU FROM STHAR WHERE STHAR_HTUR IN ('L','M') AND STHAR_GCKOD = '" +
                      direction + "' AND STHAR_ACIKLAMA = " + SQLQuotedStr(r.code) + Branch(r, "SUBE_KODU") +
                      " AND " + Between("STHAR_TARIH", r.start, r.end) +
                      " GROUP BY STOK_KODU ORDER BY IADE DESC";
  if (!run.Find(TXQuery::SQLWithNoLock(Limit(sql, 5)))) return;
  for (auto& row : run.Query())
    run.AddRow(run.WidgetDataHazirla(4, row["STOK_KODU"].AsString(), row["IADE"].AsFloat()));
  run.SetTable(quantity ? Captions({{5, 655}, {5, 2929}}) : Captions({{5, 655}, {5, 1422}}));
}

// Shows one figure, read from the first row of the result under the given column name. If nothing
// is found, fSql stays as it was.
void SingleAmount(TWidgetRun& run, const QString& sql, const QString& column) {
  if (run.Find(sql))
    run.fSql = run.WidgetDataHazirla(6, "TL", run.Query()[column].AsFloat(), {}, 0, scString);
}

}  // namespace

// Expects the plain account code and quotes it itself. Oracle needs TABLE() around the function to
// select from it and takes SYSDATE, while the other form carries the owner prefix and uses
// Getdate().
QString InternalRiskSql(const QString& account) {
  const QString arguments = SQLQuotedStr("H") + "," + SQLQuotedStr("RAP") + "," + SQLQuotedStr(account);
  if (IsOracle()) return "SELECT TOPL FROM TABLE(INTERNALCARISKBUL(" + arguments + ",SYSDATE, NULL, NULL))";
  return "SELECT  TOPL FROM " + SQLOwnerPrefix() + "INTERNALCARISKBUL(" + arguments +
         ",Getdate(), NULL, NULL)";
}

void Cari360SqlHazirla(TWidgetRun& run) {
  // GrafikTip is set before the query runs and must equal the type number that the called function
  // passes to WidgetDataHazirla. An unknown index leaves the run untouched.
  switch (run.request.index) {
    case 0:
      run.GrafikTip = 2;
      return NetPerAccount(run, true);
    case 1:
      run.GrafikTip = 2;
      return NetPerAccount(run, false);
    case 2:
      run.GrafikTip = 1;
      return ReturnsPerAccount(run, "2");
    case 3:
      run.GrafikTip = 1;
      return ReturnsPerAccount(run, "1");
    case 4:
      run.GrafikTip = 5;
      return Portfolio(run);
    default:
      return;
  }
}

void Cari360DetaySqlHazirla(TWidgetRun& run) {
  // Already quoted, for the statements written out below. Functions that do their own quoting get
  // request.code instead, since a code quoted twice would match no account.
  const QString account = SQLQuotedStr(run.request.code);
  const QString branch = Branch(run.request, "SUBE_KODU");
  // Indexes 0 and 1 list the open debit and credit items, 2 and 3 show their average days. 5 to 8
  // go through both directions, each first by amount and then by quantity.
  switch (run.request.index) {
    case 0:
      run.GrafikTip = 5;
      return Aging(run, true, true);
    case 1:
      run.GrafikTip = 5;
      return Aging(run, false, true);
    case 2:
      run.GrafikTip = 6;
      return Aging(run, true, false);
    case 3:
      run.GrafikTip = 6;
      return Aging(run, false, false);
    case 4:
      run.GrafikTip = 11;
      return DebitAndCredit(run);
    case 5:
      run.GrafikTip = 4;
      return ReturnsPerStock(run, "G", false);
    case 6:
      run.GrafikTip = 4;
      return ReturnsPerStock(run, "G", true);
    case 7:
      run.GrafikTip = 4;
      return ReturnsPerStock(run, "C", false);
    case 8:
      run.GrafikTip = 4;
      return ReturnsPerStock(run, "C", true);
    case 9:
      run.GrafikTip = 6;
      return SingleAmount(run, InternalRiskSql(run.request.code), "TOPL");
    // The three totals from here on cover all dates: only account and branch restrict them, not
    // the period of the request.
    case 10:
      run.GrafikTip = 6;
      return SingleAmount(run,
                          TXQuery::SQLWithNoLock(
                              "SELECT SUM(CAHAR.BORC) TOPLAM FROM CAHAR WHERE CARI_KOD=" + account + branch),
                          "TOPLAM");
    case 11:
      run.GrafikTip = 6;
      return SingleAmount(
          run,
          TXQuery::SQLWithNoLock("SELECT SUM(CAHAR.ALACAK) TOPLAM FROM CAHAR WHERE CARI_KOD=" + account +
                                 branch),
          "TOPLAM");
    // The balance is debit minus credit, so it is negative when the credits outweigh the debits.
    case 12:
      run.GrafikTip = 6;
      return SingleAmount(run,
                          TXQuery::SQLWithNoLock(
                              "SELECT SUM(CAHAR.BORC)-SUM(CAHAR.ALACAK) TOPLAM FROM CAHAR WHERE CARI_KOD=" +
                              account + branch),
                          "TOPLAM");
    // This limit and the security below are read per account, without the branch condition.
    case 13:
      run.GrafikTip = 6;
      return SingleAmount(run,
                          TXQuery::SQLWithNoLock("SELECT RISKLIMITI FROM TBLCARISK WHERE CARIKOD=" + account),
                          "RISKLIMITI");
    case 14:
      run.GrafikTip = 6;
      return SingleAmount(
          run, TXQuery::SQLWithNoLock("SELECT TEMINATI FROM TBLCARISK WHERE CARIKOD=" + account), "TEMINATI");
    default:
      return;
  }
}
