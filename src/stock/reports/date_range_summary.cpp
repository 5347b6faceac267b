/*
 * Lists each chosen stock with its carry-over, ins, outs and closing balance for a date range. The
 * form's button packs the controls into an Options value and starts DateRangeThread with it. The
 * thread opens the stock rows, and for each row sums the movements before and within the range
 * into a Figures value. That value is converted to the chosen unit, tested against the options and
 * only then written, so tests and printed quantities use the same unit. Cost movements take a
 * query path of their own beside the grouped one.
 */
#include "stock/reports/date_range_summary.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/print_page.h"
#include "stock/costing/last_cost.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kUnit = 744;
constexpr int kCarriedQuantity = 760;
constexpr int kCarriedAmount = 761;
constexpr int kInQuantity = 557;
constexpr int kInAmount = 818;
constexpr int kOutQuantity = 558;
constexpr int kOutAmount = 561;
constexpr int kClosingQuantity = 767;
constexpr int kClosingAmount = 763;
constexpr int kWithMovements = 16304;
constexpr int kPrintAmounts = 16305;
constexpr int kNegativeBalances = 16307;
constexpr int kZeroBalances = 16308;
}  // namespace msg

struct Options {
  TDateTime first = 0;
  TDateTime last = 0;
  QChar first_kind = 'A';
  QChar last_kind = 'M';
  int unit = 0;  // 0 to 2
  // Used only when the stock selection does not itself restrict DEPO_KODU; otherwise each stock
  // row brings its own warehouse.
  int warehouse = 0;
  bool moved_only = true;
  bool amounts = false;
  bool company_currency = false;
  bool negative_only = false;
  bool with_zeros = true;
  bool all_branches = false;
  QString variants;  // a condition on ESNYAPMASOTR
};

// Closing values are computed on request and not stored, so a unit conversion has to touch only
// the three quantities. With 10 carried, 5 in and 3 out the closing quantity is 12.
struct Figures {
  double carried_quantity = 0, carried_amount = 0;
  double in_quantity = 0, in_amount = 0;
  double out_quantity = 0, out_amount = 0;

  double ClosingQuantity() const { return carried_quantity + in_quantity - out_quantity; }
  double ClosingAmount() const { return carried_amount + in_amount - out_amount; }
};

class DateRangeThread : public StockReportThread {
 public:
  DateRangeThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    const bool warehouse_restricted = Selection().Restricts("STOKANA.DEPO_KODU");
    const QString range = " ( " + DateToStr(options_.first) + " - " + DateToStr(options_.last) + " )";
    // The caption belongs to a window, and Qt lets widgets be changed only from the GUI thread,
    // hence Synchronize.
    Synchronize([&] { RapFrm().SetCaption(RapFrm().Caption() + range); });

    QString condition = options_.all_branches
                            ? QString("1 = 1")
                            : "(" + Session().WhereXValue() + " OR (STOKANA.SUBE_KODU = -1))";
    // Without a warehouse restriction only the rows of warehouse 0 or of no warehouse are read;
    // rows of single warehouses would list the same stock again.
    if (!warehouse_restricted) condition += " AND ((STOKANA.DEPO_KODU = 0) OR (STOKANA.DEPO_KODU IS NULL))";
    if (!options_.variants.isEmpty())
      condition += " AND " + YapKodKisitYap(options_.variants, "STOKANA.YAPKOD", false);
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, "SELECT STOKANA.* FROM " + StockViewName(variants_), condition);

    const bool amounts = options_.amounts;
    std::vector<ReportColumn> columns = StockColumns();
    // These nine columns must stay in the order of the nine values added in the loop below. The
    // amounts are handed over there even when If(amounts) turns their columns off.
    columns.insert(columns.end(),
                   {{msg::kUnit},
                    {msg::kCarriedQuantity, kdstMiktar, ReportColumn::kSummed},
                    ReportColumn(msg::kCarriedAmount, kdstTutar, ReportColumn::kSummed).If(amounts),
                    {msg::kInQuantity, kdstMiktar, ReportColumn::kSummed},
                    ReportColumn(msg::kInAmount, kdstTutar, ReportColumn::kSummed).If(amounts),
                    {msg::kOutQuantity, kdstMiktar, ReportColumn::kSummed},
                    ReportColumn(msg::kOutAmount, kdstTutar, ReportColumn::kSummed).If(amounts),
                    {msg::kClosingQuantity, kdstMiktar, ReportColumn::kSummed},
                    ReportColumn(msg::kClosingAmount, kdstTutar, ReportColumn::kSummed).If(amounts)});
    SetColumns(std::move(columns));
    WriteHeadings();

    for (const auto& stock : stocks) {
      // A stopped run leaves here without a totals line.
      if (GetTerminated()) return;
      const QString code = stock["STOK_KODU"].AsString();
      ShowStockProgress(code, stocks);
      const int warehouse = warehouse_restricted ? stock["DEPO_KODU"].AsInteger() : options_.warehouse;
      // Over all branches neither the stock condition nor the movement filter names a branch, so a
      // second row of the same stock would repeat the same figures. Skipping it here also saves
      // its queries.
      if (options_.all_branches && !FirstOfBranches(stock, warehouse)) continue;
      const QString variant = variants_ ? stock["YAPKOD"].AsString() : QString();
      Figures figures = FiguresOf(code, warehouse, variant);
      // ConvertUnit changes figures in place and returns it, so the values written below are
      // already in the chosen unit. It must stay ahead of them.
      if (!Passes(ConvertUnit(figures, stock))) continue;
      ReportValues values = StockValues(stock);
      values.insert(values.end(),
                    {stock[kStockUnits[options_.unit].name], figures.carried_quantity, figures.carried_amount,
                     figures.in_quantity, figures.in_amount, figures.out_quantity, figures.out_amount,
                     figures.ClosingQuantity(), figures.ClosingAmount()});
      WriteLine(stock, std::move(values));
    }
    WriteTotals();
  }

  // Cost rows are summed apart, by their own amount, so that they count once.
  bool CoversCostKind() const {
    // Both ends of the kind range are inclusive, as in the BETWEEN of AddGrouped.
    return options_.first_kind <= QChar(kCostKind) && options_.last_kind >= QChar(kCostKind);
  }

  // Builds the WHERE part shared by all the movement queries of one stock; the callers append
  // dates and kinds with AND. The warehouse counts only when Local_Depo is on and its number is
  // above 0, otherwise the movements of all warehouses are summed together.
  QString MovementFilter(const QString& code, int warehouse, const QString& variant) const {
    QString sql = " WHERE STOK_KODU = " + SQLQuotedStr(code);
    if (!options_.all_branches) sql += " AND " + Session().WhereXValue();
    if (GV().Local_Depo && warehouse > 0) sql += " AND DEPO_KODU = " + QString::number(warehouse);
    sql += RowVariantCondition("STHAR.YAPKOD", variants_, variant);
    return sql;
  }

  Figures FiguresOf(const QString& code, int warehouse, const QString& variant) const {
    Figures figures;
    const QString filter = MovementFilter(code, warehouse, variant);
    // Strictly before the first day, so that day's own movements are left out of the carry-over.
    const QString before = " AND STHAR_TARIH < " + DateToSQLLiteral(options_.first);
    const QString within = DateRangeClause(options_.first, options_.last);
    // The carried pair is passed as both the in and the out pair. With carry_over set the outs are
    // subtracted, so 100 in and 30 out leave 70 in the one variable.
    AddGrouped(filter + before, figures.carried_quantity, figures.carried_amount, figures.carried_quantity,
               figures.carried_amount, true);
    AddGrouped(filter + within, figures.in_quantity, figures.in_amount, figures.out_quantity,
               figures.out_amount, false);
    if (CoversCostKind()) {
      // Here too both references are the same variable; the carry-over needs one signed sum, not
      // separate sides.
      AddCosts(filter + before, figures.carried_amount, figures.carried_amount, true);
      AddCosts(filter + within, figures.in_amount, figures.out_amount, false);
    }
    return figures;
  }

  // Ins add to the first pair and outs to the second; a carry-over subtracts its outs.
  void AddGrouped(const QString& filter, double& in_quantity, double& in_amount, double& out_quantity,
                  double& out_amount, bool carry_over) const {
    const QString price = options_.company_currency ? "FIRMA_DOVTUT" : "STHAR_NF";
    const QString cost = options_.company_currency ? "FIRMA_DOVMAL" : "STHAR_IAF";
    // Grouped by direction and kind because OzelMaliyetFiyatiSec needs both to choose between the
    // price sum and the cost sum. A coarser grouping would mix rows that need different choices.
    QString sql = "SELECT STHAR_GCKOD, STHAR_HTUR, SUM(STHAR_GCMIK * " + price +
                  ") PRICE_SUM, SUM(STHAR_GCMIK * " + cost +
                  ") COST_SUM, SUM(STHAR_GCMIK) QUANTITY FROM STHAR" + NoLockHint() + filter +
                  " AND STHAR_HTUR BETWEEN " + SQLQuotedStr(options_.first_kind) + " AND " +
                  SQLQuotedStr(options_.last_kind);
    if (CoversCostKind()) sql += " AND STHAR_HTUR <> " + SQLQuotedStr(QChar(kCostKind));
    sql += " GROUP BY STHAR_GCKOD, STHAR_HTUR";
    for (const auto& row : TXQuery(sql)) {
      const QChar direction = row["STHAR_GCKOD"].AsString().front();
      const double amount = OzelMaliyetFiyatiSec(direction, row["STHAR_HTUR"].AsString().front(),
                                                 row["PRICE_SUM"].AsFloat(), row["COST_SUM"].AsFloat());
      const double quantity = row["QUANTITY"].AsFloat();
      // Every direction other than G counts as an out.
      if (direction == u'G') {
        in_quantity += quantity;
        in_amount += amount;
      } else if (carry_over) {
        out_quantity -= quantity;
        out_amount -= amount;
      } else {
        out_quantity += quantity;
        out_amount += amount;
      }
    }
  }

  // A cost row raises the value, or with a negative amount lowers it.
  void AddCosts(const QString& filter, double& in_amount, double& out_amount, bool carry_over) const {
    const QString price = options_.company_currency ? "FIRMA_DOVTUT" : "STHAR_NF";
    // The alias lets the loop read one column name whichever currency column was chosen. Rows are
    // read singly, not as a SUM, because within the range the sign of each row decides its side.
    TXQuery costs("SELECT " + price + " STHAR_NF FROM STHAR" + NoLockHint() + filter +
                  " AND STHAR_HTUR = " + SQLQuotedStr(QChar(kCostKind)));
    for (const auto& row : costs) {
      const double amount = row["STHAR_NF"].AsFloat();
      // Within the range 50 adds 50 to the ins and -20 adds 20 to the outs, so the closing amount
      // rises by 30. For the carry-over both are added with their sign, which gives the same 30.
      if (carry_over || amount > 0)
        in_amount += amount;
      else
        out_amount += -amount;
    }
  }

  // Multiplies the quantities by numerator / denominator and leaves the amounts alone, since a
  // value does not depend on the unit. With 1 over 12, a quantity of 24 becomes 2. A unit without
  // a numerator column, or a denominator of 0 or less, leaves the figures as they are.
  Figures& ConvertUnit(Figures& figures, const TDataSet& stock) const {
    const StockUnit& unit = kStockUnits[options_.unit];
    if (!unit.numerator) return figures;
    const double numerator = stock[unit.numerator].AsFloat();
    const double denominator = stock[unit.denominator].AsFloat();
    if (denominator <= 0) return figures;
    for (double* quantity : {&figures.carried_quantity, &figures.in_quantity, &figures.out_quantity})
      *quantity *= numerator / denominator;
    return figures;
  }

  // Both tests must hold: the stock moved, if that is asked for, and its closing quantity is of a
  // wanted sign. With negative_only and with_zeros both on, -5 and 0 pass and 3 does not; without
  // with_zeros, 0 drops out too. Movements in amount alone count only when amounts are printed.
  bool Passes(const Figures& figures) const {
    const bool moved = figures.in_quantity != 0 || figures.out_quantity != 0 ||
                       (options_.amounts && (figures.in_amount != 0 || figures.out_amount != 0));
    // This drops a stock that has a carry-over but neither ins nor outs in the range.
    if (options_.moved_only && !moved) return false;
    const double closing = figures.ClosingQuantity();
    const bool negative_ok = !options_.negative_only || closing < 0 || (options_.with_zeros && closing == 0);
    return negative_ok && (options_.with_zeros || closing != 0);
  }

  const Options options_;
};

}  // namespace

TStTarihAraligiicmal::TStTarihAraligiicmal(const FormOrigin& origin)
    : TStokRap_OnSorguForm(origin, GV().EsnekYapVarMi ? kVariants : kStocks) {}

Node TStTarihAraligiicmal::GeneralPage() {
  const bool branches = GV().MerkezMi && IsVersionAtLeast(8, 0, 2);
  return Column{
      Fields({
          DateRange(report_caption::kDateRange, "tarih__1", "tarih__2", tarih__1, tarih__2),
          KindRange(report_caption::kKindRange, "Tip__1", "Tip__2", Tip__1, Tip__2),
          {Label(report_caption::kUnit), Combo("OlcuBirimi", {"1", "2", "3"}).Index(0).As(OlcuBirimi)},
          WarehouseEdit("LDepo", LDepo),
          {Check("hrkGorStok", msg::kWithMovements).Checked().As(hrkGorStok)},
          {Check("tutar_yazsin", msg::kPrintAmounts).As(tutar_yazsin).OnChange([this] {
            // The box is reached through this when the change happens, so it does not matter that
            // dovtutbas is assigned later in the list. Disabling it does not clear its tick, which
            // is why RaporBtn1Click tests both boxes.
            dovtutbas->setEnabled(tutar_yazsin->Checked());
          })},
          {Check("dovtutbas", report_caption::kCompanyCurrency).Enabled(false).As(dovtutbas)},
          {Check("Eski_Bakiyeliler", msg::kNegativeBalances).As(Eski_Bakiyeliler)},
          {Check("Bakiyesi_Sifir", msg::kZeroBalances).Checked().As(Bakiyesi_Sifir)},
          BranchesBox("cbSubeDahilmi", cbSubeDahilmi, branches),
      }),
      Spacer(),
  };
}

void TStTarihAraligiicmal::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  // Kept to tell later whether the user has changed the title; ReportTitle compares against it.
  DefaultBaslik = Printing->Baslik->Text();
}

// Adds the dates only to an unchanged default title that is set to be printed. A title the user
// typed is returned as it is.
QString TStTarihAraligiicmal::ReportTitle() const {
  const QString title = TStokRap_OnSorguForm::ReportTitle();
  if (!Printing->BaslikYaz->Checked() || title != DefaultBaslik) return title;
  return title + " (" + tarih__1->Text() + "-" + tarih__2->Text() + ")";
}

void TStTarihAraligiicmal::RaporBtn1Click() {
  // An ItemIndex of -1, for no choice, becomes unit 0, so the index into kStockUnits is never
  // negative. The branch option repeats the conditions of GeneralPage, so a tick has no effect
  // where they do not hold.
  const Options options{
      .first = tarih__1->AsDate(),
      .last = tarih__2->AsDate(),
      .first_kind = KindOf(*Tip__1),
      .last_kind = KindOf(*Tip__2),
      .unit = std::max(0, OlcuBirimi->ItemIndex()),
      .warehouse = WarehouseOf(*LDepo),
      .moved_only = hrkGorStok->Checked(),
      .amounts = tutar_yazsin->Checked(),
      .company_currency = tutar_yazsin->Checked() && dovtutbas->Checked(),
      .negative_only = Eski_Bakiyeliler->Checked(),
      .with_zeros = Bakiyesi_Sifir->Checked(),
      .all_branches = cbSubeDahilmi->Checked() && GV().MerkezMi && IsVersionAtLeast(8, 0, 2),
      .variants = YapKodKisit()};
  RunReport<DateRangeThread>(options);
}
