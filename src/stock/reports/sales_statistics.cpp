/*
 * Lists each stock that was sold in the chosen range, with its receipts, issues and balance, its
 * first receipt and its last two days of sales. The form copies its edits into Options and starts
 * the thread, which walks the stocks and runs up to two movement queries for each. Both queries
 * share one condition, so the figures of a line cover the same period, warehouses and branches.
 * Columns and values are matched by position.
 */
#include "stock/reports/sales_statistics.h"

#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/variant_sql.h"
#include "stock/warehouses/warehouse_lookup.h"

namespace {

constexpr int kProgram = 317;

// The thread works from these copied values, not from the edits. A warehouse or branch of 0 sets
// no bound on its side.
struct Options {
  int first_warehouse = 0, last_warehouse = 0;
  int first_branch = 0, last_branch = 0;
  TDateTime first = 0, last = 0;  // no bound when 2 or below
  QString variants;               // a restriction of the variant frame
};

// The sales of a stock are its issues of the kinds H to K.
constexpr char kSales[] = " AND STHAR_GCKOD = 'C' AND STHAR_HTUR >= 'H' AND STHAR_HTUR <= 'K'";

// A stock gets a line when its summed sales are above 0. The sales query runs first, so a stock
// without sales costs one query and not two.
class SalesStatisticsThread : public StockReportThread {
 public:
  SalesStatisticsThread(TRaporForm& form, const Options& options)
      : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    // Each OR needs its own brackets, since the tests are joined with AND, which binds more
    // tightly; the variant test below is appended the same way.
    QString condition =
        "(" + Session().WhereXValue() + " or (sube_kodu = -1)) and ((Depo_kodu = 0) or (Depo_kodu is null))";
    if (EsnekYapAktifMi(options_.variants))
      condition += " AND " + YapKodKisitYap(options_.variants, "STOKANA.YAPKOD", false);
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, "SELECT STOKANA.* FROM " + StockViewName(variants_), condition);
    std::vector<ReportColumn> columns = StockColumns();
    // These nine columns must keep the order of the nine values inserted for each stock further
    // down. The dates are neither formatted as quantities nor summed.
    columns.insert(columns.end(), {{1454, kdstMiktar, ReportColumn::kSummed},
                                   {1455, kdstMiktar, ReportColumn::kSummed},
                                   {1459, kdstMiktar, ReportColumn::kSummed},
                                   {1453},
                                   {1457},
                                   {1458, kdstMiktar, ReportColumn::kSummed},
                                   {1456},
                                   {1460, kdstMiktar, ReportColumn::kSummed},
                                   {1461, kdstMiktar, ReportColumn::kSummed}});
    SetColumns(std::move(columns));
    WriteHeadings();
    // The condition does not depend on the stock, so it is built once before the loop.
    const QString movements = MovementCondition();
    for (const auto& stock : stocks) {
      if (GetTerminated()) break;
      const QString code = stock["STOK_KODU"].AsString();
      ShowStockProgress(code, stocks);
      const QString variant = variants_ ? stock["YAPKOD"].AsString().trimmed() : QString();
      // Both queries below start from this text. The restriction to sales is added to the first
      // one alone, so it must not be put in here.
      QString of_stock = FormatSQL(" WHERE STOK_KODU = $0", code);
      of_stock += RowVariantCondition("STHAR.YAPKOD", variants_, variant);
      of_stock += movements;
      // The days of sales, the last one last.
      TXQuery days(SQLWithNoLock("SELECT STHAR_TARIH, SUM(STHAR_GCMIK) FROM STHAR" + of_stock + kSales +
                                 " GROUP BY STHAR_TARIH ORDER BY STHAR_TARIH"));
      double sold = 0;
      // The days are walked here and again below, and their count is needed as well, so this query
      // must stay one that can be read twice.
      for (const auto& day : days) sold += day.Field(1).AsFloat();
      // This also drops a stock whose quantities cancel out, such as 5 on one day and -5 on
      // another.
      if (sold <= 0) continue;
      // Movements of every kind count here, so the issues can exceed the sales: with 100 received,
      // 30 sold and 10 issued otherwise, the line shows 100, 40 and 60, and 30 as sold. The
      // earliest date is the earliest within the chosen range.
      TXQuery sums(SQLWithNoLock("SELECT STHAR_GCKOD, SUM(STHAR_GCMIK), MIN(STHAR_TARIH) FROM STHAR" +
                                 of_stock + " GROUP BY STHAR_GCKOD"));
      double in = 0, out = 0;
      TDateTime first_receipt = 0;
      for (const auto& row : sums) {
        if (row.Field(0).AsString() == "G") {
          in = row.Field(1).AsFloat();
          // Taken from the receipt row alone; without receipts it stays 0 and the column is left
          // empty.
          first_receipt = row.Field(2).AsDateTime();
        } else if (row.Field(0).AsString() == "C") {
          out = row.Field(1).AsFloat();
        }
      }
      const int count = days.RecordCount();
      TDateTime last_day = 0, previous_day = 0;
      double last_quantity = 0, previous_quantity = 0;
      int at = 0;
      for (const auto& day : days) {
        // With three days that sold 4, 6 and 1, the day at index 1 becomes the previous one with 6
        // and the day at index 2 the last one with 1. With a single day, count - 2 is -1 and never
        // matches, so the previous day stays empty with quantity 0.
        if (at == count - 2)
          previous_day = day.Field(0).AsDateTime(), previous_quantity = day.Field(1).AsFloat();
        if (at == count - 1) last_day = day.Field(0).AsDateTime(), last_quantity = day.Field(1).AsFloat();
        ++at;
      }
      ReportValues values = StockValues(stock);
      values.insert(values.end(), {{in, kdstMiktar},
                                   {out, kdstMiktar},
                                   {in - out, kdstMiktar},
                                   DayText(first_receipt),
                                   DayText(last_day),
                                   {last_quantity, kdstMiktar},
                                   DayText(previous_day),
                                   {previous_quantity, kdstMiktar},
                                   {sold, kdstMiktar}});
      WriteLine(stock, std::move(values));
    }
    // Also reached when the run is stopped early, after the lines written up to then.
    WriteTotals();
  }

  // A day that was never set is 0 and gives an empty text instead of a date; the limit is the one
  // used for the date bounds.
  static QString DayText(TDateTime day) { return day > 2 ? DateToStr(day) : QString(); }

  // Each bound is tested separately, so a range may be open on one side: warehouses 5 and 0 mean 5
  // and above. The bounds themselves are included.
  QString MovementCondition() const {
    QString sql;
    if (options_.first > 2) sql += FormatSQL(" AND STHAR_TARIH >= $0", SqlDate(options_.first));
    if (options_.last > 2) sql += FormatSQL(" AND STHAR_TARIH <= $0", SqlDate(options_.last));
    if (options_.first_warehouse > 0) sql += FormatSQL(" AND DEPO_KODU >= #0", options_.first_warehouse);
    if (options_.last_warehouse > 0) sql += FormatSQL(" AND DEPO_KODU <= #0", options_.last_warehouse);
    // The typed branches count only while the session value is below 1. Otherwise the session's
    // own condition takes their place, matching FormReady, which disables both branch edits in
    // that case.
    if (Session().GetValue().toInt() < 1) {
      if (options_.first_branch > 0) sql += FormatSQL(" AND SUBE_KODU >= #0", options_.first_branch);
      if (options_.last_branch > 0) sql += FormatSQL(" AND SUBE_KODU <= #0", options_.last_branch);
    } else {
      sql += " AND " + Session().WhereXValue();
    }
    return sql;
  }

  const Options options_;
};

// Empty or unreadable text gives 0, which MovementCondition takes as no bound; a negative number
// has the same effect there.
int NumberOf(const TCustomEdit& edit) { return edit.Text().trimmed().toInt(); }

}  // namespace

TUrunBazindaSatForm::TUrunBazindaSatForm(const FormOrigin& origin)
    : TStokRap_OnSorguForm(origin, GV().EsnekYapVarMi ? kVariants : kStocks) {}

Node TUrunBazindaSatForm::GeneralPage() {
  // The lookup name is derived from the name of the edit, so the two warehouse edits get different
  // ones.
  const auto warehouse = [](const QString& name, TCustomEdit*& edit) {
    return Integer(name).Value(0).Width(6).As(edit).Lookup(BranchWarehouseLookup(), name + "Reh");
  };
  return Column{
      Fields({
          {Label(-97771),
           FromTo(warehouse("DepoKodu__1", DepoKodu__1), warehouse("depokodu__2", depokodu__2))},
          DateRange(-97855, "Tarih__1", "Tarih__2", Tarih__1, Tarih__2),
          {Label(-97641), FromTo(Integer("Sube__1").Value(0).Width(4).As(Sube__1),
                                 Integer("Sube__2").Value(0).Width(4).As(Sube__2))},
      }),
      Spacer(),
  };
}

void TUrunBazindaSatForm::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  Session().SetKavrel_Program(kProgram);
  const bool bound = Session().GetValue().toInt() > 0;
  Sube__1->setEnabled(!bound);
  Sube__2->setEnabled(!bound);
}

// A date that cannot be read becomes 0, so that side of the period is left open and no error is
// raised.
void TUrunBazindaSatForm::RaporBtn1Click() {
  RunReport<SalesStatisticsThread>(Options{.first_warehouse = NumberOf(*DepoKodu__1),
                                           .last_warehouse = NumberOf(*depokodu__2),
                                           .first_branch = NumberOf(*Sube__1),
                                           .last_branch = NumberOf(*Sube__2),
                                           .first = TryStrToDate(Tarih__1->Text()).value_or(0),
                                           .last = TryStrToDate(Tarih__2->Text()).value_or(0),
                                           .variants = YapKodKisit()});
}
