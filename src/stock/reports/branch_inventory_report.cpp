/*
 * Values the stock of each card, at one average cost for the whole company, in total, in the head
 * office and in each branch that has movements. The form's button passes the dates, the cost
 * source and the unit to the thread. ReadBranches must run before WriteHeader, because the
 * positions in branches_ decide the headings, the size of sums_ and the order of the cells. In the
 * loop each stock refills branches_, is converted to the chosen unit, and is written and summed.
 */
#include "stock/reports/branch_inventory_report.h"

#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/enteg_tree.h"
#include "stock/costing/average_cost.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"

namespace {

namespace msg {
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kUnit = 744;
constexpr int kTotalBalance = 1237;
constexpr int kUnitCost = 1238;
constexpr int kTotalValue = 1239;
constexpr int kHeadOfficeBalance = 1240;
constexpr int kHeadOfficeValue = 1241;
constexpr int kBranchBalance = 1242;
constexpr int kBranchValue = 1243;
constexpr int kTotalLine = 822;
constexpr int kDateRange = 16301;
}  // namespace msg

struct Options {
  TDateTime first = 0;
  TDateTime last = 0;
  bool from_cost_accounting = false;
  int unit = 0;  // 0 to 2
};

class BranchInventoryThread : public StockReportThread {
 public:
  BranchInventoryThread(TRaporForm& form, const Options& options)
      : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, " SELECT STOKANA.* FROM STOKANA", Session().WhereXValue() + " AND Depo_kodu = 0 ");
    ReadBranches();
    WriteHeader();

    for (const auto& stock : stocks) {
      // A stopped run leaves here without a total line.
      if (GetTerminated()) return;
      const QString code = stock["STOK_KODU"].AsString();
      ShowStockProgress(code, stocks);
      // The keys stay because they are the columns; only the values are cleared, so that nothing
      // of the stock before is left.
      for (int position = 0; position < branches_.GetCount(); ++position)
        branches_.SetValue(branches_.GetKey(position), 0);
      MerkezSubeMaliyetVer(code, branches_, options_.first, options_.last);
      // One cost serves all branches, taken at the last day, so the branch values add up to the
      // total value.
      double cost = DonemOrtalamaMaliyetVer(
                        {.stock = code, .warehouse = 0, .last_day = options_.last},
                        {.all_branches = true, .use_month_end_table = options_.from_cost_accounting})
                        .unit_cost;
      double numerator = 1, denominator = 1;
      if (options_.unit == 1) {
        numerator = stock["PAY_1"].AsFloat();
        denominator = stock["PAYDA_1"].AsFloat();
      } else if (options_.unit == 2) {
        numerator = stock["PAY2"].AsFloat();
        denominator = stock["PAYDA2"].AsFloat();
      }
      std::vector<double> balances;
      for (int position = 0; position < branches_.GetCount(); ++position)
        balances.push_back(branches_.GetMap(position));
      // With a numerator of 1 and a denominator of 12, a balance of 24 at a cost of 3 becomes 2 at
      // 36, and the value stays 72. A denominator of 0 leaves balances and cost unconverted; a
      // numerator of 0 makes the cost 0, and the stock is then skipped.
      if (options_.unit > 0 && denominator != 0) {
        for (double& balance : balances) balance = balance * numerator / denominator;
        cost = numerator != 0 ? cost * denominator / numerator : 0;
      }
      // A stock without a cost is left out whole, even when it has balances, and adds nothing to
      // the sums.
      if (cost == 0) continue;
      double total = 0;
      for (const double balance : balances) total += balance;
      ReportValues values{code,
                          stock["STOK_ADI"].AsString(),
                          stock[kStockUnits[options_.unit].name].AsString(),
                          {total, kdstMiktar},
                          {cost, kdstFiyat},
                          {total * cost, kdstTutar}};
      for (const double balance : balances) {
        values.emplace_back(balance, kdstMiktar);
        values.emplace_back(balance * cost, kdstTutar);
      }
      // Index and column position are the same: 3 is the total, 5 its value, and the pairs start
      // at 6, so branch position 1 goes to 8 and 9. Index 4, the unit cost, is not summed.
      sums_[3] += total;
      sums_[5] += total * cost;
      for (size_t position = 0; position < balances.size(); ++position) {
        sums_[6 + 2 * position] += balances[position];
        sums_[7 + 2 * position] += balances[position] * cost;
      }
      WriteLine(stock, std::move(values));
    }
    // The report's own total line, unless the user's subtotals bring theirs.
    if (Selection().HasSubtotals()) return;
    ReportValues totals{GetMessageText(msg::kTotalLine), {}, {}};
    // The unit cost's cell stays empty. From 6 on, even places are quantities and odd ones
    // amounts.
    for (size_t index = 3; index < sums_.size(); ++index)
      totals.emplace_back(index == 4   ? ReportValue()
                          : index == 3 ? ReportValue(sums_[index], kdstMiktar)
                          : index == 5 ? ReportValue(sums_[index], kdstTutar)
                                       : ReportValue(sums_[index], index % 2 == 0 ? kdstMiktar : kdstTutar));
    WriteLine(std::move(totals), kTotalStyle);
  }

  // The head office first, then every other branch that has movements.
  void ReadBranches() {
    branches_.Clear();
    // Position 0 has to be the head office, whose two headings are fixed in WriteHeader.
    branches_.SetValue(GV().MerkezKodu, 0);
    // The dates play no part here: a branch without movements in the period still gets its two
    // columns.
    TXQuery found(SQLWithNoLock(" select distinct(sube_kodu) from StHar"));
    for (const auto& row : found)
      if (row.Field(0).AsInteger() != GV().MerkezKodu) branches_.SetValue(row.Field(0).AsInteger(), 0);
  }

  void WriteHeader() {
    std::vector<ReportColumn> columns{{msg::kStockCode, ActStsabit},
                                      {msg::kStockName},
                                      {msg::kUnit},
                                      {msg::kTotalBalance, kdstMiktar, ReportColumn::kSummed},
                                      {msg::kUnitCost, kdstFiyat},
                                      {msg::kTotalValue, kdstTutar, ReportColumn::kSummed},
                                      {msg::kHeadOfficeBalance, kdstMiktar, ReportColumn::kSummed},
                                      {msg::kHeadOfficeValue, kdstTutar, ReportColumn::kSummed}};
    for (int position = 1; position < branches_.GetCount(); ++position) {
      const QString branch = QString::number(branches_.GetKey(position)) + '.';
      columns.emplace_back(branch + GetMessageText(msg::kBranchBalance), kdstMiktar, ReportColumn::kSummed);
      columns.emplace_back(branch + GetMessageText(msg::kBranchValue), kdstTutar, ReportColumn::kSummed);
    }
    // Sized before the move below, which takes the columns away.
    sums_.assign(columns.size(), 0);
    SetColumns(std::move(columns));
    WriteHeadings();
  }

  const Options options_;
  TEntegTree branches_;
  std::vector<double> sums_;
};

}  // namespace

TMerkezSubeEnvRap::TMerkezSubeEnvRap(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

Node TMerkezSubeEnvRap::GeneralPage() {
  return Column{
      Fields({
          DateRange(msg::kDateRange, "Tarih__1", "Tarih__2", Tarih__1, Tarih__2),
          {Check("chMalMuh", -97852).As(chMalMuh)},
          {Label(-97539), Radio("OlcuBirimi", {"1", "2", "3"}).Columns(3).As(OlcuBirimi)},
      }),
      Spacer(),
  };
}

void TMerkezSubeEnvRap::RaporBtn1Click() {
  // The clamp keeps the unit a valid choice of 0 to 2, turning an index below 0 into the first
  // unit.
  RunReport<BranchInventoryThread>(Options{.first = Tarih__1->AsDate(),
                                           .last = Tarih__2->AsDate(),
                                           .from_cost_accounting = chMalMuh->Checked(),
                                           .unit = std::clamp(OlcuBirimi->ItemIndex(), 0, 2)});
}
