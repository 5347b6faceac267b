/*
 * Lists a period's movements stock by stock with running quantity and amount balances, after a
 * carry-over of what came earlier and before a closing total. The click handler gathers the form's
 * controls into Options, and the thread walks the stock rows and writes one block per stock or one
 * per project of it. Carried and listed rows go through the same Counts, PriceOf and FiguresOf, so
 * warehouse, price and unit are treated alike in both. WriteStock has to set the unit's numerator
 * and denominator before it writes a block, because the figures of each row are converted with
 * them.
 */
#include "stock/reports/movement_listing.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/project_range.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kUnit = 757;
constexpr int kProject = 1154;
constexpr int kCarriedOver = 677;
constexpr int kTotal = 822;
constexpr int kVariantCode = 2359;
constexpr int kVariantName = 2401;
constexpr int kBranch = 1111;
constexpr int kBusinessUnit = 2448;
constexpr int kRecordNumber = 3391;
constexpr int kAtCostPrice = 16312;
constexpr int kOfficialNumber = 16313;
constexpr int kPrintRecordNumber = 16314;
}  // namespace msg

// Columns 1 to 12 of the heading: date, voucher, kind, price, the ins, the outs, the balances, the account
// and the warehouse.
constexpr int kHeadings[] = {588, 589, 590, 591, 594, 735, 595, 736, 767, 763, 592, 597};

struct Options {
  TDateTime first = 0;
  TDateTime last = 0;
  // With 0, and no warehouse restriction in the selection, Counts accepts the rows of all
  // warehouses.
  int warehouse = 0;
  int unit = 0;  // 0 to 4
  QChar first_kind = 'A', last_kind = 'M';
  QChar first_excluded = ' ', last_excluded = ' ';
  // Takes effect only together with special_cost, since PriceOf returns the row's own price before
  // looking at it otherwise.
  bool company_currency = false;
  // Besides the choice of price this adds the join to FATUIRS and leaves out certain rows of
  // quantity 0, see CommonClauses.
  bool cost_basis = false;
  bool special_cost = false;
  bool all_branches = false;
  bool by_project = false;
  QString project_range;  // on STHAR.PROJE_KODU
  bool official_number = false;
  bool record_number = false;
  QString variants;  // a condition on ESNYAPMASOTR
};

// Quantities are held in the chosen unit, already converted by FiguresOf. Amounts do not depend on
// the unit.
struct Sums {
  double in_quantity = 0, in_amount = 0, out_quantity = 0, out_amount = 0;

  void Add(const Sums& other) {
    in_quantity += other.in_quantity;
    in_amount += other.in_amount;
    out_quantity += other.out_quantity;
    out_amount += other.out_amount;
  }
};

// A direction other than G, in either case, counts as an issue, an empty one included.
bool IsReceipt(const TDataSet& row) { return row["STHAR_GCKOD"].AsString().toUpper() == "G"; }
QChar KindOfRow(const TDataSet& row) {
  const QString kind = row["STHAR_HTUR"].AsString();
  // A blank stands in for an empty kind, as front may not be called on an empty string. It matches
  // none of the kinds tested here.
  return kind.isEmpty() ? QChar(' ') : kind.front();
}

// What a movement's voucher number opens.
CellLink DocumentLink(const TDataSet& row) {
  const QString document = row["STHAR_FTIRSIP"].AsString().trimmed();
  const QString number = row["FISNO"].AsString();
  const QString account = row["STHAR_ACIKLAMA"].AsString();
  const QChar kind = KindOfRow(row);
  const QString source = row["BELGE_TIPI"].AsString();
  const QString voucher_kind = row["STHAR_BGTIP"].AsString().trimmed();
  const bool warehouse_voucher = row["C_YEDEK6"].AsString() == "X";
  static const QHash<QString, TKavLinkAction> kByDocument = {
      {"1", ActSatFat}, {"2", ActAlisFat}, {"3", ActSatIrs}, {"4", ActAlisIrs}};
  // The document type decides first, and the movement's kind is looked at only when the type is
  // none of those handled here. A row of type 1 opens a sales invoice whatever its kind.
  if (kByDocument.contains(document)) return {kByDocument[document], number, account};
  if (document == "8" || document == "9") {
    // Types 8 and 9 share one action unless C_YEDEK6 holds X. Only then does the type tell issue
    // from receipt.
    if (!warehouse_voucher) return {ActDAT, number, account};
    return {document == "8" ? ActAmbarCikis : ActAmbarGiris, number, account};
  }
  if (kind == u'A' && source == "H") return {ActMamulParcalama, number};
  // Kind C always returns here, so the tests below never see it. The source picks the voucher, and
  // a source other than B, D or G leads to the last action.
  if (kind == u'C') {
    if (source == "B" || source == "D") return {ActSUsk, number};
    if (source == "G") return {ActTUsk, number};
    return {ActUretSonFis, number};
  }
  // From here on a later match replaces an earlier one: a row of kind E with document Z and
  // voucher kind M ends up with ActMustahsil. When nothing matches, the link stays empty.
  CellLink link;
  // The number is split at its slash, so 125/3 opens with 125 as the number and 3 as the second
  // argument. Without a slash the second argument is empty.
  if (kind == u'D' || (kind == u'E' && document == "Z"))
    link = {ActGenelDekont, number.section('/', 0, 0), number.section('/', 1)};
  if (kind == u'G' || (kind == u'E' && voucher_kind == "M")) link = {ActMustahsil, number};
  if (kind == u'E' && document.isEmpty() && voucher_kind.isEmpty()) link = {ActNakliye, number};
  return link;
}

class MovementListingThread : public StockReportThread {
 public:
  MovementListingThread(TRaporForm& form, const Options& options)
      : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    // When the selection restricts the warehouse, the stock rows of the chosen warehouses are read
    // and each lists its own movements. Otherwise only the rows of warehouse 0 are read, so that a
    // stock is not listed once for each of its warehouses.
    warehouse_restricted_ = Selection().Restricts("STOKANA.DEPO_KODU");
    QString condition = "1 = 1";
    if (!warehouse_restricted_) condition += " AND STOKANA.DEPO_KODU = 0";
    if (!options_.all_branches) condition += " AND " + Session().WhereXValue();
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, "SELECT STOKANA.* FROM STOKANA", condition);
    SetColumns(Columns());

    for (const auto& stock : stocks) {
      if (GetTerminated()) return;
      const QString code = stock["STOK_KODU"].AsString();
      const int warehouse = warehouse_restricted_ ? stock["DEPO_KODU"].AsInteger() : options_.warehouse;
      // With all branches the movements are read across branches, so another branch's row for the
      // same stock would print the same block again.
      if (options_.all_branches && !FirstOfBranches(stock, warehouse)) continue;
      ShowStockProgress(code, stocks);
      WriteStock(stock, warehouse);
    }
  }

  // The voucher and the variant's description take their usual width, not their longest; the pages repeat
  // no rows, since each stock has headings of its own, and keep their size.
  void ModifyColumns() override {
    TRaporForm& form = RapFrm();
    form.SetExceptionalColumns(2, true);
    form.SetExceptionalColumns(14, true);
    form.RaporBook->PrintTitles = "\" \"";
    form.RaporBook->PrintScaleFitToPage = false;
  }

  // The order here must match the order in which WriteMovement fills its values: twelve headings,
  // then project, variant code and name, branch, business unit and record number, 18 in all.
  // Optional columns are entered even when their condition is off, so positions stay the same.
  std::vector<ReportColumn> Columns() const {
    std::vector<ReportColumn> columns;
    for (const int heading : kHeadings) columns.emplace_back(heading);
    columns.push_back(ReportColumn(msg::kProject).If(Session().Proje_Uygulamasi));
    columns.push_back(ReportColumn(msg::kVariantCode).If(variants_));
    columns.push_back(ReportColumn(msg::kVariantName).If(variants_));
    columns.push_back(ReportColumn(msg::kBranch).If(options_.all_branches));
    columns.push_back(ReportColumn(msg::kBusinessUnit).If(options_.all_branches && GV().HoldingMi()));
    columns.push_back(ReportColumn(msg::kRecordNumber).If(options_.record_number));
    return columns;
  }

  void WriteStock(const TDataSet& stock, int warehouse) {
    const StockUnit& unit = kStockUnits[options_.unit];
    // A unit without a numerator or denominator column has the factor 1.
    numerator_ = unit.numerator ? stock[unit.numerator].AsFloat() : 1;
    denominator_ = unit.denominator ? stock[unit.denominator].AsFloat() : 1;
    // Zeros become 1 because both factors serve as divisors: the denominator for quantities in
    // FiguresOf, the numerator for the price in WriteMovement.
    if (numerator_ == 0) numerator_ = 1;
    if (denominator_ == 0) denominator_ = 1;
    const QString code = stock["STOK_KODU"].AsString();
    WriteTitle({GetMessageText(msg::kStockCode),
                {code, {ActStsabit, code}},
                GetMessageText(msg::kUnit),
                stock[unit.name].AsString()});
    WriteTitle({GetMessageText(msg::kStockName), stock["STOK_ADI"].AsString()});

    Sums stock_sums;
    if (!options_.by_project) {
      WriteBlock(code, warehouse,
                 options_.project_range.isEmpty() ? QString() : " AND " + options_.project_range, stock_sums);
    } else {
      bool written = false;
      for (const QString& project : ProjectsOf(code)) {
        if (GetTerminated()) return;
        WriteTitle({GetMessageText(msg::kProject), project});
        // Starts from zero for each project, so its balances and total are its own. The stock's
        // total is gathered separately in stock_sums.
        Sums project_sums;
        WriteBlock(code, warehouse,
                   project.isEmpty() ? " AND STHAR.PROJE_KODU IS NULL"
                                     : " AND STHAR.PROJE_KODU = " + SQLQuotedStr(project),
                   project_sums);
        stock_sums.Add(project_sums);
        written = true;
      }
      // The stock's total closes its project blocks; a stock without any has none.
      if (written) WriteSums(stock_sums, stock_sums.in_amount - stock_sums.out_amount);
    }
    WriteTitle({});
  }

  QStringList ProjectsOf(const QString& code) const {
    QString sql = "SELECT DISTINCT(PROJE_KODU) FROM STHAR WHERE STOK_KODU = " + SQLQuotedStr(code);
    if (EsnekYapAktifMi(options_.variants))
      sql += " AND " + YapKodKisitYap(options_.variants, "STHAR.YAPKOD", false);
    // A project range replaces the query on movements, and the projects then come from PROJE. The
    // range was written for STHAR, so STHAR.PROJE_KODU has to become PROJE.PROJE_KODU. The
    // replacement works on a copy because replace changes the string in place and the options are
    // constant.
    if (!options_.project_range.isEmpty())
      sql =
          "SELECT PROJE_KODU FROM PROJE WHERE " + QString(options_.project_range).replace("STHAR.", "PROJE.");
    QStringList projects;
    for (const auto& row : TXQuery(sql)) projects.append(row["PROJE_KODU"].AsString());
    return projects;
  }

  // The carry-over, the movements and the total of one stock, or of one of its projects.
  void WriteBlock(const QString& code, int warehouse, const QString& project, Sums& sums) {
    WriteHeadings();
    double quantity_balance = 0;
    double amount_balance = 0;
    const Sums carried = CarryOver(code, warehouse, project);
    // Ins and outs are added, not subtracted, so 5 in and 5 out still give a carry-over line
    // although the balance is 0. Without a carry-over line both balances start from 0.
    if (carried.in_quantity + carried.out_quantity != 0 || carried.in_amount + carried.out_amount > 0) {
      quantity_balance = carried.in_quantity - carried.out_quantity;
      amount_balance = carried.in_amount - carried.out_amount;
      ReportValues values(10);
      // The carry-over shows its quantities beside its amounts, and the total sums both.
      values[0] = GetMessageText(msg::kCarriedOver);
      values[4] = {carried.in_quantity, kdstMiktar};
      values[5] = {carried.in_amount, kdstTutar};
      values[6] = {carried.out_quantity, kdstMiktar};
      values[7] = {carried.out_amount, kdstTutar};
      values[8] = {quantity_balance, kdstMiktar};
      values[9] = {amount_balance, kdstTutar};
      WriteLine(values);
      // The total includes the carry-over, which keeps it in step with the last running balance.
      // With 10 in and 4 out carried and a receipt of 5 listed, the balance goes from 6 to 11 and
      // the total shows 15 in, 4 out and 11.
      sums.Add(carried);
    }

    TXQuery movements;
    movements.MakeQueryUniDirect();
    movements.RecSQL(MovementSql(code, project));
    for (const auto& row : movements) {
      if (GetTerminated()) return;
      // The warehouse is tested here and not in the query, so a row of another warehouse must be
      // skipped before it reaches the sums and balances.
      if (!Counts(row, warehouse)) continue;
      const double price = PriceOf(row);
      const Sums line = FiguresOf(row, price);
      sums.Add(line);
      quantity_balance += line.in_quantity - line.out_quantity;
      amount_balance += line.in_amount - line.out_amount;
      WriteMovement(row, price, line, quantity_balance, amount_balance);
    }
    WriteSums(sums, amount_balance);
  }

  // The quantity balance is worked out from the sums, while the amount balance comes from the
  // caller: the running one for a block, ins less outs for a stock's total over its projects.
  void WriteSums(const Sums& sums, double amount_balance) {
    ReportValues values(10);
    values[0] = GetMessageText(msg::kTotal);
    values[4] = {sums.in_quantity, kdstMiktar};
    values[5] = {sums.in_amount, kdstTutar};
    values[6] = {sums.out_quantity, kdstMiktar};
    values[7] = {sums.out_amount, kdstTutar};
    values[8] = {sums.in_quantity - sums.out_quantity, kdstMiktar};
    values[9] = {amount_balance, kdstTutar};
    WriteLine(values, kTotalStyle);
  }

  // Shared by the carry-over and the listing, so that a row left out of one is left out of the
  // other. Kind N is dropped in both. At cost basis, rows of document 2 and kind H with quantity 0
  // and a positive F_YEDEK3 go too. The bracket opened in the first line is closed only after that
  // optional part.
  QString CommonClauses(const QString& project) const {
    QString sql = " AND (STHAR.STHAR_HTUR <> 'N'";
    if (options_.cost_basis)
      sql +=
          " AND (NOT (STHAR.STHAR_FTIRSIP = '2' AND STHAR.STHAR_HTUR = 'H' AND STHAR.STHAR_GCMIK = 0 AND "
          "STHAR.F_YEDEK3 > 0))";
    sql += ")" + project + BranchClause(options_.all_branches);
    if (!options_.variants.isEmpty())
      sql += " AND " + YapKodKisitYap(options_.variants, "STHAR.YAPKOD", false);
    return sql;
  }

  // Supplies FATTIPI, which PriceOf needs at cost basis for receipts of kind H. All of type,
  // number, account and branch are matched, because an invoice number found under two accounts
  // would otherwise double the movement. The outer join keeps movements that have no invoice.
  QString Joins() const {
    QString sql;
    if (options_.cost_basis)
      sql +=
          " LEFT OUTER JOIN FATUIRS ON (STHAR.STHAR_FTIRSIP = FATUIRS.FTIRSIP AND STHAR.FISNO = "
          "FATUIRS.FATIRS_NO AND STHAR.STHAR_ACIKLAMA = FATUIRS.CARI_KODU AND STHAR.SUBE_KODU = "
          "FATUIRS.SUBE_KODU)";
    return sql;
  }

  // Takes the rows strictly before the first date, so movements of that day belong to the listing
  // and are not counted twice. Rows are read one by one instead of being summed in SQL, since both
  // the price column and the side an amount falls on vary from row to row.
  Sums CarryOver(const QString& code, int warehouse, const QString& project) const {
    TXQuery rows;
    rows.MakeQueryUniDirect();
    rows.RecSQL(QString("SELECT STHAR.*") + (options_.cost_basis ? ", FATUIRS.TIPI FATTIPI" : "") +
                " FROM STHAR" + Joins() + " WHERE (STHAR.STOK_KODU = " + SQLQuotedStr(code) +
                ") AND (STHAR.STHAR_TARIH < " + DateToSQLLiteral(options_.first) + ")" +
                CommonClauses(project));
    // In the chosen unit, and a cost row as the listing counts it.
    Sums sums;
    for (const auto& row : rows)
      if (Counts(row, warehouse)) sums.Add(FiguresOf(row, PriceOf(row)));
    return sums;
  }

  // Each optional column needs its join under the same option, and WriteMovement reads it under
  // that option too. Changing one of the three alone would break the query or ask for a field it
  // does not return.
  QString MovementSql(const QString& code, const QString& project) const {
    QString sql = "SELECT STHAR.*, TBLCASABIT.CARI_ISIM XCARI_ISIM, TBLSTOKURS.BELGE_TIPI";
    if (options_.cost_basis) sql += ", FATUIRS.TIPI FATTIPI";
    if (variants_) sql += ", YAPMASOTR.CLC_YAPACIK";
    if (options_.all_branches) sql += ", TBLSUBELER.ISLETME_KODU ISLETME_KODU";
    sql += " FROM STHAR" + Joins();
    // STHAR has no description of its variant.
    if (variants_) sql += YapKodAciklamaJoinYap(options_.variants, "STHAR.YAPKOD");
    // The test on kind C sits in the join and not in the WHERE clause. Such movements stay in the
    // listing and merely get no account name.
    sql += " LEFT OUTER JOIN TBLCASABIT" + NoLockHint() +
           " ON (TBLCASABIT.CARI_KOD = STHAR.STHAR_ACIKLAMA AND STHAR.STHAR_HTUR <> 'C')";
    if (options_.all_branches)
      sql += " LEFT JOIN TBLSUBELER" + NoLockHint() + " ON (STHAR.SUBE_KODU = TBLSUBELER.SUBE_KODU)";
    sql += " LEFT OUTER JOIN TBLSTOKURS" + NoLockHint() +
           " ON (TBLSTOKURS.URETSON_FISNO = STHAR.FISNO AND TBLSTOKURS.SUBE_KODU = STHAR.SUBE_KODU)";
    // The record number settles the order within a day. The running balances depend on it, because
    // rows of equal date could otherwise come in a different order from one run to the next.
    sql += " WHERE (STHAR.STOK_KODU = " + SQLQuotedStr(code) + ")" +
           DateRangeClause(options_.first, options_.last) +
           KindRangeClause(options_.first_kind, options_.last_kind) +
           ExcludedKindsClause(options_.first_excluded, options_.last_excluded) + CommonClauses(project) +
           " ORDER BY STHAR.STHAR_TARIH, STHAR.INCKEYNO";
    return sql;
  }

  // A warehouse restriction keeps the rows of the stock row's warehouse, a warehouse on the form its own.
  bool Counts(const TDataSet& row, int warehouse) const {
    // Under a restriction the comparison is made for warehouse 0 as well, so a stock row of
    // warehouse 0 keeps only the movements of warehouse 0.
    if (!warehouse_restricted_ && warehouse == 0) return true;
    return row["DEPO_KODU"].AsInteger() == warehouse;
  }

  // Without special costing the row's own price stands, the company's currency too.
  double PriceOf(const TDataSet& row) const {
    if (!options_.special_cost) return row["STHAR_NF"].AsFloat();
    const QString cost_column = options_.company_currency ? "FIRMA_DOVMAL" : "STHAR_IAF";
    // The cost column is used only for the cases below. Other rows go on to the last line and take
    // their ordinary price, in the company's currency if that was chosen.
    if (options_.special_cost && options_.cost_basis) {
      const QChar kind = KindOfRow(row);
      const bool receipt = IsReceipt(row);
      // At cost are issues of kinds G to M, receipts of kinds L and M, and receipts of kind H
      // whose invoice type is 4 or 5. With STHAR_NF 12 and STHAR_IAF 9, an issue of kind J is
      // priced at 9 and a receipt of kind J at 12.
      const bool at_cost =
          (!receipt && kind >= u'G' && kind <= u'M') || (receipt && (kind == u'L' || kind == u'M')) ||
          (receipt && kind == u'H' && (row["FATTIPI"].AsString() == "4" || row["FATTIPI"].AsString() == "5"));
      if (at_cost) return row[cost_column].AsFloat();
      // An issue of the cost kind takes FIRMA_DOVMAL when its text contains DEGERLEME, in capitals
      // as the search is case-sensitive. Other cost rows fall through to FIRMA_DOVTUT.
      if (options_.company_currency && !receipt && kind == QChar(kCostKind) &&
          row["STHAR_ACIKLAMA"].AsString().contains("DEGERLEME"))
        return row["FIRMA_DOVMAL"].AsFloat();
    }
    return row[options_.company_currency ? "FIRMA_DOVTUT" : "STHAR_NF"].AsFloat();
  }

  Sums FiguresOf(const TDataSet& row, double price) const {
    const double quantity = row["STHAR_GCMIK"].AsFloat();
    // Only the quantity is converted. With numerator 1 and denominator 12, a quantity of 24 shows
    // as 2, while the amount is still the price times 24.
    const double shown = quantity * numerator_ / denominator_;
    Sums line;
    const bool cost = KindOfRow(row) == QChar(kCostKind);
    if (IsReceipt(row)) {
      line.in_quantity = shown;
      // For a cost row the price is itself the amount and its sign picks the side. A receipt at 50
      // adds 50 to the ins, and one at -50 adds 50 to the outs. The conditional yields the field
      // itself, so the assignment writes to the side chosen.
      if (cost)
        (price <= 0 ? line.out_amount : line.in_amount) = std::abs(price);
      else
        line.in_amount = price * quantity;
    } else {
      line.out_quantity = shown;
      // The mirror of the receipt: an issue at 50 goes to the outs and one at -50 to the ins, so
      // both sides hold amounts without a sign.
      if (cost)
        (price <= 0 ? line.in_amount : line.out_amount) = std::abs(price);
      else
        line.out_amount = price * quantity;
    }
    return line;
  }

  // Only documents 1 and 2 are looked up, with one query per listed row. When the lookup gives an
  // empty number, the voucher's own is printed, so the cell is not left blank for want of an
  // official one.
  QString DocumentNumber(const TDataSet& row) const {
    const QString document = row["STHAR_FTIRSIP"].AsString().trimmed();
    if (!options_.official_number || (document != "1" && document != "2")) return row["FISNO"].AsString();
    const QString official = QueryString("SELECT GIB_FATIRS_NO FROM TBLFATUIRS" + NoLockHint() +
                                             "WHERE FTIRSIP = $0 AND FATIRS_NO = $1 AND CARI_KODU = $2",
                                         document, row["FISNO"].AsString(), row["STHAR_ACIKLAMA"].AsString());
    return official.isEmpty() ? row["FISNO"].AsString() : official;
  }

  void WriteMovement(const TDataSet& row, double price, const Sums& line, double quantity_balance,
                     double amount_balance) {
    const QChar kind = KindOfRow(row);
    const QString account_name = row["XCARI_ISIM"].AsString();
    // For kinds C, B, A, D and F, and where no account name was found, the column shows the
    // movement's STHAR_ACIKLAMA instead.
    const bool named = !QString("CBADF").contains(kind) && !account_name.isEmpty();
    const QString warehouse = row["DEPO_KODU"].AsString();
    const QString project = row["PROJE_KODU"].AsString();
    // The price is converted the opposite way to the quantity, so that the two still multiply to
    // the amount. With numerator 1 and denominator 12, a price of 5 shows as 60, and 2 units at 60
    // make the same 120 as 24 at 5.
    ReportValues values{DateToStr(row["STHAR_TARIH"].AsDateTime()),
                        {DocumentNumber(row), DocumentLink(row)},
                        MovementKindName(kind),
                        {price * denominator_ / numerator_, kdstFiyat},
                        {line.in_quantity, kdstMiktar},
                        {line.in_amount, kdstTutar},
                        {line.out_quantity, kdstMiktar},
                        {line.out_amount, kdstTutar},
                        {quantity_balance, kdstMiktar},
                        {amount_balance, kdstTutar},
                        named ? account_name : row["STHAR_ACIKLAMA"].AsString(),
                        {warehouse, {ActDepoKodu, warehouse}},
                        {project, project.isEmpty() ? CellLink() : CellLink{ActProje, project}}};
    const QString variant = variants_ ? row["YAPKOD"].AsString() : QString();
    // Values of columns that are switched off are pushed as empty strings, which keeps those after
    // them in place. The variant's link is left empty when there is no code to open.
    values.push_back({variant, variant.isEmpty() ? CellLink() : CellLink{ActYapilandirma, variant}});
    values.push_back(variants_ ? row["CLC_YAPACIK"].AsString() : QString());
    values.push_back(options_.all_branches ? row["SUBE_KODU"].AsString() : QString());
    values.push_back(options_.all_branches ? row["ISLETME_KODU"].AsString() : QString());
    values.push_back(options_.record_number ? row["INCKEYNO"].AsString() : QString());
    WriteLine(values);
  }

  const Options options_;
  bool warehouse_restricted_ = false;
  double numerator_ = 1, denominator_ = 1;
};

}  // namespace

TStHarDokForm::TStHarDokForm(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

Node TStHarDokForm::GeneralPage() {
  // The parameter both ticks the cost price box and enables it. Where special costing is off the
  // box stays unticked and cannot be changed, so cost_basis is false.
  const bool special_cost = ReadStockReportParameters().special_cost;
  return Column{
      Fields({
          DateRange(report_caption::kDateRange, "Tarih__1", "Tarih__2", Tarih__1, Tarih__2),
          WarehouseEdit("DepoKodu", DepoKodu),
          {Label(report_caption::kUnit),
           Combo("OlcuBr_RG", {"1", "2", "3", Choice(2078), Choice(2079)}).Index(0).As(OlcuBr_RG)},
          KindRange(report_caption::kKindRange, "Tip_1", "Tip_2", Tip_1, Tip_2),
          KindRange(report_caption::kExcludedKinds, "htip_1", "htip_2", htip_1, htip_2, true),
          {Check("dovtutbas", report_caption::kCompanyCurrency).As(dovtutbas)},
          {Check("chbMaliyetFiyatiBazAlinsin", msg::kAtCostPrice)
               .Checked(special_cost)
               .Enabled(special_cost)
               .As(chbMaliyetFiyatiBazAlinsin)},
          BranchesBox("CBSubelerDahil", CBSubelerDahil, GV().MerkezMi),
          ProjectRange(PrjRhb),
          {Check("chbResmiNoBasilsin", msg::kOfficialNumber).As(chbResmiNoBasilsin)},
          {Check("chbKayitSiraNoBasilsin", msg::kPrintRecordNumber).As(chbKayitSiraNoBasilsin)},
      }),
      Spacer(),
  };
}

void TStHarDokForm::RaporBtn1Click() {
  // The unit list returns a negative index when nothing is selected, which is raised to 0, as the
  // value indexes kStockUnits. The project range is qualified with STHAR because the queries join
  // further tables, and ProjectsOf relies on that prefix when it rewrites the range for PROJE.
  const Options options{.first = Tarih__1->AsDate(),
                        .last = Tarih__2->AsDate(),
                        .warehouse = WarehouseOf(*DepoKodu),
                        .unit = std::max(0, OlcuBr_RG->ItemIndex()),
                        .first_kind = KindOf(*Tip_1),
                        .last_kind = KindOf(*Tip_2),
                        .first_excluded = KindOf(*htip_1),
                        .last_excluded = KindOf(*htip_2),
                        .company_currency = dovtutbas->Checked(),
                        .cost_basis = chbMaliyetFiyatiBazAlinsin->Checked(),
                        .special_cost = ReadStockReportParameters().special_cost,
                        .all_branches = GV().MerkezMi && CBSubelerDahil->Checked(),
                        .by_project = PrjRhb->GetKirilimYap(),
                        .project_range = PrjRhb->SqlTableNameKisit("STHAR"),
                        .official_number = chbResmiNoBasilsin->Checked(),
                        .record_number = chbKayitSiraNoBasilsin->Checked(),
                        .variants = YapKodKisit()};
  RunReport<MovementListingThread>(options);
}
