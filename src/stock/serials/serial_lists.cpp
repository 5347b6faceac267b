/*
 * Produces two stock reports on serial numbers. On the report button each form copies its fields
 * into an options struct and runs its own thread class with it, so the criteria are fixed at the
 * click. A thread opens the stocks, sets the columns and headings, then queries the quantities
 * stock by stock, writes its lines and closes with the totals. One report gives the balance of
 * single serials; the other sets the quantities of stock movements against those of the serials. A
 * run that is stopped returns before the totals.
 */
#include "stock/serials/serial_lists.h"

#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/company_queries.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/code_frame.h"
#include "stock/variants/query_frame.h"
#include "stock/variants/variant_sql.h"
#include "stock/warehouses/warehouse_lookup.h"

namespace {

namespace msg {
constexpr int kProgress = 815;
constexpr int kStockCode = 506;
constexpr int kDate = 588;
constexpr int kStockName = 507;
constexpr int kUnit = 744;
constexpr int kSerial = 1003;
constexpr int kSecondSerial = 1859;
constexpr int kWarehouse = 556;
constexpr int kReceived = 557;
constexpr int kIssued = 558;
constexpr int kBalance = 559;
constexpr int kStockReceipts = 697;
constexpr int kStockIssues = 698;
constexpr int kSerialReceipts = 692;
constexpr int kSerialIssues = 693;
constexpr int kReceiptsDifference = 695;
constexpr int kIssuesDifference = 699;
constexpr int kWarehouseCode = 556;
constexpr int kSerialNumber = 1003;
constexpr int kSerialNumber2 = 1859;
constexpr int kDescription1 = 16618;
constexpr int kDescription2 = 16619;
constexpr int kNoZeroBalances = 16620;
constexpr int kNoNegativeBalances = 16621;
}  // namespace msg

// Both edits start at 0, which the reports take as no limit, and are enabled only when
// GV().Local_Depo is set. The references must be to members that live as long as the form, because
// the exit handler uses them after this function has returned.
FieldEntry WarehouseRange(TCustomEdit*& from, TCustomEdit*& to) {
  const auto edit = [](const char* name, TCustomEdit*& target) {
    return Integer(name)
        .Value(0)
        .Width(6)
        .Enabled(GV().Local_Depo)
        .As(target)
        .Lookup(BranchWarehouseLookup, QString(name) + "Rehber")
        .OnExit([&target] {
          // Text that does not read as a whole number, a blank field included, ends in Abort.
          bool number = false;
          target->Text().trimmed().toInt(&number);
          if (!number) Abort();
        });
  };
  return {Label(msg::kWarehouseCode), FromTo(edit("Depo__1", from), edit("Depo__2", to))};
}

QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString DateLiteral(TDateTime date) { return DateToSQLLiteral(date); }

struct BalanceOptions {
  QString serial;
  QString second;
  QString description1;
  QString description2;
  bool hide_zero = false;
  bool hide_negative = false;
  int first_warehouse = 0;
  int last_warehouse = 0;
  TDateTime first = 0;
  TDateTime last = 0;
  QString variants;
};

// The query delivers receipts and issues as separate rows, so KavrelExecute collects neighbouring
// rows in a Group and writes it as one line when the next row no longer fits.
class SerialBalanceThread : public StockReportThread {
 public:
  SerialBalanceThread(TRaporForm& form, const BalanceOptions& options)
      : StockReportThread(form), options_(options) {}

 private:
  // The serials of one stock and variant that follow each other with the same second serial, in a warehouse
  // or, where the first came in without one, in all.
  struct Group {
    QString serial;
    QString second;
    int warehouse = 0;
    double received = 0;
    double issued = 0;
  };

  void KavrelExecute() override {
    QString condition = "(" + Session().WhereXValue() + ") AND STOKANA.DEPO_KODU = 0";
    if (EsnekYapAktifMi(options_.variants))
      condition += " AND " + YapKodKisitYap(options_.variants, "STOKANA.YAPKOD", false);
    TXQuery stocks;
    // YAPKOD is selected only in the variant query, so it may be read from a stock only while
    // variants_ is set.
    OpenStocks(stocks,
               variants_ ? "SELECT STOKANA.Stok_Kodu,STOKANA.STOK_ADI,STOKANA.olcu_br1,STOKANA.YAPKOD,"
                           "STOKANA.YAPACIK FROM StokAnaESNEK STOKANA"
                         : "SELECT STOKANA.Stok_Kodu,STOKANA.STOK_ADI,STOKANA.olcu_br1 FROM StokAna STOKANA",
               condition);
    std::vector<ReportColumn> columns = StockColumns();
    // Write appends its values after StockValues in this same order; the two lists must stay in
    // step.
    columns.insert(columns.end(), {{msg::kUnit},
                                   {msg::kSerial},
                                   {msg::kSecondSerial},
                                   {msg::kWarehouse, ActDepoKodu},
                                   {msg::kReceived, kdstMiktar, ReportColumn::kSummed},
                                   {msg::kIssued, kdstMiktar, ReportColumn::kSummed},
                                   {msg::kBalance, kdstMiktar, ReportColumn::kSummed}});
    SetColumns(std::move(columns));
    WriteHeadings();
    for (const auto& stock : stocks) {
      // Asked for each stock and again for each serial row, so a stop does not have to wait for a
      // long stock to finish.
      if (GetTerminated()) return;
      const QString code = stock["STOK_KODU"].AsString();
      ShowStockProgress(code, stocks);
      std::optional<Group> group;
      for (const auto& row : TXQuery(SerialsSql(code, variants_ ? stock["YAPKOD"].AsString() : QString()))) {
        if (GetTerminated()) return;
        const QString serial = row["SERI_NO"].AsString();
        const QString second = row["ACIK1"].AsString();
        const int warehouse = row["DEPOKOD"].AsInteger();
        // A row of S1 in warehouse 0 with 5 received and the next in warehouse 3 with 2 issued,
        // both with the same second serial, join into one line for warehouse 0 with balance 3. Had
        // the first been in warehouse 1, the second would open a line of its own. Letter case is
        // ignored in both serial numbers.
        const bool continues = group && serial.compare(group->serial, Qt::CaseInsensitive) == 0 &&
                               second.compare(group->second, Qt::CaseInsensitive) == 0 &&
                               (group->warehouse == 0 || group->warehouse == warehouse);
        if (!continues) {
          if (group) Write(stock, *group);
          group = Group{serial, second, warehouse};
        }
        (row["GCKOD"].AsString() == "G" ? group->received : group->issued) += row["MIKTAR"].AsFloat();
      }
      // The loop writes a group only when the next one begins, so the last is still open here; a
      // stock without serials has none.
      if (group) Write(stock, *group);
    }
    WriteTotals();
  }

  // Gives one row for each serial, warehouse, second serial and direction. KavrelExecute compares
  // a row only with the group just before it, so without this order one serial could be split over
  // several lines.
  QString SerialsSql(const QString& stock, const QString& variant) const {
    const bool by_warehouse = GV().Local_Depo;
    // Replaces a null second serial; the same expression must stand in the select list, the
    // grouping and the order.
    const QString second = SQLIsNull("SERITRA.ACIK1", ftString);
    QString sql = "Select SERITRA.Seri_No SERI_NO,SERITRA.GcKod GCKOD,sum(SERITRA.miktar) MIKTAR," + second +
                  " ACIK1,SERITRA.DepoKod DEPOKOD from " + (by_warehouse ? "stokdp," : "") + "SERITRA" +
                  " Left Outer Join Sthar " + NoLockHint() + " On (SERITRA.Stra_Inc=STHAR.Inckeyno)" +
                  " Where seritra.Stok_Kodu = " + Quoted(stock);
    // A stock row without a variant takes the serials whose movement has none and, through the
    // outer join, also those without a movement row.
    if (variants_)
      sql += variant.isEmpty() ? " AND STHAR.YAPKOD IS NULL " : " AND STHAR.YAPKOD = " + Quoted(variant);
    sql += " and SERITRA.Tarih Between " + DateLiteral(options_.first) + " and " +
           DateLiteral(options_.last) + " and seritra.SUBE_KODU = " + QString::number(GV().Kavrel_Sube()) +
           " and Seritra.Kayit_Tipi <> 'P'";
    const std::pair<const QString&, const char*> filters[] = {{options_.serial, "SERITRA.Seri_No"},
                                                              {options_.second, "SERITRA.Acik1"},
                                                              {options_.description1, "SERITRA.Acik2"},
                                                              {options_.description2, "SERITRA.Acik3"}};
    // The texts are LIKE patterns: a % typed by the user works as a wildcard, and a text without
    // one has to match in full. An empty text sets no condition.
    for (const auto& [pattern, column] : filters)
      if (!pattern.isEmpty()) sql += QString(" and ") + column + " like " + Quoted(pattern);
    // Both ends must be filled: 1 to 3 limits the warehouses, while 0 to 3 sets no limit here.
    if (options_.first_warehouse != 0 && options_.last_warehouse != 0)
      sql += " and SERITRA.Depokod Between " + QString::number(options_.first_warehouse) + " and " +
             QString::number(options_.last_warehouse);
    // Without this condition the comma join would pair each serial with every row of stokdp and
    // multiply the sums. With it, serials in a warehouse that stokdp does not list drop out.
    if (by_warehouse) sql += " and (seritra.Depokod= stokdp.Depo_kodu) ";
    // With DEP_TRANS_ONAYLI on, movements of kind 9 count only when EXPORTMIK is 0. The blank
    // default keeps rows whose kind is null, since comparing null with '9' would drop them.
    if (GetCachedQuery(PRM_SFATURA).Yes("DEP_TRANS_ONAYLI"))
      sql += " AND ((STHAR.EXPORTMIK = 0 AND STHAR.STHAR_FTIRSIP = '9') OR " +
             SQLIsNullDefault("STHAR.STHAR_FTIRSIP", " ") + " <> '9')";
    return sql + " Group By SERITRA.Seri_No,SERITRA.DepoKod," + second +
           ",SERITRA.GcKod Order By SERITRA.Seri_No," + "SERITRA.depokod," + second + ",SERITRA.GcKod";
  }

  void Write(const TDataSet& stock, const Group& group) {
    // Received 4 and issued 6 in the period give -2, which is printed unless hide_negative is set.
    // The two switches are independent: hide_negative alone still prints balances of 0.
    const double balance = group.received - group.issued;
    if (options_.hide_zero && balance == 0) return;
    if (options_.hide_negative && balance < 0) return;
    ReportValues values = StockValues(stock);
    values.insert(values.end(), {stock["OLCU_BR1"].AsString(),
                                 group.serial,
                                 group.second,
                                 QString::number(group.warehouse),
                                 {group.received, kdstMiktar},
                                 {group.issued, kdstMiktar},
                                 {balance, kdstMiktar}});
    WriteLine(stock, std::move(values));
  }

  // A copy, so the thread does not depend on the struct that the click handler builds on the spot.
  const BalanceOptions options_;
};

struct AuditOptions {
  int first_warehouse = 0;
  int last_warehouse = 0;
  TDateTime first = 0;
  TDateTime last = 0;
};

// Makes four sums for each stock row, from two sources in two directions. A difference of 0 means
// that movements and serials agree.
class SerialAuditThread : public StockReportThread {
 public:
  SerialAuditThread(TRaporForm& form, const AuditOptions& options)
      : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    QString condition = Session().WhereXValue();
    // Without warehouses only the rows for warehouse 0 or none are read. With them, 2 to 5 limits
    // the range, while 0 to 5 reads the rows of every warehouse except 0.
    if (!by_warehouse_)
      condition += " and ((STOKANA.Depo_kodu = 0) or (STOKANA.Depo_kodu is null))";
    else if (options_.first_warehouse != 0 && options_.last_warehouse != 0)
      condition += " and STOKANA.Depo_kodu Between " + QString::number(options_.first_warehouse) + " and " +
                   QString::number(options_.last_warehouse);
    else
      condition += " and (STOKANA.Depo_kodu <> 0)";
    TXQuery stocks;
    OpenStocks(stocks, "SELECT STOKANA.Stok_Kodu,STOKANA.STOK_ADI,STOKANA.Depo_Kodu FROM STOKANA", condition);
    SetColumns({{msg::kStockCode, ActStsabit},
                {msg::kStockName},
                ReportColumn(msg::kWarehouseCode, ActDepoKodu).If(by_warehouse_),
                {msg::kStockReceipts, kdstMiktar, ReportColumn::kSummed},
                {msg::kStockIssues, kdstMiktar, ReportColumn::kSummed},
                {msg::kSerialReceipts, kdstMiktar, ReportColumn::kSummed},
                {msg::kSerialIssues, kdstMiktar, ReportColumn::kSummed},
                {msg::kReceiptsDifference, kdstMiktar, ReportColumn::kSummed},
                {msg::kIssuesDifference, kdstMiktar, ReportColumn::kSummed}});
    WriteHeadings();
    for (const auto& stock : stocks) {
      if (GetTerminated()) return;
      const QString code = stock["STOK_KODU"].AsString();
      const int warehouse = stock["DEPO_KODU"].AsInteger();
      ShowProgress(TimeToStr(Now()) + " " + GetMessageText(msg::kProgress) + code, &stocks);
      const double stock_in = Movements(code, warehouse, "G");
      const double stock_out = Movements(code, warehouse, "C");
      const double serial_in = Serials(code, warehouse, "G");
      const double serial_out = Serials(code, warehouse, "C");
      // Movements of 100 in against serials of 90 give a receipts difference of 10; serials beyond
      // the movements make it negative.
      WriteLine(stock, {code,
                        stock["STOK_ADI"].AsString(),
                        QString::number(warehouse),
                        {stock_in, kdstMiktar},
                        {stock_out, kdstMiktar},
                        {serial_in, kdstMiktar},
                        {serial_out, kdstMiktar},
                        {stock_in - serial_in, kdstMiktar},
                        {stock_out - serial_out, kdstMiktar}});
    }
    WriteTotals();
  }

  // Has to cover the same stock, direction, warehouse and days as Serials, or the difference would
  // say nothing. Both end dates are included.
  double Movements(const QString& stock, int warehouse, const char* direction) const {
    return QueryFloat(
        SQLWithNoLock(" Select Sum(Sthar_Gcmik) from Sthar Where Stok_Kodu = $0 And Sthar_Gckod = $1"
                      " and " +
                      Session().WhereXValue() + " and Depo_Kodu = #2 and Sthar_Tarih Between $3 and $4"),
        stock, QString(direction), warehouse, SqlDate(options_.first), SqlDate(options_.last));
  }

  // The serials of the same days as the movements.
  double Serials(const QString& stock, int warehouse, const char* direction) const {
    // Entries of Kayit_Tipi P are left out, as in the balance report.
    return QueryFloat(
        "Select Sum(miktar) from SERITRA Where Seritra.Stok_Kodu = $0 And GcKod = $1 and Seritra.Kayit_Tipi "
        "<> 'P'"
        " and Seritra.DEPOKOD = #2 and Seritra.sube_kodu = #3 and Seritra.TARIH Between $4 and $5",
        stock, QString(direction), warehouse, GV().Kavrel_Sube(), SqlDate(options_.first),
        SqlDate(options_.last));
  }

  const AuditOptions options_;
  // Read once for the run, so that the choice of stocks and the warehouse column agree.
  const bool by_warehouse_ = GV().Local_Depo;
};

}  // namespace

TSeriBakListesi::TSeriBakListesi(const FormOrigin& origin)
    : TStokRap_OnSorguForm(origin, GV().EsnekYapVarMi ? kVariants : kStocks) {}

// The variant frame is created in either case and only hidden when variants are off.
Node TSeriBakListesi::GeneralPage() {
  return Column{
      Fields({
          {Label(msg::kSerialNumber), Edit("SeriNo").As(SeriNo).Width(25)},
          {Label(msg::kSerialNumber2), Edit("SeriNo2").As(SeriNo2).Width(25)},
          {Label(msg::kDescription1), Edit("seriacik1").As(seriacik1).Width(25)},
          {Label(msg::kDescription2), Edit("seriacik2").As(seriacik2).Width(25)},
          {Check("seribakiye", msg::kNoZeroBalances).As(seribakiye)},
          {Check("eksi_bakiye", msg::kNoNegativeBalances).As(eksi_bakiye)},
          WarehouseRange(Depo__1, Depo__2),
          DateRange(msg::kDate, "Tarih__1", "Tarih__2", Tarih__1, Tarih__2),
          {VariantLabel(),
           Use(new TFrYapKodSorgula(false)).Name("FrYapKod").As(FrYapKod).Visible(GV().EsnekYapVarMi)},
      }),
      Spacer(),
  };
}

// Trimming makes a field that holds only spaces count as empty, so it sets no condition. The
// variant frame is asked for its restriction only when variants are in use.
void TSeriBakListesi::RaporBtn1Click() {
  RunReport<SerialBalanceThread>(BalanceOptions{
      .serial = SeriNo->Text().trimmed(),
      .second = SeriNo2->Text().trimmed(),
      .description1 = seriacik1->Text().trimmed(),
      .description2 = seriacik2->Text().trimmed(),
      .hide_zero = seribakiye->Checked(),
      .hide_negative = eksi_bakiye->Checked(),
      .first_warehouse = Depo__1->AsInteger(),
      .last_warehouse = Depo__2->AsInteger(),
      .first = Tarih__1->AsDate(),
      .last = Tarih__2->AsDate(),
      .variants = GV().EsnekYapVarMi ? FrYapKod->YapKodKisit() : QString(),
  });
}

TSeriDenetList::TSeriDenetList(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

// The warehouse fields come from the same helper as in the balance report, so 0 and text that is
// not a number are handled alike.
Node TSeriDenetList::GeneralPage() {
  return Column{
      Fields({WarehouseRange(Depo__1, Depo__2), DateRange(msg::kDate, "Tar__1", "Tar__2", Tar__1, Tar__2)}),
      Spacer(),
  };
}

void TSeriDenetList::RaporBtn1Click() {
  RunReport<SerialAuditThread>(AuditOptions{.first_warehouse = Depo__1->AsInteger(),
                                            .last_warehouse = Depo__2->AsInteger(),
                                            .first = Tar__1->AsDate(),
                                            .last = Tar__2->AsDate()});
}
