#pragma once

#include <QHash>
#include <vector>

#include "production/mrp/process_base.h"

class TSipEngine;
struct THamMadde;

// The MRP run: plans every plan row and its recipe levels day by day, nets them against carried balances,
// splits them over suppliers, passes again until each item's days agree, and writes lines, links and
// suggestions. Its writes commit together or not at all.
class TMRP1Process : public TMRPProcessBase {
 public:
  explicit TMRP1Process(TMRPProcessOptions& options);
  ~TMRP1Process() override;

  bool Calistir() override;
  // How long the last run took to replace the previous results with its own, in seconds.
  double LastWriteSeconds() const { return write_seconds_; }

 protected:
  std::unique_ptr<TStokUrmBaseEngine> CreateUrmEngine() override;
  std::unique_ptr<TBakiyeEngine> CreateBalanceEngine() override;
  std::unique_ptr<TSipSaticiBase> CreateSupplierEngine() override;

  // What one plan row asks for; a component's requirement comes through CalcRequirement.
  virtual void ProcessRequirement(const QString& item, const QString& variant, double batch,
                                  TFasonCariList*& subcontract, double max_stock, QChar manufactured,
                                  double quantity, const std::vector<std::unique_ptr<TStokCari>>& suppliers,
                                  double production_time, double min_stock);

 private:
  struct Need {
    TDateTime& need_date;
    TDateTime& parent_date;
    double& to_explode;
    double& receipts;
  };

  void HandlePlanRow();
  void CalcRequirement(const QString& item, const QString& variant, const THamMadde* parent_line,
                       double batch, double max_stock, QChar manufactured, double production_time,
                       double min_stock, const std::vector<std::unique_ptr<TStokCari>>& suppliers,
                       double parent_quantity, const QString& parent, const QString& parent_variant,
                       double quantity, Need need, TFasonCariList*& subcontract);
  void ExplodeRecipe(const QString& item, const QString& variant, int alternative, int config_id,
                     const QString& revision, TDateTime& parent_date, TDateTime& need_date, double quantity,
                     int parent_line);
  void GetCarriedBalances(const QString& item, const QString& variant, TDateTime day, double& stock,
                          double& orders, double& requests, double& work_orders);
  double SplitBySupplierShares(const std::vector<std::unique_ptr<TStokCari>>& suppliers, double& purchases,
                               TDateTime need, TFasonCariList* subcontract, double& work_orders, double net,
                               const QString& item, const QString& variant);
  void DetectRecipeOptions();
  void RebuildMrpIndex();
  bool CheckLevelBalance(const TMRP& line, const QString& key);
  void RecalcLevelBalance(TMRP& line, const QString& key);
  void Progress(const QString& row, TDateTime date);

  // Writing the results (run_results.cpp).
  void WriteRunResults();
  void WriteSuggestion(const QString& item, const QString& variant, const QString& supplier,
                       int top_order_line, bool loading_late, bool order_late, TDateTime order_date,
                       TDateTime delivery, double quantity, const QString& top_order, TDateTime top_date,
                       const QString& top_variant, const QString& top_item, TDateTime need, bool work_order,
                       TDateTime loading);

  void WritePendingSuggestions();

 public:
  // The order (notice) date for a supplier, a quantity and a loading date.
  TDateTime SupplierOrderDate(const TStokCari& supplier, double quantity, TDateTime loading);

 private:
  // The suggestions of the run, written together at its end.
  struct Suggestion {
    TDateTime loading;
    QString item;
    double quantity;
    QString supplier, oflag, kind;
    TDateTime need, delivery, order_date;
    bool loading_late, order_late;
    QString top_item;
    TDateTime top_date;
    QString top_order;
    int top_order_line;
    QString variant, top_variant;
  };
  std::vector<Suggestion> suggestions_;
  QString request_kind_ = "S";  // S purchase orders, T requests
  QHash<QString, int> suggestion_index_;
  double write_seconds_ = 0;
  int passes_allowed_ = 1;
  TMrpIndex index_;
  std::unique_ptr<TSipEngine> orders_;
  int pass_ = 1;
  int display_counter_ = 0;
  int expected_level_ = 0;
  bool failed_ = false;
  QString old_code_;
  double old_balance_ = 0;
  int level_index_ = 0;
  bool new_line_ = false;
  TDateTime need_date_ = 0;
  TDateTime parent_date_ = 0;
  double to_explode_ = 0;
  double receipts_ = 0;
  TStokMas* stock_ = nullptr;
  bool first_level_ = false;
};

// Whether the run writes requests in place of purchase orders.
QChar SuggestionKind(bool work_order);
