/*
 * Compares the quantities of a stock count with the book quantities that the movement tables give,
 * and prices the differences. The form turns its controls into one set of options, refuses to
 * start when the chosen count has no lines, and hands the options to a report thread. The thread
 * walks the stocks one by one, groups the counted lines of a stock by place, works out in and out
 * for the same place and writes a row for the pair. On request it then adds the places that had
 * movements but no counted line. Count, cell, project and variant settings change which tables and
 * columns the SQL names, so the small text helpers must stay in step with the queries that use
 * them.
 */
#include "stock/counts/reports/count_result_report.h"

#include <cmath>

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "reporting/output/report_form.h"
#include "stock/counts/engine/count_cost.h"
#include "stock/counts/screens/count_settings.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kDateRange = 16301;
constexpr int kCountDate = -93210;
constexpr int kCountCode = 3142;
constexpr int kWarehouse = 556;
constexpr int kAccount = 587;
constexpr int kProject = 1154;
constexpr int kCostType = 700;
constexpr int kDifferencesOnly = -93298;
constexpr int kUncounted = -93299;
constexpr int kSerials = -93245;
constexpr int kByProject = -93269;
constexpr int kCells = -93237;
constexpr int kNoCount = 1135;
constexpr int kStock = 506;
constexpr int kStockName = 507;
constexpr int kVariant = 2359;
constexpr int kVariantName = 2401;
constexpr int kUnit = 744;
// The column heading has its own message, apart from kWarehouse, which labels the two range fields
// on the form.
constexpr int kWarehouseColumn = 597;
constexpr int kCell = 1877;
constexpr int kPromotion = 596;
constexpr int kIn = 557;
constexpr int kOut = 558;
constexpr int kBook = 790;
constexpr int kCounted = 663;
constexpr int kDifference = 791;
constexpr int kUnitCost = 613;
constexpr int kDifferenceAmount = 752;
constexpr int kCountedAmount = 789;
constexpr int kDescription = 592;
constexpr int kSerial = 1003;
constexpr int kSecondSerial = 2347;
constexpr int kQuantity = 599;
constexpr int kReporting = 815;
}  // namespace msg

// DISTINCT is written into the first column's name so that the many lines of one count collapse
// into one row for a code and its description.
const LookupRequest kCountLookup{
    "SAYIMDETAYLIEKR", {{"DISTINCT SAYIM_KODU", 3142}, {"SAYIM_ACIKLAMA", 3159}}, 3142};
const LookupRequest kProjectLookup{
    "PROJE", {{"PROJE_KODU", 1154}, {"PROJE_ACIKLAMA", 1155}}, 1156, "Tur = 'M'"};
const LookupRequest kWarehouseLookup{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492};
const LookupRequest kAccountLookup{"CASABIT", {{"CARI_KOD", 587}, {"CARI_ISIM", 1044}}, 497};

// A plain copy of what the form held when the report was started. The thread works from it and
// reads no control, so edits made while it runs don't reach it.
struct Options {
  // Decides how a count is identified: by its code when true, by its date when false.
  bool detailed = false;
  // Reads the counted lines from SAYIMDETAYLIEKR instead of SAYIM and carries the cell code
  // through grouping, book quantity and output.
  bool cells = false;
  bool by_project = false;
  bool serials = false;
  bool differences_only = false;
  bool uncounted = false;
  QString count_code;
  TDateTime count_date = 0;
  TDateTime first_day = 0;
  TDateTime last_day = 0;
  // Counted lines are limited to the range only when both ends are above 0; with 0 at either end
  // they come from all warehouses.
  int first_warehouse = 0;
  int last_warehouse = 0;
  QString account;
  QString project;
  // Counts from 1, while the combo box counts from 0: its first entry, index 0, arrives here as 1.
  int cost_type = 1;
  bool variants = false;
  QString variant_restriction;
};

// Builds the report in one pass over the stocks. For a stock the counted groups are written first,
// and whether there were any of them is then passed on to the search for uncounted places.
class CountResultThread : public StockReportThread {
 public:
  CountResultThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  // Yields a bare condition with a leading space and no AND, so callers put " AND" or " Where"
  // directly before it.
  QString CountFilter() const {
    return options_.detailed ? " SAYIM_KODU = " + SQLQuotedStr(options_.count_code)
                             : " TARIH = " + DateToSQLLiteral(options_.count_date);
  }
  // Table and ProjectColumn switch on the same option and belong together: the project lies in
  // PROJE_KODU of one table and in S_YEDEK1 of the other. The counted query renames it PROJE, so
  // the reading code needs one name.
  QString Table() const { return options_.cells ? "SAYIMDETAYLIEKR" : "SAYIM"; }
  QString ProjectColumn() const { return options_.cells ? "PROJE_KODU" : "S_YEDEK1"; }
  // The variant code of the stock row; empty without variants.
  QString Variant(const TXQuery& stocks) const {
    return options_.variants ? stocks["ESNYAPKOD"].AsString() : QString();
  }
  // The table argument must be the name or alias the calling query uses. The text begins with "
  // and", so it can only follow an existing condition; an empty variant code adds nothing.
  QString VariantFilter(const TXQuery& stocks, const QString& table) const {
    const QString code = Variant(stocks);
    return code.isEmpty() ? QString() : " and " + table + ".YapKod = " + SQLQuotedStr(code);
  }

  // Without variants the shared report query yields the stock cards. With variants the statement
  // is put together here and gives one row for a stock and variant code: a stock with three codes
  // comes three times, and its later queries are narrowed to the code of the current row.
  void OpenStocks(TXQuery& stocks) const {
    if (!options_.variants) {
      // Rows that carry a warehouse number are left out, since the loop would report a stock once
      // for each such row. The warehouses come later, from the count and the movements.
      OpenReportQuery(stocks, {.select = "SELECT * FROM STOKANA STOKANA",
                               .condition = "(" + Session().WhereXValue() +
                                            " or (Sube_kodu = -1)) and (Depo_kodu = 0 or depo_kodu is null)",
                               .key = "STOKANA.STOK_KODU",
                               .fallback_order = "STOKANA.STOK_KODU"});
      return;
    }
    // The statement grows piece by piece, so the calls must keep the order of the SQL clauses.
    // Columns missing from the GROUP BY below, such as the stock's name and unit, are wrapped in
    // MAX to be allowed in the select list.
    stocks.SetSQL(
        "SELECT STOKANA.STOK_KODU,MAX(STOKANA.STOK_ADI) STOK_ADI,MAX(STOKANA.OLCU_BR1) OLCU_BR1 "
        ",ESNYAPMAS.YAPKOD ESNYAPKOD,MAX(ESNYAPMAS.YAPACIK) ESNYAPACIK "
        ",ALIS_FIAT1,FIAT_BIRIMI,PAY_1,PAYDA_1,PAY2,"
        "PAYDA2,KDV_ORANI,DOV_ALIS_FIAT,DOV_SATIS_FIAT,TUR,SATIS_FIAT1,SATIS_FIAT2,SATIS_FIAT3,SATIS_FIAT4 "
        "FROM "
        " STOKANAESNEK STOKANA ");
    SetFieldTableMatchInnerJoin(stocks, {"STOKANA.STOK_KODU"});
    // The outer join keeps stocks that have no variant; they come once, with ESNYAPKOD null.
    stocks.AddSQL(" LEFT OUTER JOIN ESNYAPMAS ON (ESNYAPMAS.YPLNDRSTOKKOD = STOKANA.STOK_KODU) ");
    stocks.AddSQL(" Where ((STOKANA.SUBE_KODU=" + QString::number(GV().Kavrel_Sube()) +
                  ") or (STOKANA.Sube_kodu = -1))");
    stocks.AddSQL(" and (Depo_kodu = 0 or depo_kodu is null)");
    if (EsnekYapAktifMi(options_.variant_restriction))
      stocks.AddSQL(" AND " + YapKodKisitYap(options_.variant_restriction, "ESNYAPMAS.YAPKOD", false));
    // Stands between the WHERE text and the GROUP BY, the one place where further conditions still
    // fit.
    SetWhereClause(stocks);
    // ALIS_FIAT2 to ALIS_FIAT4 are grouped though not selected, because the user may sort by them
    // and a grouped query can sort only by grouped columns or aggregates.
    stocks.AddSQL(
        " GROUP BY "
        "STOKANA.STOK_KODU,ESNYAPMAS.YAPKOD,ALIS_FIAT1,FIAT_BIRIMI,PAY_1,PAYDA_1,PAY2,PAYDA2,KDV_ORANI,"
        "DOV_ALIS_FIAT,DOV_SATIS_FIAT,TUR,SATIS_FIAT1,SATIS_FIAT2,SATIS_FIAT3,SATIS_FIAT4,ALIS_FIAT2,ALIS_"
        "FIAT3,"
        "ALIS_FIAT4");
    SetOrderByClause(stocks);
    // The default order is added just when the user chose none; a second ORDER BY would make the
    // statement invalid.
    if (Selection().order.empty()) stocks.AddSQL("ORDER BY STOKANA.STOK_KODU, ESNYAPMAS.YAPKOD");
    stocks.ReportQuery = true;
    stocks.Open();
  }

  // Opens the stocks, fixes the columns, then handles a stock completely before moving to the
  // next. A stop request is tested at each stock and each counted group and leaves without writing
  // totals.
  void KavrelExecute() override {
    const bool warehouses = GV().Local_Depo;
    TXQuery stocks;
    // Chosen before opening; the loop below goes forward through the stocks once and doesn't
    // return to a row.
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks);
    // The order here is the order of the values in WriteRow. Columns switched off by If still have
    // their value in that list, so a new column needs an entry in both places, at the same
    // position.
    SetColumns({ReportColumn(msg::kStock, ActStsabit), ReportColumn(msg::kStockName),
                ReportColumn(msg::kVariant, ActYapilandirma).If(options_.variants),
                ReportColumn(msg::kVariantName).If(options_.variants), ReportColumn(msg::kUnit),
                ReportColumn(msg::kWarehouseColumn, ActDepoKodu),
                ReportColumn(msg::kCell, ActDinDepoHucre).If(options_.cells), ReportColumn(msg::kPromotion),
                ReportColumn(msg::kIn, kdstMiktar, ReportColumn::kSummed),
                ReportColumn(msg::kOut, kdstMiktar, ReportColumn::kSummed),
                ReportColumn(msg::kBook, kdstMiktar, ReportColumn::kSummed),
                ReportColumn(msg::kCounted, kdstMiktar, ReportColumn::kSummed),
                ReportColumn(msg::kDifference, kdstMiktar, ReportColumn::kSummed),
                ReportColumn(msg::kUnitCost, kdstFiyat),
                ReportColumn(msg::kDifferenceAmount, kdstTutar, ReportColumn::kSummed),
                ReportColumn(msg::kCountedAmount, kdstTutar, ReportColumn::kSummed),
                ReportColumn(msg::kDescription), ReportColumn(msg::kProject, ActProje)});
    WriteHeadings();
    // Summed last by the stock code, a cumulative report shows the stock's name beside its sums.
    const auto& order = Selection().order;
    // The subtotal must sit on the last sort field, and endsWith lets the field carry a table
    // prefix: STOKANA.STOK_KODU matches as well as STOK_KODU.
    name_in_sums_ = RapFrm().Kumule && !order.empty() && order.back().subtotal &&
                    Selection().Field(order.back().field).column.endsWith("STOK_KODU");
    for (stocks.First(); !stocks.Eof(); stocks.Next()) {
      if (GetTerminated()) return;
      const QString stock = stocks["STOK_KODU"].AsString();
      ShowProgress(GetMessageText(msg::kReporting) + stock, &stocks);
      // One row comes back for a description, warehouse, promotion code and project, plus the cell
      // when cells are on. Lines that agree in these are summed: counts of 3 and 4 become 7, while
      // a different description keeps them as two rows.
      QString sql = " SELECT SUM(MIKTAR) MIKTAR,ACIKLAMA,DEPO_KODU,PROMOSYON_KODU," + ProjectColumn() +
                    " PROJE" + (options_.cells ? QString(" ,HUCREKODU") : QString()) + " FROM " + Table() +
                    " SAYIM WHERE STOK_KODU = " + SQLQuotedStr(stock) + " AND" + CountFilter();
      if (options_.first_warehouse > 0 && options_.last_warehouse > 0)
        sql += " AND ( DEPO_KODU BETWEEN " + QString::number(options_.first_warehouse) + " AND " +
               QString::number(options_.last_warehouse) + " ) ";
      // The account restricts lines of SAYIM only; with cells on it is left out of the query.
      if (!options_.account.isEmpty() && !options_.cells)
        sql += " AND CARI_KODU = " + SQLQuotedStr(options_.account);
      if (!options_.project.isEmpty())
        sql += " AND ( " + ProjectColumn() + " = " + SQLQuotedStr(options_.project) + " ) ";
      sql += " AND " + Session().WhereXValue() + VariantFilter(stocks, "Sayim") +
             "GROUP BY ACIKLAMA,DEPO_KODU,PROMOSYON_KODU," + ProjectColumn() +
             (options_.cells ? QString(" ,HUCREKODU") : QString());
      // With cells the promotion code is the constant 0. The first replace changes the select list
      // and the GROUP BY alike; the second takes the constant out of the grouping again, leaving
      // "GROUP BY ACIKLAMA,DEPO_KODU," and the project. Both match the text built above to the
      // letter, so a changed space or column order there would stop them from working.
      if (options_.cells)
        sql.replace(",PROMOSYON_KODU,", ",0 PROMOSYON_KODU,")
            .replace("GROUP BY ACIKLAMA,DEPO_KODU,0 PROMOSYON_KODU,", "GROUP BY ACIKLAMA,DEPO_KODU,");
      TXQuery groups(TXQuery::SQLWithNoLock(sql));
      // Records that the stock has counted lines at all, even when the differences-only test then
      // drops them. WriteUncounted relies on it to tell a counted stock from an untouched one.
      bool counted_any = false;
      for (const auto& group : groups) {
        if (GetTerminated()) return;
        counted_any = true;
        const QString cell = options_.cells ? group["HUCREKODU"].AsString() : QString();
        double in = 0, out = 0;
        // A line with a cell takes its book quantity from the cell movements in DepHar; a line
        // without one, also in a report with cells, takes it from sthar.
        if (!cell.isEmpty()) {
          QString variant;
          // A stock row without a variant code needs IS NULL, because a comparison with = doesn't
          // find null.
          if (options_.variants) {
            const QString code = Variant(stocks);
            variant = code.isEmpty() ? " AND YAPKOD IS NULL" : " AND YAPKOD = " + SQLQuotedStr(code);
          }
          // Sums without a GROUP BY give exactly one row, so both fields can be read without first
          // asking whether a row was found. $0 takes the cell and $1 the stock.
          const TXQuery cells(
              "Select Sum((Case When Gc='G' Then NetMiktar Else 0 End)),Sum((Case When Gc='C' Then "
              "NetMiktar Else 0 End))\nFrom DepHar Where HucreKodu Is Not Null\nAnd HucreKodu = $0\nAnd "
              "StokKodu = $1" +
                  variant,
              cell, stock);
          in = cells.Field(0).AsFloat();
          out = cells.Field(1).AsFloat();
        } else {
          QString book =
              " SELECT STHAR_GCKOD, depo_kodu, PROMASYON_KODU, sum(sthar_gcmik) MIK FROM sthar WHERE "
              "STOK_KODU = " +
              SQLQuotedStr(stock) + " AND STHAR_TARIH BETWEEN " + DateToSQLLiteral(options_.first_day) +
              " AND " + DateToSQLLiteral(options_.last_day);
          // Warehouse, promotion and project narrow the book quantity only when the installation
          // uses them. Without warehouses, the movements of all warehouses count towards the line.
          if (warehouses) book += " AND DEPO_KODU = " + QString::number(group["DEPO_KODU"].AsInteger());
          if (GV().Promosyon)
            book += " AND PROMASYON_KODU = " + QString::number(group["PROMOSYON_KODU"].AsInteger());
          // Unless the user asked for balances by project, the line is compared with the movements
          // of all projects.
          if (Session().Proje_Uygulamasi && options_.by_project)
            book += " AND PROJE_KODU = " + SQLQuotedStr(group["PROJE"].AsString());
          book += " AND " + Session().WhereXValue() + VariantFilter(stocks, "Sthar") +
                  " Group by STHAR_GCKOD, depo_kodu, PROMASYON_KODU ";
          // Several groups can come back, so they are added up: code G goes to in, any other code
          // to out. A G sum of 10 and a C sum of 3 leave a book quantity of 7.
          for (const auto& moved : TXQuery(book))
            (moved["STHAR_GCKOD"].AsString() == "G" ? in : out) += moved["MIK"].AsFloat();
        }
        const double counted = group["MIKTAR"].AsFloat();
        // An exact match is dropped here, before WriteRow looks up a cost. Sums that differ merely
        // by rounding pass this test and meet the tolerance in WriteRow.
        if (options_.differences_only && in - out == counted) continue;
        WriteRow(stocks, group["DEPO_KODU"].AsInteger(), cell, group["PROMOSYON_KODU"].AsInteger(), in, out,
                 counted, group["ACIKLAMA"].AsString(), group["PROJE"].AsString(), true);
      }
      if (options_.uncounted) WriteUncounted(stocks, counted_any);
    }
    WriteTotals();
  }

  // Looks for places where the stock moved within the date range, then drops those that have lines
  // in the count. What remains is written with a counted quantity of 0.
  void WriteUncounted(TXQuery& stocks, bool counted_any) {
    const QString stock = stocks["STOK_KODU"].AsString();
    // #COLUMN stands for the warehouse column, which differs between the two halves of the query.
    // It occurs twice and replace fills both; since replace changes its string in place, each use
    // works on a copy. Warehouse 0 is excluded even when the range includes it.
    const QString range = " AND ( #COLUMN BETWEEN " + QString::number(options_.first_warehouse) + " AND " +
                          QString::number(options_.last_warehouse) + " ) AND ( #COLUMN <> 0)";
    // The outer SELECT lets the two halves be sorted together by warehouse and cell. The first
    // half has no cell, so NULL holds the column that the second half fills.
    QString sql =
        "SELECT * FROM (SELECT SUM(CASE WHEN STHAR.STHAR_GCKOD='G' THEN STHAR.STHAR_GCMIK ELSE 0 END) "
        "TOP_GIRIS_MIK,SUM(CASE WHEN STHAR.STHAR_GCKOD='C' THEN STHAR.STHAR_GCMIK ELSE 0 END) TOP_CIKIS_MIK"
        ",STHAR.DEPO_KODU,NULL HUCREKODU FROM STHAR ";
    // Together with the DEPHAR.INCKEY IS NULL condition below, this join keeps just the movements
    // that have no cell record. Those that have one are summed in the second half; without the
    // pair they would appear in both.
    if (options_.cells) sql += "LEFT JOIN DEPHAR ON DEPHAR.STHARINC=STHAR.INCKEYNO";
    sql += " WHERE STHAR.STOK_KODU = " + SQLQuotedStr(stock) + " AND STHAR.STHAR_TARIH BETWEEN " +
           DateToSQLLiteral(options_.first_day) + " AND " + DateToSQLLiteral(options_.last_day);
    if (GV().Local_Depo) sql += QString(range).replace("#COLUMN", "STHAR.DEPO_KODU");
    sql += " AND " + Session().WhereXValue() + VariantFilter(stocks, "Sthar");
    if (options_.cells) sql += "AND DEPHAR.INCKEY IS NULL";
    sql += " GROUP BY STHAR.DEPO_KODU";
    // The cell movements get their warehouse from DEPMAS through the cell code, and are grouped by
    // warehouse and cell.
    if (options_.cells) {
      sql +=
          " UNION ALL SELECT SUM(CASE WHEN GC='G' THEN NETMIKTAR ELSE 0 END) TOP_GIRIS_MIK,SUM(CASE WHEN "
          "GC='C' "
          "THEN NETMIKTAR ELSE 0 END) TOP_CIKIS_MIK,DEPMAS.DEPO_KODU,DEPHAR.HUCREKODU FROM DEPHAR   INNER "
          "JOIN "
          "DEPMAS ON DEPMAS.HUCREKODU=DEPHAR.HUCREKODU WHERE DEPHAR.STOKKODU = " +
          SQLQuotedStr(stock) + " AND DEPHAR.TARIH BETWEEN " + DateToSQLLiteral(options_.first_day) +
          " AND " + DateToSQLLiteral(options_.last_day);
      if (GV().Local_Depo) sql += QString(range).replace("#COLUMN", "DEPMAS.DEPO_KODU");
      sql += " AND " + Session().WhereXValue() + VariantFilter(stocks, "DEPHAR") +
             " GROUP BY DEPMAS.DEPO_KODU,DEPHAR.HUCREKODU";
    }
    sql += " ) A  ORDER BY A.DEPO_KODU, A.HUCREKODU";
    bool wrote = false;
    for (const auto& warehouse : TXQuery(sql)) {
      const int code = warehouse["DEPO_KODU"].AsInteger();
      const QString cell = warehouse["HUCREKODU"].AsString();
      // When the stock had no counted group, the query for each place is spared. Otherwise a place
      // with at least one line in the count is passed over; with a cell, the line must be for that
      // cell too.
      if (counted_any) {
        QString counted = "SELECT COUNT(*) FROM " + Table() + " SAYIM Where" + CountFilter() +
                          " AND STOK_KODU = " + SQLQuotedStr(stock) +
                          " AND DEPO_KODU= " + QString::number(code);
        if (options_.cells && !cell.isEmpty()) counted += " AND HUCREKODU = " + SQLQuotedStr(cell);
        if (QueryInt(counted) > 0) continue;
      }
      // With 0 counted, the difference is the whole book quantity: 10 in and 4 out give 6. Under
      // differences-only, a place with 5 in and 5 out is therefore still dropped.
      WriteRow(stocks, code, cell, 0, warehouse["TOP_GIRIS_MIK"].AsFloat(),
               warehouse["TOP_CIKIS_MIK"].AsFloat(), 0, {}, {}, false);
      wrote = true;
    }
    // Without warehouses, a stock with neither counted lines nor movements still gets a row of
    // zeros. WriteRow drops it again when only differences are wanted.
    if (!wrote && !counted_any && !GV().Local_Depo) WriteRow(stocks, 0, {}, 0, 0, 0, 0, {}, {}, false);
  }

  // Prices and writes one place, whether counted or not; from_count tells the two apart and
  // decides if serial numbers may follow.
  void WriteRow(TXQuery& stocks, int warehouse, const QString& cell, int promotion, double in, double out,
                double counted, const QString& description, const QString& project, bool from_count) {
    // Positive means that stock is missing, negative that there is more than the books say: with
    // 10 in and 3 out, a count of 5 gives 2 and a count of 9 gives -2.
    const double difference = in - out - counted;
    // The quantities are floating point sums, so a tolerance stands in for a test against zero.
    if (options_.differences_only && std::abs(difference) < 0.00009) return;
    const QString stock = stocks["STOK_KODU"].AsString();
    double cost = 0;
    // Both settings must be on for the cost to come from BirimMaliyetVer, which gets the stock
    // code alone; the chosen cost type plays no part then.
    if (GV().SubeDahilMaliyetSis && GetPrgParamBool("STOK", "SAYIMFARKISUBELERDAHIL")) {
      cost = BirimMaliyetVer(stock);
    } else {
      // The outer join keeps the card when the stock has no STSABITEK row.
      TXQuery card(
          "SELECT STSABIT.*, STSABITEK.TUR FROM STSABIT LEFT JOIN STSABITEK ON STSABITEK.STOK_KODU = "
          "STSABIT.STOK_KODU WHERE STSABIT.STOK_KODU = $0",
          stock);
      double currency = 0;
      // The direction goes in as a flag beside the signed difference, and zero counts with the
      // positive side.
      cost = SayimMaliyetFiyatiVer(card, options_.cost_type, difference >= 0, currency, difference,
                                   options_.last_day);
    }
    // The amounts keep the sign of the difference: a cost of 4 with a difference of -2 gives -8.
    WriteLine(stocks,
              {stock, stocks["STOK_ADI"].AsString(), Variant(stocks),
               options_.variants ? stocks["ESNYAPACIK"].AsString() : QString(), stocks["OLCU_BR1"].AsString(),
               ReportValue(warehouse, kdstNone), cell, ReportValue(promotion, kdstNone),
               ReportValue(in, kdstMiktar), ReportValue(out, kdstMiktar), ReportValue(in - out, kdstMiktar),
               ReportValue(counted, kdstMiktar), ReportValue(difference, kdstMiktar),
               ReportValue(cost, kdstFiyat), ReportValue(cost * difference, kdstTutar),
               ReportValue(cost * counted, kdstTutar), description, project});
    // The report book belongs to the form, so the cell is set through Synchronize rather than from
    // this thread. The name is captured by value, which spares the lambda from reading the query.
    if (name_in_sums_)
      Synchronize(
          [this, name = stocks["STOK_ADI"].AsString()] { RapFrm().RaporBook->SetTextRC(SatirNo, 2, name); });
    // Serial numbers are recorded with counted lines, so rows for uncounted places end here.
    if (!options_.serials || !from_count) return;
    // A count known by its code needs the join, as the code is read from SAYIM; a count known by
    // its date is found by the date in SAYIMSERI itself. The warehouse condition is appended to
    // either form.
    const QString sql =
        options_.detailed
            ? " SELECT SS.SERI_NO,SS.ACIK1,SS.MIKTAR FROM SAYIMSERI AS SS " + NoLockHint() +
                  " JOIN SAYIM AS S ON SS.STRA_INC = S.INCKEYNO WHERE SS.STOK_KODU = " + SQLQuotedStr(stock) +
                  " AND S.SAYIM_KODU = " + SQLQuotedStr(options_.count_code)
            : " SELECT SERI_NO,ACIK1,MIKTAR FROM SAYIMSERI " + NoLockHint() +
                  " WHERE STOK_KODU = " + SQLQuotedStr(stock) +
                  " AND TARIH = " + DateToSQLLiteral(options_.count_date);
    TXQuery serials(sql + " AND DEPOKOD =" + QString::number(warehouse));
    // Leaves before the title, so a place without serial numbers gets no empty heading.
    if (!serials.Found()) return;
    // The two variant slots come first, shown or not.
    const int leading = (options_.cells ? 10 : 9) + 2;
    ReportValues heading(leading);
    heading.emplace_back(GetMessageText(msg::kSerial));
    heading.emplace_back(GetMessageText(msg::kSecondSerial));
    heading.emplace_back(GetMessageText(msg::kQuantity));
    WriteTitle(std::move(heading));
    for (const auto& serial : serials) {
      ReportValues row(leading);
      row.emplace_back(serial["SERI_NO"].AsString());
      row.emplace_back(serial["ACIK1"].AsString());
      row.emplace_back(serial["MIKTAR"].AsString());
      WriteLine(std::move(row), kDetailStyle);
    }
  }

  const Options options_;
  // Set once after the headings are written and before the first row, then read by WriteRow for
  // each row.
  bool name_in_sums_ = false;
};

}  // namespace

// The list mirrors the GROUP BY in OpenStocks, except for the variant code; a column added here
// must be grouped there too. Without variants the inherited setting stays as it is.
TSayimSonucRaporu::TSayimSonucRaporu(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {
  // With variants the stocks are read grouped by these columns, and only they can sort them.
  if (GV().EsnekYapVarMi)
    Data.orderable = {"STOK_KODU",   "KDV_ORANI",     "PAY_1",         "PAYDA_1",     "PAY2",
                      "PAYDA2",      "TUR",           "SATIS_FIAT1",   "SATIS_FIAT2", "SATIS_FIAT3",
                      "SATIS_FIAT4", "FIAT_BIRIMI",   "ALIS_FIAT1",    "ALIS_FIAT2",  "ALIS_FIAT3",
                      "ALIS_FIAT4",  "DOV_ALIS_FIAT", "DOV_SATIS_FIAT"};
}

// Builds the controls and stores them in the members that RaporBtn1Click reads, so the page must
// exist before the report can be started.
Node TSayimSonucRaporu::GeneralPage() {
  // RaporBtn1Click evaluates the same setting. The two must agree, since this one decides whether
  // the date or the code can be edited and the other which of them selects the count.
  const bool detailed = GetCachedQuery(PRM_STOK).Letter("DETAYLI_SAYIM_SISTEMI", u'E') == u'E';
  const bool projects = Session().Proje_Uygulamasi;
  // Sorted by number, so the first and last codes give the default range: warehouses 1, 2 and 5
  // preset 1 to 5, and an empty list presets 0 to 0.
  const QStringList codes = QueryStrings(
      SQLWithNoLock("Select depo_kodu from stokdp where " + Session().WhereXValue() + "Order By depo_kodu"));
  return Column{
      Fields({
          DateRange(msg::kDateRange, "tarih__1", "tarih__2", first_day_, last_day_),
          {Label(msg::kCountDate), Date("sayim_tar").DateValue(Today()).Enabled(!detailed).As(count_date_)},
          {Label(msg::kCountCode), Edit("txtSayimKodu")
                                       .MaxLength(15)
                                       .Enabled(detailed)
                                       .As(count_code_)
                                       .Lookup(kCountLookup, "rhbSayimKodu")},
          {Label(msg::kWarehouse), Row{Integer("depo__1")
                                           .Value(codes.isEmpty() ? 0 : codes.first().toInt())
                                           .Width(6)
                                           .As(first_warehouse_)
                                           .Lookup(kWarehouseLookup, "DepoRehberBtn1"),
                                       Integer("depo__2")
                                           .Value(codes.isEmpty() ? 0 : codes.last().toInt())
                                           .Width(6)
                                           .As(last_warehouse_)
                                           .Lookup(kWarehouseLookup, "DepoRehberBtn2")}},
          {Label(msg::kAccount),
           Edit("cari_kodu").MaxLength(15).As(account_).Lookup(kAccountLookup, "CariRehberBtn")},
          {Label(msg::kProject), Edit("proje__1")
                                     .Width(15)
                                     .As(project_)
                                     .Visible(projects)
                                     .Lookup(kProjectLookup, "ProjeRehberBtn")},
          {Label(msg::kCostType), Combo("MalTipi").Items(CountCostTypes(20)).Index(0).As(cost_type_)},
          {Check("FarkVerMal", msg::kDifferencesOnly).As(differences_only_)},
          {Check("SayimYapilmamis", msg::kUncounted).As(uncounted_)},
          {Check("cbSeriDetay", msg::kSerials).As(serials_)},
          {Check("cbProjeBazindaBakiyeKontrol", msg::kByProject).As(by_project_).Visible(projects)},
          {Check("chkDinamikDepoSayimlariDahilEdilsin", msg::kCells).As(cells_).OnClick([this] {
            // Disabling alone wouldn't be enough, because the report reads the controls whether
            // enabled or not; a project left in the field would still filter the lines. Unticking
            // enables both again but doesn't bring their old values back.
            const bool cells = cells_->Checked();
            project_->setEnabled(!cells);
            if (cells) {
              project_->SetText({});
              by_project_->SetChecked(false);
            }
            by_project_->setEnabled(!cells);
          })},
      }),
      Spacer(),
  };
}

// Collects the options, tests that the count exists and starts the thread. Codes are trimmed, so a
// field holding just spaces counts as empty and sets no filter for account or project.
void TSayimSonucRaporu::RaporBtn1Click() {
  const bool detailed = GetCachedQuery(PRM_STOK).Letter("DETAYLI_SAYIM_SISTEMI", u'E') == u'E';
  Options options{.detailed = detailed,
                  .cells = cells_->Checked(),
                  .by_project = by_project_->Checked(),
                  .serials = serials_->Checked(),
                  .differences_only = differences_only_->Checked(),
                  .uncounted = uncounted_->Checked(),
                  .count_code = count_code_->Text().trimmed(),
                  .count_date = count_date_->AsDate(),
                  .first_day = first_day_->AsDate(),
                  .last_day = last_day_->AsDate(),
                  .first_warehouse = first_warehouse_->AsInteger(),
                  .last_warehouse = last_warehouse_->AsInteger(),
                  .account = account_->Text().trimmed(),
                  .project = project_->Text().trimmed(),
                  .cost_type = cost_type_->ItemIndex() + 1,
                  .variants = GV().EsnekYapVarMi,
                  .variant_restriction = YapKodKisit()};
  const QString exists =
      " SELECT COUNT(*) FROM SAYIM Where" + (detailed ? " SAYIM_KODU = " + SQLQuotedStr(options.count_code)
                                                      : " TARIH = " + DateToSQLLiteral(options.count_date));
  // With uncounted places requested the test is skipped, since such a report has rows to show even
  // when the count has no lines.
  if (!options.uncounted && QueryInt(SQLWithNoLock(exists)) <= 0) {
    ShowError(msg::kNoCount);
    return;
  }
  RunReport<CountResultThread>(options);
}
