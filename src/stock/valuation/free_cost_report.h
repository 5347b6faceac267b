#pragma once

#include <QHash>
#include <vector>

#include "reporting/prequery/report_thread.h"
#include "stock/costing/stock_cost.h"

class TXQuery;

// What the user chose on the free-cost warehouse report's screen.
struct FreeCostOptions {
  int quantity_decimals = 2;
  int warehouse = 0;  // 0: all of them
  int unit = 0;       // the stock view's units, in the order of kStockUnits
  int method = 0;     // the place in the list of cost types, from 0
  bool special_cost = false;
  bool only_moved = true;
  bool zero_balances = true;
  TDateTime first = 0;
  TDateTime last = 0;
  QString purchase_column = "ALIS_HESABI";  // of STMUHDETAY, for the cost offset
  QString sales_column = "620-621";
  double balance_from = 0;  // 0: no bound
  double balance_to = 0;
  bool in_currency = false;
  bool returns = false;
  bool offset = false;
  bool month_end_tables = false;
  bool all_branches = false;
  bool without_quantity = false;
  TEkMaliyetVar table = emvNo;
  bool with_transfers = true;
  bool by_variant = false;
  QString extra_columns;  // ",column" for each order field that is summed
  bool skip_uninvoiced = false;
};

// Values every chosen stock at the cost type of its method, whatever the company books with: its carry-over,
// receipts and issues, what is left and its value, and the payment and stock days; then, when asked, posts
// the difference between each detail code's value and its stock account.
class FreeCostThread : public TRaporThread {
 public:
  FreeCostThread(TRaporForm& form, FreeCostOptions options);

  // The places of the report's columns, from 1.
  int UnitColumn() const { return 3 + (options_.by_variant ? 2 : 0); }
  int ValueColumn() const { return UnitColumn() + 10 + (SecondCost() ? 1 : 0); }

 private:
  // The period's figures of a stock, or of a stock's variant.
  struct Movements {
    double in_quantity = 0, in_amount = 0, out_quantity = 0, out_amount = 0;
    double purchases = 0, purchase_days = 0, sales = 0, sales_days = 0;
    double returned_in_quantity = 0, returned_in_amount = 0, returned_out_quantity = 0,
           returned_out_amount = 0;
  };
  // What the rows of a stock show.
  struct Figures {
    double opening_quantity = 0, opening_value = 0;
    Movements period;
    double unit_cost = 0, unit_cost_without_extras = 0;
    double remaining = 0, value = 0;
    double days_in_stock = 0;
    int purchase_days = 0, sales_days = 0;
    TDigerleri totals;
  };

  bool SecondCost() const { return options_.table == emvYes || options_.table == emvSerbestDagHaric; }
  QString Key(const QString& stock, const QString& variant) const;

  void KavrelExecute() override;
  void RaporFormatla() override;

  QString StockList(const QString& view) const;
  void LoadOpenings(const QString& stocks);
  void LoadMovements(const QString& stocks);
  void Cost(const TXQuery& stock, const QString& code, const QString& variant, TDateTime day, Figures& f);
  void MonthlyCost(const QString& code, const QString& variant, TDateTime day, Figures& f);
  void CollectGroupValue(const TXQuery& stock, const Figures& f);
  void WriteRow(const TXQuery& stock, Figures& f);
  void WriteReturns(const Figures& f);
  void WriteTotalRow();

  const FreeCostOptions options_;
  QHash<QString, double> openings_;
  QHash<QString, Movements> movements_;
  // The values of the detail codes, in the order in which the stocks brought them.
  std::vector<double> group_values_;
  QString group_;
  double group_value_ = 0;
  bool group_started_ = false;
  // Report-wide sums behind the averages of the day columns, and the summed columns' totals.
  double purchases_ = 0, purchase_days_ = 0, sales_ = 0, sales_days_ = 0, stock_days_ = 0;
  std::vector<double> totals_;
  bool completed_ = false;
};
