/*
 * Works out the profit of each stock over a date range, as sales plus closing stock less opening
 * stock and receipts, or from the cost kept in each movement. The form keeps its dependent boxes
 * in step, refuses a warehouse for cost types that cannot take one, and hands the choices to the
 * thread as Options. For each stock the thread values the opening, adds up the movements, values
 * the closing and writes a line. This order matters, since the closing may use the balance and
 * sums that the movements have built up. The written lines also feed the total line at the end.
 */
#include "stock/reports/profitability_report.h"

#include <QStatusBar>

#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "platform/base/scope_exit.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/project_range.h"
#include "stock/costing/average_cost.h"
#include "stock/costing/stock_cost.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"

namespace {

namespace msg {
constexpr int kCostType = 700;
constexpr int kCompanyCurrency = -93701;
constexpr int kBranchesIncluded = 956;
constexpr int kNoOutgoingTransfers = -93702;
constexpr int kAdditionalCosts = -93703;
constexpr int kNoWarehouseIssues = -93704;
constexpr int kReturnsAtCost = -93705;
constexpr int kCostBasisCaption = 5412;  // of module 1
constexpr int kCostBasisWarning = 5413;  // of module 1
constexpr int kNoWarehouseForType = 1151;
constexpr int kFormatting = 816;
}  // namespace msg

// The cost types in the order of the list; the type's number is its place plus one.
constexpr int kCostTypeMessages[] = {701, 702, 703, 704, 705, 706, 540, 707, 708, 709,
                                     710, 711, 712, 713, 714, 715, 716, 717, 718, 719};
// Places in the list above, counted from 0, so a type inserted before one of them shifts it: place
// 2 here is cost type 3.
constexpr int kFifoIndex = 2;
constexpr int kLifoIndex = 3;
constexpr int kBalanceAmountIndex = 17;
constexpr int kMonthlyAverageIndex = 18;
constexpr int kLastReceiptIndex = 19;

// The averages, the layers, the balance amount and the last receipt are the stock's over all its warehouses.
bool AllowsWarehouse(int index) {
  return index > kLifoIndex && index != kBalanceAmountIndex && index != kLastReceiptIndex;
}

// The types that a branch can cost over all branches.
bool CostsOverBranches(int index) {
  return index == kFifoIndex || index == kLifoIndex || index == kMonthlyAverageIndex;
}

struct Options {
  int cost_type = 0;  // the index in the list
  // 0 stands for all warehouses together.
  int warehouse = 0;
  TDateTime first = 0;
  TDateTime last = 0;
  QString projects;  // a condition on the movement table, or empty
  TEkMaliyetVar table = emvNo;
  bool company_currency = false;
  bool all_branches = false;
  bool no_outgoing_transfers = false;
  bool no_warehouse_issues = false;
  bool cost_from_movements = false;  // each movement's STHAR_IAF
  bool returns_at_cost = false;
};

// The sums of one stock over the range.
struct Figures {
  // The balance counts every movement that is read. The receipt value starts as the value of the
  // opening stock and then grows by the receipts, so it holds all that the range had to work with.
  double balance = 0, received = 0, receipt_value = 0;
  // Issues at their sales price, their quantity, and the same issues at cost.
  double issue_value = 0, issued = 0, issue_cost = 0;
  double gross_sales = 0, gross_quantity = 0, net_sales = 0;
  double returns = 0, returned = 0;
  double vat = 0;  // of the last sale
};

// An empty field gives a null character, which matches no kind or direction; front() may not be
// called on an empty text.
QChar Letter(const TField& field) {
  const QString text = field.AsString();
  return text.isEmpty() ? QChar() : text.front();
}

class ProfitabilityThread : public StockReportThread {
 public:
  ProfitabilityThread(TRaporForm& form, const Options& options)
      : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    // Over all branches the same columns come from the summary of every branch together.
    OpenStocks(
        stocks,
        options_.all_branches ? "SELECT STOKANA.* FROM STOKANATOPLAM STOKANA"
                              : "SELECT STOKANA.* FROM STOKANA",
        options_.all_branches ? QString("Depo_kodu = 0") : "Depo_kodu = 0 And " + Session().WhereXValue());
    // Write and WriteTotalLine give their values by place, so all three lists must keep the same
    // fifteen columns. The last two are ratios and carry no sum, since percentages do not add up.
    SetColumns({{506, ActStsabit},
                {507},
                {744},
                {1348, kdstTutar, ReportColumn::kSummed},
                {1347, kdstMiktar, ReportColumn::kSummed},
                {798, kdstTutar, ReportColumn::kSummed},
                {799, kdstTutar, ReportColumn::kSummed},
                {1349, kdstTutar, ReportColumn::kSummed},
                {1350, kdstMiktar, ReportColumn::kSummed},
                {1351, kdstTutar, ReportColumn::kSummed},
                {1352, kdstMiktar, ReportColumn::kSummed},
                {1353, kdstTutar, ReportColumn::kSummed},
                {806, kdstTutar, ReportColumn::kSummed},
                {807, kdstOran},
                {1951, kdstOran}});
    WriteHeadings();
    for (const auto& stock : stocks) {
      // Leaves the loop but not the method, so a stopped report still ends with the total of the
      // lines written so far.
      if (GetTerminated()) break;
      const QString code = stock["STOK_KODU"].AsString();
      ShowStockProgress(code, stocks);
      Figures figures;
      // The opening is valued up to the day before the range. It is not needed when each movement
      // brings its own cost.
      if (!options_.cost_from_movements)
        figures.receipt_value = Value(code, stock, kEarliestCostDate, options_.first - 1, figures, false);
      // Must run before the closing is valued, as Value reads the balance and the sums gathered
      // here.
      if (!AddMovements(code, figures)) break;
      double profit = 0;
      if (options_.cost_from_movements) {
        // Sales of 600 whose movements carry a cost of 450 give a profit of 150.
        profit = figures.issue_value - figures.issue_cost;
      } else {
        // The closing is costed from the start of the year in which the range begins: for 10 March
        // to 20 May 2024, from 1 January to 20 May 2024.
        const TDateTime year_start = EncodeDate(ToQDate(options_.first).year(), 1, 1);
        // With an opening of 100, receipts of 400, sales of 600 and a closing of 150 the profit is
        // 600 + 150 - 500 = 250.
        profit = figures.issue_value + Value(code, stock, year_start, options_.last, figures, true) -
                 figures.receipt_value;
      }
      Write(stock, figures, profit);
    }
    WriteTotalLine();
  }

  // The value of a balance by the chosen type: before the range (the opening), or at its end (the closing),
  // whose quantity is the balance of the range unless the cost type gives its own. Never below nothing.
  double Value(const QString& code, const TDataSet& stock, TDateTime first, TDateTime last,
               const Figures& figures, bool closing) const {
    StockCost cost;
    if (options_.cost_type == kMonthlyAverageIndex) {
      // The period average looks at the warehouse, and can take in every branch.
      cost = DonemOrtalamaMaliyetVer(
          {.stock = code, .warehouse = options_.warehouse, .last_day = last, .table = options_.table},
          {.all_branches = options_.all_branches});
    } else {
      cost = StokMaliyetFiyatiVer(
          static_cast<CostType>(options_.cost_type + 1),
          {.stock = code, .first_day = first, .last_day = last, .table = options_.table}, stock);
    }
    // The averages, the layers and the period average give the quantity on hand, none too.
    const bool gives_quantity =
        options_.cost_type <= kLifoIndex || options_.cost_type == kMonthlyAverageIndex;
    // For the types that give no quantity the opening is worth nothing, and the closing takes what
    // the movements left: 10 in and 4 out give 6.
    const double quantity = gives_quantity ? cost.totals.MBakiye : closing ? figures.balance : 0;
    double unit_cost = options_.company_currency ? cost.totals.DIngMaliyet : cost.unit_cost;
    // Here the unit cost comes from the movements themselves: 10 received for 100 and 4 issued for
    // 60 give (100 - 60) / 6, so the 6 left are worth 40. Without a surplus of receipts the cost
    // is 0, which also avoids a division by 0.
    if (options_.cost_type == kBalanceAmountIndex) {
      const double divisor = figures.received - figures.issued;
      unit_cost = divisor > 0 ? (figures.receipt_value - figures.issue_value) / divisor : 0;
    }
    return std::max(0.0, unit_cost * quantity);
  }

  // False when the user stopped the report.
  bool AddMovements(const QString& code, Figures& figures) const {
    QString sql =
        FormatSQL(" select * from " + MaliyetTabloAdlari(options_.table) +
                      " where stok_kodu = $0 and  sthar_tarih  between $1 and  $2 AND STHAR_HTUR <> $3",
                  code, SqlDate(options_.first), SqlDate(options_.last), QString("F"));
    // Each limit is added only when it is set. The conditions follow the Where above and must all
    // be in place before the Order By.
    if (!options_.all_branches) sql += " and " + Session().WhereXValue();
    if (options_.warehouse > 0) sql += " and depo_kodu = " + QString::number(options_.warehouse);
    if (!options_.projects.isEmpty()) sql += " AND " + options_.projects;
    // The order by date matters for figures.vat, which keeps the value of the last sale read.
    sql += " order by sthar_tarih ";
    const bool branch_costs = GV().SubeDahilMaliyetSis;
    for (const auto& row : TXQuery(SQLWithNoLock(sql))) {
      if (GetTerminated()) return false;
      const QChar kind = Letter(row["STHAR_HTUR"]);
      const QChar direction = Letter(row["STHAR_GCKOD"]);
      const double quantity = row["STHAR_GCMIK"].AsFloat();
      const double currency_price = row["STHAR_DOVFIAT"].AsFloat();
      const double cost = row["STHAR_IAF"].AsFloat();
      const double nf = row["STHAR_NF"].AsFloat();
      double net = nf, gross = row["STHAR_BF"].AsFloat();
      if (options_.company_currency) {
        net = row["FIRMA_DOVTUT"].AsFloat();
        // The gross price is carried over in the ratio of the stored prices: with FIRMA_DOVTUT 2,
        // STHAR_BF 120 and STHAR_NF 100 it is 2.4. A net price of 0 gives no ratio, so gross
        // equals net.
        gross = nf == 0 ? net : net * row["STHAR_BF"].AsFloat() / nf;
      }
      // This applies only without a chosen warehouse. Movements of kind B are then passed over
      // altogether when costs run over all branches, and otherwise only when their C_YEDEK6 begins
      // with D.
      if (options_.warehouse == 0 && kind == 'B') {
        if (branch_costs || options_.all_branches) continue;
        if (row["C_YEDEK6"].AsString().startsWith(u'D')) continue;
      }
      if (direction == 'G') {
        figures.balance += quantity;
        figures.received += quantity;
        // Kind E carries an amount and not a price, so it is not multiplied by the quantity. Its
        // sign picks the side: -30 adds 30 to the issues.
        if (kind == 'E') {
          (net > 0 ? figures.receipt_value : figures.issue_value) += std::abs(net);
        } else if (kind == 'L' || kind == 'M') {
          // Two pieces returned with a net price of 50 and a cost of 30 count as 100, or as 60
          // when returns go at cost. The same value enters the receipts, because the goods are
          // back in stock.
          const double value = quantity * (options_.returns_at_cost ? cost : net);
          figures.returned += quantity;
          figures.returns += value;
          figures.receipt_value += value;
        } else {
          figures.receipt_value += quantity * net;
        }
        continue;
      }
      const bool left_out = options_.no_warehouse_issues && kind == 'C' &&
                            row["C_YEDEK6"].AsString() == "X" && row["STHAR_FTIRSIP"].AsString() == "8";
      // A movement left out adds nothing to the issues but still lowers the balance below. With 10
      // received and 4 gone out, 1 of them left out, the balance is 6 while received less issued
      // is 7.
      if (!left_out) {
        figures.issue_value += quantity * net;
        figures.issued += quantity;
        figures.issue_cost += quantity * cost;
      }
      figures.balance -= quantity;
      // Only these movements reach the sales columns; other issues count in the profit alone. Kind
      // E is a sale only with STHAR_BGTIP F and a negative amount.
      const bool sale = kind == 'I' || kind == 'H' || kind == 'J' || kind == 'K' ||
                        (kind == 'B' && !options_.no_outgoing_transfers) ||
                        (kind == 'E' && row["STHAR_BGTIP"].AsString() == "F" && net < 0);
      if (!sale) continue;
      figures.gross_quantity += quantity;
      // Cleared at each sale, so that a sale without included tax does not keep the figure of the
      // one before.
      figures.vat = 0;
      if (options_.table == emvYes) {
        // The column is looked up with FindField and tested, since it need not be in the table. A
        // rate of 18 on a net price of 50 gives 9.
        const TField* included = row.FindField("KDV_DAHILMI");
        if (included && included->AsString() == "E") figures.vat = row["STHAR_KDV"].AsFloat() / 100 * net;
      }
      // For kind E the gross is already an amount, so it is added as it stands.
      figures.gross_sales += kind == 'E' ? gross : gross * quantity;
      const double price =
          net == gross && row["STHAR_DOVTIP"].AsInteger() == 0 && currency_price > 0 ? currency_price : net;
      figures.net_sales += quantity * price;
      if (kind == 'E') figures.net_sales += net;
    }
    return true;
  }

  void Write(const TDataSet& stock, const Figures& figures, double profit) {
    double real_sales = figures.net_sales - figures.returns;
    // When more came back than was sold, only returns for the quantity sold are taken off, at
    // their average value: sales of 100 for 2 pieces and returns of 150 for 5 give 100 - 150 / 5 *
    // 2 = 40.
    if (figures.returned > figures.gross_quantity && figures.returns > figures.net_sales &&
        options_.returns_at_cost)
      real_sales = figures.net_sales - figures.returns / figures.returned * figures.gross_quantity;
    // A stock with neither real sales nor a quantity sold gets no line, and since this returns
    // before totals_.Add it does not enter the totals either.
    if (real_sales + figures.gross_quantity == 0) return;
    // Real sales of 200 with a profit of 50 give 25 percent on sales and 50 / 150 = 33.3 percent
    // on cost. A divisor of 0 makes the ratio 0.
    const double on_sales = real_sales != 0 ? profit / real_sales * 100 : 0;
    const double on_cost = profit != real_sales ? profit / (real_sales - profit) * 100 : 0;
    WriteLine(stock, {stock["STOK_KODU"].AsString(),
                      stock["STOK_ADI"].AsString(),
                      stock["OLCU_BR1"].AsString(),
                      {figures.gross_sales, kdstTutar},
                      {figures.gross_quantity, kdstMiktar},
                      {figures.gross_sales - figures.net_sales - figures.vat, kdstTutar},
                      {figures.net_sales, kdstTutar},
                      {figures.returns, kdstTutar},
                      {figures.returned, kdstMiktar},
                      {real_sales, kdstTutar},
                      {figures.gross_quantity - figures.returned, kdstMiktar},
                      {real_sales - profit, kdstTutar},
                      {profit, kdstTutar},
                      {on_sales, kdstOran},
                      {on_cost, kdstOran}});
    totals_.Add(figures, real_sales, profit);
  }

  // The total line, which the user's subtotals of the first three levels replace.
  void WriteTotalLine() {
    const ReportSelection& selection = Selection();
    if (!selection.GetOrderSum(0) && !selection.GetOrderSum(1) && !selection.GetOrderSum(2)) {
      // The ratios are worked out from the sums and not averaged over the lines: profits of 10 on
      // 100 and 90 on 300 give 25 percent, where the average would be 20. Totals at or below the
      // small limit give 0.
      const double on_sales = totals_.real_sales > 0.000001 ? totals_.profit / totals_.real_sales * 100 : 0;
      const double divisor = totals_.real_sales - totals_.profit;
      const double on_cost = divisor > 0.000001 ? totals_.profit / divisor * 100 : 0;
      WriteLine({{},
                 {},
                 {},
                 {totals_.gross_sales, kdstTutar},
                 {totals_.gross_quantity, kdstMiktar},
                 {totals_.discounts, kdstTutar},
                 {totals_.net_sales, kdstTutar},
                 {totals_.returns, kdstTutar},
                 {totals_.returned, kdstMiktar},
                 {totals_.real_sales, kdstTutar},
                 {totals_.real_quantity, kdstMiktar},
                 {totals_.real_sales - totals_.profit, kdstTutar},
                 {totals_.profit, kdstTutar},
                 {on_sales, kdstOran},
                 {on_cost, kdstOran}},
                kTotalStyle);
    }
  }

  void RaporFormatla() override {
    // Shown before the base class starts to format, so that the user sees it while that work goes
    // on.
    RapFrm().RaporStatus->showMessage(GetMessageText(msg::kFormatting));
    TRaporThread::RaporFormatla();
  }

  struct Totals {
    double gross_sales = 0, gross_quantity = 0, discounts = 0, net_sales = 0, returns = 0, returned = 0;
    double real_sales = 0, real_quantity = 0, profit = 0;

    // The discounts and the real quantity are derived as in Write, so a change to either formula
    // must be made in both places for the total line to match its column.
    void Add(const Figures& figures, double real, double line_profit) {
      gross_sales += figures.gross_sales;
      gross_quantity += figures.gross_quantity;
      discounts += figures.gross_sales - figures.net_sales - figures.vat;
      net_sales += figures.net_sales;
      returns += figures.returns;
      returned += figures.returned;
      real_sales += real;
      real_quantity += figures.gross_quantity - figures.returned;
      profit += line_profit;
    }
  };

  const Options options_;
  Totals totals_;
};

}  // namespace

TStokKarlilikRaporu::TStokKarlilikRaporu(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

Node TStokKarlilikRaporu::GeneralPage() {
  std::vector<Choice> cost_types;
  // The buttons come from the same table that the index constants refer to, so the chosen place
  // can serve directly as Options::cost_type.
  for (const int message : kCostTypeMessages) cost_types.emplace_back(message);
  return Column{
      Fields({
          DateRange(report_caption::kDateRange, "bas_tar", "bit_tar", bas_tar, bit_tar),
          {Label(msg::kCostType),
           Radio("MalTipi", cost_types).Columns(4).Index(0).As(MalTipi).OnClick([this] { MalTipiClick(); })},
          WarehouseEdit("LDepo", LDepo),
          {Check("cbFirmaDovBas", msg::kCompanyCurrency).As(cbFirmaDovBas)},
          {Check("cbSubeDahilmi", msg::kBranchesIncluded).As(cbSubeDahilmi).OnClick([this] {
            cbSubeDahilmiClick();
          })},
          {Check("cbNotSubeDatDahil", msg::kNoOutgoingTransfers).As(cbNotSubeDatDahil)},
          ProjectRange(PrjRhb),
          {Check("cbEkMaliyet", msg::kAdditionalCosts).As(cbEkMaliyet)},
          {Check("chbAmbarC", msg::kNoWarehouseIssues).As(chbAmbarC)},
          {Check("chkMaliyeFiyatiBazAlinsin", Msg(1, msg::kCostBasisCaption))
               .As(chkMaliyeFiyatiBazAlinsin)
               .OnClick([this] { chkMaliyeFiyatiBazAlinsinClick(); })},
          {Check("chkMaliyetFiyatiForIade", msg::kReturnsAtCost).As(chkMaliyetFiyatiForIade)},
      }),
      Spacer(),
  };
}

// The screen's own start, on which the user's default draft then lays its choices.
void TStokKarlilikRaporu::FormReady() {
  // Where the system costs all branches together, the box shows this as a fixed choice.
  if (GV().SubeDahilMaliyetSis) {
    cbSubeDahilmi->SetChecked(true);
    cbSubeDahilmi->setEnabled(false);
  }
  // A currency basis is offered only when the company has a currency type set.
  cbFirmaDovBas->setVisible(GV().Firma_Dov_Tipi != 0);
  cbSubeDahilmi->setVisible(GV().MerkezMi);
  PrjRhb->SetKirilimEnable(false);
  const bool extra_costs = IsVersionAtLeast502();
  cbEkMaliyet->setVisible(extra_costs);
  // The box starts ticked only when the version has additional costs and the check of the cost
  // table answers emvYes.
  cbEkMaliyet->SetChecked(extra_costs && MaliyetTablosuKontrol() == emvYes);
  // Called by hand to bring cbNotSubeDatDahil into line with the box as set above.
  cbSubeDahilmiClick();
  TStokRap_OnSorguForm::FormReady();
}

void TStokKarlilikRaporu::MalTipiClick() {
  // Three cases: a type that cannot cost over branches clears and locks the box, the system
  // setting ticks and locks it, and otherwise the box is free and starts cleared. A change of type
  // therefore discards an earlier tick.
  if (!CostsOverBranches(MalTipi->ItemIndex())) {
    cbSubeDahilmi->SetChecked(false);
    cbSubeDahilmi->setEnabled(false);
  } else if (GV().SubeDahilMaliyetSis) {
    cbSubeDahilmi->SetChecked(true);
    cbSubeDahilmi->setEnabled(false);
  } else {
    cbSubeDahilmi->setEnabled(true);
    cbSubeDahilmi->SetChecked(false);
  }
  cbSubeDahilmiClick();
}

void TStokKarlilikRaporu::cbSubeDahilmiClick() {
  // Leaving out outgoing transfers is a choice only while the branches are not taken together and
  // there are branches at all.
  const bool offered = !cbSubeDahilmi->Checked() && GV().Sube_Sayisi() > 0;
  cbNotSubeDatDahil->setEnabled(offered);
  // Disabling is not enough: RaporBtn1Click reads the tick whether or not the box is enabled.
  if (!offered) cbNotSubeDatDahil->SetChecked(false);
}

void TStokKarlilikRaporu::chkMaliyeFiyatiBazAlinsinClick() {
  const bool from_movements = chkMaliyeFiyatiBazAlinsin->Checked();
  // With costs from the movements the type has no effect on the profit, so its list is locked, and
  // returns are fixed to cost as well. Clearing the box frees both and also clears the tick for
  // returns.
  MalTipi->setEnabled(!from_movements);
  chkMaliyetFiyatiForIade->SetChecked(from_movements);
  chkMaliyetFiyatiForIade->setEnabled(!from_movements);
}

void TStokKarlilikRaporu::StartReport() {
  // Set only while the base class starts the report; RaporBtn1Click then skips its notice on the
  // cost basis. ScopeExit clears it after an exception too, so a later click shows the notice
  // again.
  unattended_ = true;
  const ScopeExit reset([this] { unattended_ = false; });
  TStokRap_OnSorguForm::StartReport();
}

void TStokKarlilikRaporu::RaporBtn1Click() {
  // With nothing chosen the index is -1, which counts as the first type.
  const int type = std::max(0, MalTipi->ItemIndex());
  const int warehouse = WarehouseOf(*LDepo);
  // Refused before anything starts: the cost of such a type covers all warehouses and cannot be
  // set against the movements of one.
  if (!AllowsWarehouse(type) && warehouse > 0) {
    ShowMesaj(GetMessageText(msg::kNoWarehouseForType), mkError);
    OnSorguPCont->setCurrentIndex(0);
    MalTipi->setFocus();
    return;
  }
  const bool from_movements = chkMaliyeFiyatiBazAlinsin->Checked();
  // Only a notice; the report runs after it.
  if (!unattended_ && from_movements) ShowMesaj(GetModulMessageText(msg::kCostBasisWarning, 1), mkError);
  // The thread works from these copies. The currency type is tested again because a hidden box can
  // still hold a tick.
  RunReport<ProfitabilityThread>(
      Options{.cost_type = type,
              .warehouse = warehouse,
              .first = bas_tar->AsDate(),
              .last = bit_tar->AsDate(),
              .projects = PrjRhb->GetKisitVar() ? PrjRhb->SqlTableNameKisit({}) : QString(),
              .table = cbEkMaliyet->Checked() ? emvYes : emvNo,
              .company_currency = GV().Firma_Dov_Tipi != 0 && cbFirmaDovBas->Checked(),
              .all_branches = cbSubeDahilmi->Checked(),
              .no_outgoing_transfers = cbNotSubeDatDahil->Checked(),
              .no_warehouse_issues = chbAmbarC->Checked(),
              .cost_from_movements = from_movements,
              .returns_at_cost = chkMaliyetFiyatiForIade->Checked()});
}
