/*
 * Builds the warehouse cost report: the form collects the user's choices and a report thread turns
 * them into one line per stock and warehouse. RaporBtn1Click packs the controls into an Options
 * and hands it to RunReport. KavrelExecute then walks the stocks, gets an opening and a closing
 * unit cost for each, and fills a Figures per warehouse from the opening balance and the
 * movements. Skipped may drop that row, otherwise Write converts and prints it. Both movement
 * queries cut their rows with Filter, so opening and range obey the same conditions. SetUpColumns
 * and Write must agree on the order of the columns.
 */
#include "stock/local/local_cost_report.h"

#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/periods.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "stock/common/stock_parameters.h"
#include "stock/costing/last_cost.h"
#include "stock/costing/stock_cost.h"
#include "stock/local/warehouse_range.h"
#include "stock/movements/movement.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/code_frame.h"
#include "stock/variants/query_frame.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
// The first of three consecutive texts; GeneralPage also uses the next two numbers, 581 and 582,
// for the other units.
constexpr int kFirstUnit = 580;
constexpr int kCostMethod = 700;
constexpr int kUnit = 757;
constexpr int kDateRange = 16301;
constexpr int kWithMovements = 16304;
constexpr int kZeroBalances = 16565;
constexpr int kWithTransfers = 16566;
constexpr int kAdditionalCosts = 16567;
constexpr int kCostInCurrency = 16568;
}  // namespace msg

// The cost types in the order of the list; the type's number is its place plus one.
constexpr int kCostTypeMessages[] = {701, 702, 703, 704, 705, 706, 540, 707, 708, 709,
                                     710, 711, 712, 713, 714, 715, 716, 717, 718, 719};
// Places in kCostTypeMessages, counted from 0, so 2 stands for message 703 and 17 for 717. A type
// inserted earlier in the list shifts these as well as the cast to CostType in KavrelExecute.
constexpr int kFifoIndex = 2;
constexpr int kLifoIndex = 3;
constexpr int kBalanceAmountIndex = 17;
constexpr int kMonthlyAverageIndex = 18;

// Transfers between warehouses are left out of these, unless the user takes them in.
bool IsAveragingType(int index) { return index < 4 || index == kMonthlyAverageIndex; }

// What the user chose, taken from the controls in one go when the report starts.
struct Options {
  int cost_type = 0;  // the index in the list
  int first_warehouse = 0;
  int last_warehouse = 0;
  // Also the index into kStockUnits, where Write finds the fields for the conversion.
  int unit = 0;  // 0 to 2
  bool moved_only = true;
  bool with_zeros = true;
  bool in_currency = false;
  TDateTime first = 0;
  TDateTime last = 0;
  QString variants;  // a restriction of the variant frame
  bool with_transfers = true;
  TEkMaliyetVar table = emvNo;
};

// One row: a stock in a warehouse.
struct Figures {
  // Quantities stay in the stock's base unit until Write converts its own copy.
  double opening_quantity = 0, opening_value = 0;
  double in_quantity = 0, in_value = 0;
  double out_quantity = 0, out_value = 0;
  // Purchases and sales, and their values times their days of payment.
  double purchases = 0, purchase_days = 0, sales = 0, sale_days = 0;
  // Filled by AddMovements from the movements themselves, so a row without movements in the range
  // leaves both empty.
  QString variant, variant_name;

  // An opening of 10 with 5 received and 3 issued closes at 12; the result is negative when more
  // went out than there was.
  double Closing() const { return opening_quantity + in_quantity - out_quantity; }
};

// Halves go up.
double WholeDays(double days) { return std::floor(days + 0.5); }

// Works on its own copy of the options, so a control changed on the form during the run cannot
// alter the report. GetTerminated is asked before each stock, warehouse and movement, so a stop
// need not wait for the loops to finish.
class LocalCostThread : public StockReportThread {
 public:
  LocalCostThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    const QString table = MaliyetTabloAdlari(options_.table);
    std::vector<int> warehouses;
    if (!options_.moved_only) warehouses = AllWarehouses();

    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, "SELECT STOKANA.* FROM STOKANA",
               Session().WhereXValue() + " AND STOKANA.DEPO_KODU = 0");
    // The start of the fiscal year that belongs to the first day of the report. It begins the
    // period of the closing cost and decides below whether an opening balance is read.
    const TDateTime year_start =
        GetFiscalYearStart(GetCachedQuery(PRM_MUHASEBE).Integer("BASAY"), 0, options_.first);
    SetUpColumns();
    WriteHeadings();

    for (const auto& stock : stocks) {
      if (GetTerminated()) break;
      const QString code = stock["STOK_KODU"].AsString();
      ShowStockProgress(code, stocks);
      // The warehouses with movements differ from stock to stock and are looked up for each one;
      // the full list does not depend on the stock and was read once before the loop.
      if (options_.moved_only) warehouses = MovedWarehouses(code);

      const CostType type = static_cast<CostType>(options_.cost_type + 1);
      // Both costs are worked out once per stock, as Request names no warehouse, and serve all its
      // rows. The first covers everything up to the day before the report and values the opening;
      // the second runs from the start of the fiscal year to the last day and values the closing.
      const StockCost before =
          StokMaliyetFiyatiVer(type, Request(code, kEarliestCostDate, options_.first - 1), stock);
      const StockCost until = StokMaliyetFiyatiVer(type, Request(code, year_start, options_.last), stock);
      const double opening_cost = options_.in_currency ? before.totals.DIngMaliyet : before.unit_cost;
      const double unit_cost = options_.in_currency ? until.totals.DIngMaliyet : until.unit_cost;

      for (const int warehouse : warehouses) {
        if (GetTerminated()) break;
        Figures figures;
        // A report that begins on the first day of the fiscal year takes no opening from earlier
        // days: its opening stays 0 and only the movements of the range count.
        if (year_start != options_.first) figures.opening_quantity = OpeningQuantity(table, code, warehouse);
        // A negative opening keeps its quantity but is valued at 0: with a cost of 10, an opening
        // of 4 is worth 40 and one of -4 is worth 0.
        figures.opening_value = figures.opening_quantity < 0 ? 0 : figures.opening_quantity * opening_cost;
        // This leaves only the warehouse loop. The check at the head of the stock loop then ends
        // the outer one, and WriteTotals still runs after the lines written so far.
        if (!AddMovements(table, code, warehouse, figures)) break;
        if (Skipped(figures)) continue;
        Write(stock, warehouse, figures, unit_cost, until.days_in_stock);
      }
    }
    WriteTotals();
  }

  CostRequest Request(const QString& code, TDateTime first, TDateTime last) const {
    return {.stock = code,
            .first_day = first,
            .last_day = last,
            .table = options_.table,
            .in_currency = options_.in_currency};
  }

  // The columns added here stand in the order of the values that Write passes from the warehouse
  // code on; a change in one list needs the same change in the other. Unit cost and the three day
  // counts are not summed, as a total of them would mean nothing.
  void SetUpColumns() {
    std::vector<ReportColumn> columns = StockColumns();
    columns.insert(columns.end(), {{556, ActDepoKodu},
                                   {744},
                                   {760, kdstMiktar, ReportColumn::kSummed},
                                   {761, kdstTutar, ReportColumn::kSummed},
                                   {557, kdstMiktar, ReportColumn::kSummed},
                                   {818, kdstTutar, ReportColumn::kSummed},
                                   {558, kdstMiktar, ReportColumn::kSummed},
                                   {561, kdstTutar, ReportColumn::kSummed},
                                   {675, kdstMiktar, ReportColumn::kSummed},
                                   {762, kdstMiktar, ReportColumn::kSummed},
                                   {819, kdstFiyat},
                                   {763, kdstTutar, ReportColumn::kSummed},
                                   {764},
                                   {765},
                                   {766}});
    SetColumns(std::move(columns));
  }

  // Every warehouse of the range in the session's branch.
  std::vector<int> AllWarehouses() const {
    std::vector<int> codes;
    for (const auto& row :
         TXQuery(SQLWithNoLock("SELECT DEPO_KODU FROM STOKDP WHERE " + Session().WhereXValue() +
                               " AND DEPO_KODU >= #0 AND DEPO_KODU <= #1 ORDER BY DEPO_KODU"),
                 options_.first_warehouse, options_.last_warehouse))
      codes.push_back(row.Field(0).AsInteger());
    return codes;
  }

  // The warehouses of the range where the stock has moved up to the end of the report.
  std::vector<int> MovedWarehouses(const QString& code) const {
    std::vector<int> codes;
    for (const auto& row : TXQuery(
             SQLWithNoLock("SELECT DEPO_KODU FROM STHAR WHERE " + Session().WhereXValue() +
                           " AND STOK_KODU = $0 AND STHAR_TARIH BETWEEN $1 AND $2 AND DEPO_KODU >= #3 AND "
                           "DEPO_KODU <= #4 GROUP BY DEPO_KODU ORDER BY DEPO_KODU"),
             code, SqlDate(kEarliestCostDate), SqlDate(options_.last), options_.first_warehouse,
             options_.last_warehouse))
      codes.push_back(row.Field(0).AsInteger());
    return codes;
  }

  // Gives a condition to append, or nothing when the cost type is not an averaging one or the user
  // wants transfers. SQLIsNull matters here: with a null in C_YEDEK6 the comparison would be
  // unknown, NOT would leave it unknown, and the 'B' movement would drop out although it is not
  // marked 'D'.
  QString TransferCondition() const {
    if (!IsAveragingType(options_.cost_type) || options_.with_transfers) return {};
    return " AND (NOT ((STHAR_HTUR = 'B') AND (" + SQLIsNull("C_YEDEK6", ftString) + " = 'D')))";
  }

  // `joined` tells that the movements come with the descriptions of their variants.
  QString Filter(const QString& table, const QString& code, int warehouse, TDateTime first, TDateTime last,
                 bool joined = false) const {
    QString sql = FormatSQL(" WHERE STOK_KODU = $0 AND STHAR_TARIH BETWEEN $1 AND $2", code, SqlDate(first),
                            SqlDate(last)) +
                  TransferCondition() + " AND " + Session().WhereXValue();
    // Code 0 sets no condition, so a row for warehouse 0 takes in the movements of every
    // warehouse.
    if (warehouse > 0) sql += FormatSQL(" AND DEPO_KODU = #0", warehouse);
    if (EsnekYapAktifMi(options_.variants))
      sql += " AND " + YapKodKisitYap(options_.variants, table + ".YAPKOD", joined);
    return sql;
  }

  // Sums the quantities per direction over all days before the report, then adds the 'G' group and
  // subtracts any other: 120 in 'G' and 45 in the other direction give 75. No rows give 0.
  double OpeningQuantity(const QString& table, const QString& code, int warehouse) const {
    double quantity = 0;
    for (const auto& row : TXQuery("SELECT STHAR_GCKOD, SUM(STHAR_GCMIK) FROM " + table +
                                   Filter(table, code, warehouse, kEarliestCostDate, options_.first - 1) +
                                   " GROUP BY STHAR_GCKOD"))
      quantity += row.Field(0).AsString() == "G" ? row.Field(1).AsFloat() : -row.Field(1).AsFloat();
    return quantity;
  }

  // False when the user stopped the report.
  bool AddMovements(const QString& table, const QString& code, int warehouse, Figures& figures) const {
    QString select = "SELECT " + table + ".*";
    QString from = " FROM " + table;
    // CLC_YAPACIK exists in the result only through this join, so the loop below may read it only
    // under the same test.
    if (variants_) {
      select += ", CLC_YAPACIK";
      from += YapKodAciklamaJoinYap(options_.variants, table + ".YAPKOD");
    }
    const QString filter = Filter(table, code, warehouse, options_.first, options_.last, variants_);
    for (const auto& row : TXQuery(select + from + filter)) {
      if (GetTerminated()) return false;
      const QChar kind = FirstLetter(row["STHAR_HTUR"].AsString());
      const QChar direction = FirstLetter(row["STHAR_GCKOD"].AsString());
      const double price = options_.in_currency ? row["FIRMA_DOVTUT"].AsFloat() : row["STHAR_NF"].AsFloat();
      const double cost = options_.in_currency ? row["FIRMA_DOVMAL"].AsFloat() : row["STHAR_IAF"].AsFloat();
      // Picks the price or the cost by the direction and kind of the movement. The result is a
      // value per unit, except for cost entries, which are booked below as a whole amount.
      const double net = OzelMaliyetFiyatiSec(direction, kind, price, cost);
      const double quantity = row["STHAR_GCMIK"].AsFloat();
      // Row 0 spans all warehouses, see Filter; with local warehouses in use, transfers are left
      // out of its receipts and issues.
      if (GV().Local_Depo && kind == MovementKind::kTransfer && warehouse == 0) continue;
      if (variants_) {
        figures.variant = row["YAPKOD"].AsString();
        figures.variant_name = row["CLC_YAPACIK"].AsString();
      }
      // A cost entry changes only the value, never the quantity. Its sign chooses the side: 30
      // adds 30 to the receipts, -30 adds 30 to the issues.
      if (kind == MovementKind::kCost) {
        (net <= 0 ? figures.out_value : figures.in_value) += std::abs(net);
      } else if (direction == kReceipt) {
        figures.in_quantity += quantity;
        figures.in_value += quantity * net;
      } else {
        figures.out_quantity += quantity;
        figures.out_value += quantity * net;
      }
      // Only invoices count towards the days of payment. Each one weighs in with its value, and
      // Write divides by the sum of the values.
      if (kind == MovementKind::kPaidInvoice || kind == MovementKind::kOpenInvoice ||
          kind == MovementKind::kSundryInvoice) {
        const double value = quantity * net;
        const double days = value * row["STHAR_ODEGUN"].AsFloat();
        (direction == kReceipt ? figures.purchases : figures.sales) += value;
        (direction == kReceipt ? figures.purchase_days : figures.sale_days) += days;
      }
    }
    return true;
  }

  // Guards front(), which must not be called on an empty string. An empty direction yields a null
  // character, which AddMovements books as an issue unless it is a cost entry.
  static QChar FirstLetter(const QString& text) { return text.isEmpty() ? QChar() : text.front(); }

  // Judges quantities only, before any conversion of units. With moved_only a row needs an
  // opening, a receipt or an issue. Without with_zeros a closing of exactly 0 is dropped too, so 5
  // opening, 3 received and 8 issued gives no line.
  bool Skipped(const Figures& figures) const {
    if (options_.moved_only && figures.opening_quantity == 0 && figures.in_quantity == 0 &&
        figures.out_quantity == 0)
      return true;
    return !options_.with_zeros && figures.Closing() == 0;
  }

  // Takes the figures and the unit cost by value, because both are rescaled here.
  void Write(const TDataSet& stock, int warehouse, Figures figures, double unit_cost, int idle_days) {
    const StockUnit& unit = kStockUnits[options_.unit];
    if (unit.numerator) {
      const double numerator = stock[unit.numerator].AsFloat();
      const double denominator = stock[unit.denominator].AsFloat();
      // Without a usable ratio the figures stay in the base unit; the test also keeps both
      // divisions from dividing by zero. The cost is scaled the opposite way, so the value holds:
      // with 1 over 12, 24 pieces at 5 become 2 units at 60, both worth 120.
      if (denominator > 0 && numerator != 0) {
        for (double* quantity : {&figures.opening_quantity, &figures.in_quantity, &figures.out_quantity})
          *quantity *= numerator / denominator;
        unit_cost *= denominator / numerator;
      }
    }
    // This type takes its unit cost from the warehouse's own movements: 10 received for 100 and 5
    // issued for 60 leave 40 over 5, or 8 each. It must follow the conversion, as its quantities
    // are already in the chosen unit. With no surplus of receipts the cost passed in stays.
    if (options_.cost_type == kBalanceAmountIndex && figures.in_quantity - figures.out_quantity > 0)
      unit_cost = (figures.in_value - figures.out_value) / (figures.in_quantity - figures.out_quantity);
    const double closing = figures.Closing();
    const double closing_value = closing * unit_cost;
    // An average weighted by value: 100 at 30 days and 300 at 60 days give 21000 / 400 = 52.5,
    // shown as 53. Without a positive total it is 0.
    const double purchase_days =
        figures.purchases > 0 ? WholeDays(figures.purchase_days / figures.purchases) : 0;
    const double sale_days = figures.sales > 0 ? WholeDays(figures.sale_days / figures.sales) : 0;

    const TField* unit_name = stock.FindField(unit.name);
    WriteLine(stock, {stock["STOK_KODU"].AsString(),
                      stock["STOK_ADI"],
                      figures.variant,
                      figures.variant_name,
                      QString::number(warehouse),
                      unit_name ? unit_name->AsString() : QString(),
                      figures.opening_quantity,
                      {figures.opening_value, kdstTutar},
                      figures.in_quantity,
                      {figures.in_value, kdstTutar},
                      figures.out_quantity,
                      {figures.out_value, kdstTutar},
                      figures.in_quantity - figures.out_quantity,
                      closing,
                      {unit_cost, kdstFiyat},
                      {closing_value, kdstTutar},
                      purchase_days,
                      sale_days,
                      static_cast<double>(idle_days)});
  }

  const Options options_;
};

}  // namespace

TLokDepoMalRapForm::TLokDepoMalRapForm(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

Node TLokDepoMalRapForm::GeneralPage() {
  std::vector<Choice> cost_types;
  for (const int message : kCostTypeMessages) cost_types.emplace_back(message);
  // Before version 5.0.2 the box is hidden and unticked, so RaporBtn1Click then always picks
  // emvNo.
  const bool extra_costs = IsVersionAtLeast(5, 0, 2);
  return Column{
      Fields({
          WarehouseRange("depo__1", "depo__2", depo__1, depo__2, GV().Local_Depo),
          DateRange(msg::kDateRange, "tarih__1", "tarih__2", tarih__1, tarih__2),
          {Label(msg::kCostMethod),
           Radio("MalTipi", cost_types).Columns(4).Index(MaliyetTipiIndex()).As(MalTipi).OnClick([this] {
             MalTipiClick();
           })},
          {Label(msg::kUnit), Radio("OlcuBirimi", {msg::kFirstUnit, msg::kFirstUnit + 1, msg::kFirstUnit + 2})
                                  .Columns(3)
                                  .As(OlcuBirimi)},
          {Check("hrkGorStok", msg::kWithMovements).Checked().As(hrkGorStok)},
          {Check("bakiyesifir", msg::kZeroBalances).Checked().As(bakiyesifir)},
          {Check("DovMal", msg::kCostInCurrency).As(DovMal)},
          {Check("cbDepDahil", msg::kWithTransfers).Checked().As(cbDepDahil)},
          {Check("cbEkMaliyet", msg::kAdditionalCosts)
               .As(cbEkMaliyet)
               .Visible(extra_costs)
               .Checked(extra_costs && MaliyetTablosuKontrol() == emvYes)},
          {VariantLabel(),
           Use(new TFrYapKodSorgula(false)).Name("FrYapKod").As(FrYapKod).Visible(GV().EsnekYapVarMi)},
      }),
      Spacer(),
  };
}

// Runs MalTipiClick once by hand, so that DovMal fits the cost type selected at the start, before
// the user has clicked anything.
void TLokDepoMalRapForm::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  MalTipiClick();
}

// Offers costs in currency only for FIFO, LIFO and the monthly average, and only under accounting
// 'F' or 'I'. Otherwise the box is cleared as well as disabled, so no stale tick remains visible.
void TLokDepoMalRapForm::MalTipiClick() {
  const int type = MalTipi->ItemIndex();
  const QChar accounting = Session().Dovizli_Muhasebe;
  const bool offered = (accounting == u'F' || accounting == u'I') &&
                       (type == kFifoIndex || type == kLifoIndex || type == kMonthlyAverageIndex);
  DovMal->setEnabled(offered);
  if (!offered) DovMal->SetChecked(false);
}

// Reads both warehouse codes first: text that is no number stops here with a warning, before any
// report starts. A radio group without a selection has index -1 and counts as its first choice.
void TLokDepoMalRapForm::RaporBtn1Click() {
  const int first_warehouse = RequiredWarehouseCode(*depo__1);
  const int last_warehouse = RequiredWarehouseCode(*depo__2);
  const Options options{.cost_type = std::max(0, MalTipi->ItemIndex()),
                        .first_warehouse = first_warehouse,
                        .last_warehouse = last_warehouse,
                        .unit = std::max(0, OlcuBirimi->ItemIndex()),
                        .moved_only = hrkGorStok->Checked(),
                        .with_zeros = bakiyesifir->Checked(),
                        .in_currency = DovMal->isEnabled() && DovMal->Checked(),
                        .first = tarih__1->AsDate(),
                        .last = tarih__2->AsDate(),
                        .variants = GV().EsnekYapVarMi ? FrYapKod->YapKodKisit() : QString(),
                        .with_transfers = cbDepDahil->Checked(),
                        .table = cbEkMaliyet->Checked() ? emvYes : emvNo};
  RunReport<LocalCostThread>(options);
}
