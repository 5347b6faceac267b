/*
 * Values the chosen stocks over a period, writes a row for those that pass the filters, and closes
 * with a row of totals. KavrelExecute first reads the opening quantities and the period's
 * movements into hashes, then walks the stocks and joins both by Key. A stock's Figures go through
 * Cost or MonthlyCost to WriteRow, which converts them to the chosen unit and adds them to the
 * running totals that WriteTotalRow needs at the end. RaporFormatla posts the offset afterwards,
 * and only for a run that reached its end.
 */
#include "stock/valuation/free_cost_report.h"

#include <QStatusBar>
#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "reporting/output/report_form.h"
#include "stock/costing/average_cost.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/valuation/free_cost_offset.h"
#include "stock/valuation/free_cost_sql.h"

namespace {

namespace msg {
constexpr int kProgress = 815;
constexpr int kFormatting = 816;
constexpr int kReturns = 1441;
}  // namespace msg

// The places in the list of cost types that the report treats itself.
constexpr int kFifo = 2, kLifo = 3, kBalanceAmount = 17, kMonthlyAverage = 18;

// Layer methods can carry value without quantity, so KavrelExecute costs their opening even when
// the opening quantity is 0.
bool IsLayerMethod(int method) { return method == kFifo || method == kLifo; }

// A quotient of sums rounded to whole days.
int WholeDays(double weighted, double sum) { return sum > 0 ? static_cast<int>(weighted / sum + 0.5) : 0; }

// A unit without a factor column, or a factor of 0, counts as 1. WriteRow divides by both factors,
// once for quantities and once for costs, so neither may be 0.
double Factor(const TXQuery& stock, const char* column) {
  if (!column) return 1;
  const double value = stock[column].AsFloat();
  return value == 0 ? 1 : value;
}

}  // namespace

FreeCostThread::FreeCostThread(TRaporForm& form, FreeCostOptions options)
    : TRaporThread(form), options_(std::move(options)) {}

// Trimmed and in upper case, so that a code written differently in the queries still finds its
// partner: " ab1 " with variant "x" gives AB1|#|X. By variant, a stock without one gets AB1|#|,
// apart from its variants.
QString FreeCostThread::Key(const QString& stock, const QString& variant) const {
  const QString code = AsciiUpper(stock.trimmed());
  return options_.by_variant ? code + "|#|" + AsciiUpper(variant.trimmed()) : code;
}

// The chosen stocks as a subquery, by the same restrictions as the report's rows.
QString FreeCostThread::StockList(const QString& view) const {
  // This query is not opened here; only its text is taken. The joins are added before the WHERE
  // because SQL wants them in that order.
  TXQuery list;
  list.SetSQL(
      QString(options_.by_variant ? "SELECT DISTINCT STOKANA.STOK_KODU" : "SELECT STOKANA.STOK_KODU") +
      " FROM " + view);
  SetFieldTableMatchInnerJoin(list, {"STOKANA.STOK_KODU"});
  list.AddSQL(
      "WHERE (STOKANA.SUBE_KODU = " + QString::number(options_.all_branches ? 0 : GV().Kavrel_Sube()) +
      " AND STOKANA.DEPO_KODU = 0)");
  SetWhereClause(list);
  return "(" + list.SQL() + ")";
}

void FreeCostThread::LoadOpenings(const QString& stocks) {
  const FreeCostScope scope{.stocks = stocks,
                            .first = options_.first,
                            .warehouse = options_.warehouse,
                            .table = options_.table,
                            .all_branches = options_.all_branches,
                            .by_variant = options_.by_variant};
  TXQuery rows;
  rows.MakeQueryUniDirect();
  rows.SetSQL(FreeCostOpeningSql(scope));
  rows.Open();
  for (const auto& row : rows) {
    const double quantity = row["DEVIR_MIKTAR"].AsFloat();
    // Nothing is lost by leaving out a 0: looking up a missing key in openings_ gives 0 as well.
    if (quantity == 0) continue;
    const QString key =
        Key(row["STOK_KODU"].AsString(), options_.by_variant ? row["YAPKOD"].AsString() : QString());
    if (!openings_.contains(key)) openings_.insert(key, quantity);
  }
}

void FreeCostThread::LoadMovements(const QString& stocks) {
  const FreeCostScope scope{.stocks = stocks,
                            .first = options_.first,
                            .last = options_.last,
                            .warehouse = options_.warehouse,
                            .table = options_.table,
                            .all_branches = options_.all_branches,
                            .by_variant = options_.by_variant,
                            .in_currency = options_.in_currency,
                            .returns = options_.returns,
                            .skip_uninvoiced = options_.skip_uninvoiced};
  TXQuery rows;
  rows.MakeQueryUniDirect();
  rows.SetSQL(FreeCostTotalsSql(scope));
  rows.Open();
  QString code;
  try {
    for (const auto& row : rows) {
      code = row["STOK_KODU"].AsString().trimmed();
      Movements m{.in_quantity = row["XGIRISMIK"].AsFloat(),
                  .in_amount = row["XGIRISTUT"].AsFloat(),
                  .out_quantity = row["XCIKISMIK"].AsFloat(),
                  .out_amount = row["XCIKISTUT"].AsFloat(),
                  .purchases = row["GALTUT"].AsFloat(),
                  .purchase_days = row["ADATAT"].AsFloat(),
                  .sales = row["GSATTUT"].AsFloat(),
                  .sales_days = row["GADATST"].AsFloat()};
      // FreeCostTotalsSql selects the IADE columns under the same flag, so without it the query
      // has no such columns to read.
      if (options_.returns) {
        m.returned_in_quantity = row["IADEGIRMIK"].AsFloat();
        m.returned_out_quantity = row["IADECIKMIK"].AsFloat();
        m.returned_in_amount = row["IADEGIRTUT"].AsFloat();
        m.returned_out_amount = row["IADECIKTUT"].AsFloat();
      }
      const QString key = Key(code, options_.by_variant ? row["YAPKOD"].AsString() : QString());
      if (!movements_.contains(key)) movements_.insert(key, m);
    }
  } catch (const std::exception& error) {
    throw Exception(GetMessageText(-98947) + "\r\n" + code + "\r\n" + ExceptionText(error));
  }
}

// Fills f with the cost as of the given day. KavrelExecute can call it twice for one stock, for
// the day before the period and for its last day. The second call overwrites the first, so the
// opening value has to be worked out in between.
void FreeCostThread::Cost(const TXQuery& stock, const QString& code, const QString& variant, TDateTime day,
                          Figures& f) {
  if (options_.method == kMonthlyAverage) return MonthlyCost(code, variant, day, f);
  CostRequest request{.stock = code,
                      .variant = variant,
                      .warehouse = options_.warehouse,
                      .first_day = kEarliestCostDate,
                      .last_day = day,
                      .table = options_.table,
                      .with_transfers = options_.with_transfers,
                      .without_variant = options_.by_variant && variant.isEmpty(),
                      .in_currency = options_.all_branches};
  // The list of cost types counts from 0 and CostType one higher, so kFifo, 2, becomes 3.
  const CostType type = static_cast<CostType>(options_.method + 1);
  const StockCost cost = StokMaliyetFiyatiVer(type, request, stock);
  f.unit_cost = cost.unit_cost;
  f.totals = cost.totals;
  f.days_in_stock = cost.days_in_stock;
  f.remaining = cost.totals.MBakiye;
  f.unit_cost_without_extras = f.unit_cost;
  // With a table other than emvNo the same request runs again on emvNo, to get the cost without
  // extras. A result of 0 or less is dropped, and both costs then stay equal.
  if (options_.table != emvNo) {
    request.table = emvNo;
    const double without = StokMaliyetFiyatiVer(type, request, stock).unit_cost;
    if (without > 0) f.unit_cost_without_extras = without;
  }
}

void FreeCostThread::MonthlyCost(const QString& code, const QString& variant, TDateTime day, Figures& f) {
  // Here one query averages over the branches. Its currency cost goes into DIngMaliyet, where
  // KavrelExecute looks for the unit cost in the company's currency. There is no second costing on
  // this path, so the cost without extras equals the full one.
  if (!GV().SubeDahilMaliyetSis && options_.all_branches && !options_.month_end_tables) {
    const TXQuery sums(FreeCostBranchAverageSql(code, options_.by_variant ? variant : QString(), day,
                                                MaliyetTablosuKontrol(options_.table),
                                                options_.by_variant && variant.isEmpty()));
    f.remaining = sums["A"].AsFloat();
    f.unit_cost = sums["B"].AsFloat();
    f.totals.DIngMaliyet = sums["C"].AsFloat();
    f.unit_cost_without_extras = f.unit_cost;
    return;
  }
  CostRequest request{.stock = code,
                      .variant = variant,
                      .warehouse = options_.warehouse,
                      .first_day = kEarliestCostDate,
                      .last_day = day,
                      .table = options_.table,
                      .without_variant = options_.by_variant && variant.isEmpty()};
  const MonthlyAverageOptions monthly{.use_month_end_table = options_.month_end_tables};
  const StockCost cost = DonemOrtalamaMaliyetVer(request, monthly);
  f.unit_cost = cost.unit_cost;
  f.totals = cost.totals;
  f.remaining = cost.totals.MBakiye;
  f.unit_cost_without_extras = f.unit_cost;
  if (options_.table != emvNo) {
    request.table = emvNo;
    const double without = DonemOrtalamaMaliyetVer(request, monthly).unit_cost;
    if (without > 0) f.unit_cost_without_extras = without;
  }
}

// In the company's currency the offset needs the local value of each detail code, which the rows do not show.
void FreeCostThread::CollectGroupValue(const TXQuery& stock, const Figures& f) {
  // Relies on rows ordered by detail code: a change of code closes the running value, and a code
  // that returns later starts a new one. Stocks worth 100 and 50 under one code, then 30 under the
  // next, push 150 when the third arrives and leave 30 running.
  const QString group = stock["MUH_DETAYKODU"].AsString();
  if (group_started_ && group == group_) {
    group_value_ += f.unit_cost * f.remaining;
    return;
  }
  // Without the flag the first stock would push a 0 before any code was valued, and the later
  // values would stand one place too far.
  if (group_started_) group_values_.push_back(group_value_);
  group_value_ = f.unit_cost * f.remaining;
  group_ = group;
  group_started_ = true;
}

void FreeCostThread::KavrelExecute() {
  // Whichever view is chosen goes by the alias STOKANA, so the columns and conditions below are
  // the same for all four.
  const QString view = options_.by_variant ? (options_.all_branches ? "STOKANAESNEKTOPLAM" : "STOKANAESNEK")
                                           : (options_.all_branches ? "STOKANATOPLAM" : "STOKANA");
  const QString from = view + " STOKANA";
  QString code;
  try {
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    QString select = "SELECT STOKANA.STOK_KODU, STOKANA.STOK_ADI, ";
    select += options_.by_variant ? "STOKANA.YAPKOD, STOKANA.YAPACIK"
                                  : "CAST(NULL AS VARCHAR(15)) YAPKOD, CAST(NULL AS VARCHAR(100)) YAPACIK";
    for (const char* column :
         {"OLCU_BR1",      "OLCU_BR2",    "PAY_1",       "PAYDA_1",       "OLCU_BR3",
          "PAY2",          "PAYDA2",      "BS1",         "BS1PAY",        "BS1PAYDA",
          "BS2",           "BS2PAY",      "BS2PAYDA",    "MUH_DETAYKODU", "TOP_GIRIS_MIK",
          "TOP_CIKIS_MIK", "ALIS_FIAT1",  "SATIS_FIAT1", "SATIS_FIAT2",   "SATIS_FIAT3",
          "SATIS_FIAT4",   "FIAT_BIRIMI", "KDV_ORANI",   "DOV_ALIS_FIAT", "DOV_SATIS_FIAT"})
      select += QString(", STOKANA.") + column;
    select += options_.extra_columns + " FROM " + from;
    OpenReportQuery(stocks, {.select = select,
                             .condition = "STOKANA.SUBE_KODU = " +
                                          QString::number(options_.all_branches ? 0 : GV().Kavrel_Sube()) +
                                          " AND STOKANA.DEPO_KODU = 0",
                             .key = "STOKANA.STOK_KODU",
                             .fallback_order = "STOKANA.STOK_KODU"});
    // Valued in the company's currency (UMS) or by the tax rules in local money (VUK).
    Synchronize([this] {
      RapFrm().SetCaption(RapFrm().Caption() + " ( " + DateToStr(options_.first) + " - " +
                          DateToStr(options_.last) + " ) " + (options_.in_currency ? " UMS" : " VUK"));
    });
    const QString list = StockList(from);
    LoadOpenings(list);
    LoadMovements(list);

    // This order fixes the cells of WriteRow, WriteReturns and WriteTotalRow and the places that
    // UnitColumn and ValueColumn compute. With neither variants nor a second cost the unit is
    // column 3 and the value column 13; with both they are 5 and 16. A change here has to be made
    // there too.
    std::vector<ReportColumn> columns{{506, ActStsabit}, {507}};
    if (options_.by_variant) columns.insert(columns.end(), {{2032, ActYapilandirma}, {2033}});
    const auto summed = [](int title, TKDSType kind) {
      return ReportColumn(title, kind, ReportColumn::kSummed);
    };
    columns.insert(columns.end(), {{744},
                                   summed(760, kdstMiktar),
                                   summed(761, kdstTutar),
                                   summed(557, kdstMiktar),
                                   summed(818, kdstTutar),
                                   summed(558, kdstMiktar),
                                   summed(561, kdstTutar),
                                   summed(675, kdstMiktar),
                                   summed(762, kdstMiktar),
                                   {819, kdstFiyat}});
    // With a second cost, the column before this one shows the cost without extras and this one
    // the full cost.
    if (SecondCost()) columns.emplace_back(2623, kdstFiyat);
    columns.insert(columns.end(), {summed(763, kdstTutar), {764}, {765}, {766}, summed(1943, kdstTutar)});
    SetColumns(columns);
    totals_.assign(columns.size(), 0);
    WriteHeadings();

    for (const auto& stock : stocks) {
      // Leaving here skips the total row and keeps completed_ false, so a stopped run posts no
      // offset.
      if (GetTerminated()) return;
      code = stock["STOK_KODU"].AsString().trimmed();
      const QString variant = options_.by_variant ? stock["YAPKOD"].AsString().trimmed() : QString();
      ShowProgress(GetMessageText(msg::kProgress) + code, &stocks);
      Figures f;
      f.opening_quantity = openings_.value(Key(code, variant));
      // The opening is valued at the cost of the day before the period. Methods without layers
      // skip this for an opening of 0, which is worth 0 at whatever cost.
      if (f.opening_quantity != 0 || IsLayerMethod(options_.method)) {
        Cost(stocks, code, variant, options_.first - 1, f);
        if (options_.in_currency) f.unit_cost = f.totals.DIngMaliyet;
        f.opening_value = f.opening_quantity * f.unit_cost;
        if (IsLayerMethod(options_.method))
          f.opening_value +=
              options_.in_currency ? f.totals.CurMiktarsizMalToplam : f.totals.MiktarsizMalToplam;
      }
      if (f.opening_quantity < 0) f.opening_value = 0;
      if (GetTerminated()) return;
      f.period = movements_.value(Key(code, variant));
      // Added before the filters below, so the payment days in the total row also cover stocks
      // that get no row of their own.
      purchases_ += f.period.purchases;
      purchase_days_ += f.period.purchase_days;
      sales_ += f.period.sales;
      sales_days_ += f.period.sales_days;
      // Purchases of 100 at 30 days and 300 at 60 days give 21000 / 400 = 52.5, which rounds to
      // 53. If the purchases sum to 0 or less, the result is 0.
      f.purchase_days = WholeDays(f.period.purchase_days, f.period.purchases);
      f.sales_days = WholeDays(f.period.sales_days, f.period.sales);

      // The filters work on this quantity as the queries gave it, since WriteRow converts to the
      // chosen unit only later.
      const double closing = f.opening_quantity + f.period.in_quantity - f.period.out_quantity;
      if (options_.only_moved && f.opening_quantity == 0 && f.period.in_quantity == 0 &&
          f.period.out_quantity == 0)
        continue;
      // Drops 0 and tiny remainders such as 0.0004, but lets a negative balance through.
      if (!options_.zero_balances && closing >= 0 && closing < 0.001) continue;
      if (options_.balance_from != 0 && closing < options_.balance_from) continue;
      if (options_.balance_to != 0 && closing > options_.balance_to) continue;

      // For the monthly average, receipts below 0 leave f with what the opening's costing gave, or
      // with a cost of 0 if there was none.
      if (options_.method != kMonthlyAverage)
        Cost(stocks, code, variant, options_.last, f);
      else if (f.period.in_quantity >= 0)
        MonthlyCost(code, variant, options_.last, f);
      if (options_.in_currency) {
        // Has to run before DIngMaliyet replaces the unit cost, because the group values are built
        // from the local one.
        if (options_.offset) CollectGroupValue(stocks, f);
        f.unit_cost = f.totals.DIngMaliyet;
      }
      WriteRow(stocks, f);
      if (options_.returns) WriteReturns(f);
    }
    // The last detail code has no following one to close it, so its value is pushed here. A run
    // that collected nothing leaves a single 0.
    group_values_.push_back(group_value_);
    WriteTotalRow();
    completed_ = true;
  } catch (const std::exception& error) {
    throw Exception(GetMessageText(-98948) + "\r\n" + code + "\r\n" + ExceptionText(error));
  }
}

void FreeCostThread::WriteRow(const TXQuery& stock, Figures& f) {
  const StockUnit& unit = kStockUnits[std::clamp(options_.unit, 0, 4)];
  const double pay = Factor(stock, unit.numerator), payda = Factor(stock, unit.denominator);
  // Quantities take pay / payda and costs the inverse, so quantity times cost stays the same. With
  // factors 1 and 12, 24 at a cost of 5 become 2 at 60, both worth 120. The amounts are not
  // converted. The results go back into f, so this may run only once for a stock.
  f.opening_quantity = f.opening_quantity * pay / payda;
  f.period.in_quantity = f.period.in_quantity * pay / payda;
  f.period.out_quantity = f.period.out_quantity * pay / payda;
  f.unit_cost = f.unit_cost * payda / pay;
  f.unit_cost_without_extras = f.unit_cost_without_extras * payda / pay;

  const double net_quantity = f.period.in_quantity - f.period.out_quantity;
  // Divides by the converted quantity, so it has to follow the conversion and needs none itself.
  // Receipts of 100 for 1000 and issues of 40 for 400 give 600 / 60 = 10. Without a net receipt
  // the cost found earlier stays.
  if (options_.method == kBalanceAmount && net_quantity > 0)
    f.unit_cost = f.unit_cost_without_extras = (f.period.in_amount - f.period.out_amount) / net_quantity;
  const double remaining = f.opening_quantity + net_quantity;
  double value = remaining * f.unit_cost;
  const double quantityless =
      options_.in_currency ? f.totals.CurMiktarsizMalToplam : f.totals.MiktarsizMalToplam;
  // An amount without quantity becomes the value only when nothing is left, where the product
  // above is 0. A negative balance is then set to 0.
  if (remaining == 0 && quantityless != 0) value += quantityless;
  if (remaining < 0) value = 0;
  const double movement_value = f.opening_value + f.period.in_amount - f.period.out_amount;

  ReportValues values{stock["STOK_KODU"].AsString(), stock["STOK_ADI"].AsString()};
  if (options_.by_variant)
    values.insert(values.end(), {stock["YAPKOD"].AsString(), stock["YAPACIK"].AsString()});
  values.insert(values.end(),
                {stock[unit.name].AsString(), ReportValue(f.opening_quantity, kdstMiktar),
                 ReportValue(f.opening_value, kdstTutar), ReportValue(f.period.in_quantity, kdstMiktar),
                 ReportValue(f.period.in_amount, kdstTutar), ReportValue(f.period.out_quantity, kdstMiktar),
                 ReportValue(f.period.out_amount, kdstTutar), ReportValue(net_quantity, kdstMiktar),
                 ReportValue(remaining, kdstMiktar),
                 ReportValue(SecondCost() ? f.unit_cost_without_extras : f.unit_cost, kdstFiyat)});
  if (SecondCost()) values.emplace_back(f.unit_cost, kdstFiyat);
  values.insert(values.end(), {ReportValue(value, kdstTutar), ReportValue(double(f.purchase_days)),
                               ReportValue(double(f.sales_days)), ReportValue(f.days_in_stock),
                               ReportValue(movement_value, kdstTutar)});
  // Adds up each numeric cell, unit costs and days too, although their sums mean nothing;
  // WriteTotalRow picks the columns it can use. It has to come before WriteLine, to which the
  // values are moved.
  for (size_t index = 0; index < values.size(); ++index)
    if (const auto* number = std::get_if<double>(&values[index].value)) totals_[index] += *number;
  // Weighted by value, so that dividing by the total of the value column gives the average days in
  // stock.
  stock_days_ += f.days_in_stock * value;
  WriteLine(stock, std::move(values));
}

// The returns stand apart from the sums: they are in the receipts and issues already.
void FreeCostThread::WriteReturns(const Figures& f) {
  const Movements& m = f.period;
  if (m.returned_in_quantity == 0 && m.returned_out_quantity == 0) return;
  // The blank cells push the four figures under the quantities and amounts of receipts and issues.
  // Without variants there are five, the first holding the label, and the figures fall in columns
  // 6 to 9.
  ReportValues values(UnitColumn() + 2);
  values[0] = GetMessageText(msg::kReturns);
  values.insert(
      values.end(),
      {ReportValue(m.returned_in_quantity, kdstMiktar), ReportValue(m.returned_in_amount, kdstTutar),
       ReportValue(m.returned_out_quantity, kdstMiktar), ReportValue(m.returned_out_amount, kdstTutar)});
  WriteLine(std::move(values));
}

// The sums, and in the day columns the report's averages weighted by amounts and values.
void FreeCostThread::WriteTotalRow() {
  if (Selection().HasSubtotals()) return;
  // This place counts from 1 and the cells from 0, so values[l] is already the column after the
  // value. With l at 13, index 12 is the value, 13 to 15 are the day columns and 16 is the value
  // by movements. The unit costs stay empty.
  const int l = ValueColumn();
  ReportValues values(totals_.size());
  for (int col = UnitColumn() + 1; col <= UnitColumn() + 8; ++col) values[col - 1] = totals_[col - 1];
  values[l - 1] = totals_[l - 1];
  values[l + 3] = totals_[l + 3];
  values[l] = double(WholeDays(purchase_days_, purchases_));
  values[l + 1] = double(WholeDays(sales_days_, sales_));
  values[l + 2] = double(WholeDays(stock_days_, totals_[l - 1]));
  WriteLine(std::move(values), kTotalStyle);
}

void FreeCostThread::RaporFormatla() {
  RapFrm().RaporStatus->showMessage(GetMessageText(msg::kFormatting));
  TRaporThread::RaporFormatla();
  // A run that failed or was stopped has not set completed_, and its group values and rows may
  // cover only part of the stocks.
  if (!options_.offset || !completed_ || GetTerminated()) return;
  PostFreeCostOffset(RapFrm(), {.last = options_.last,
                                .purchase_column = options_.purchase_column,
                                .sales_column = options_.sales_column,
                                .in_currency = options_.in_currency,
                                .value_column = ValueColumn(),
                                .local_values = group_values_});
}
