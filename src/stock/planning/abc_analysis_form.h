#pragma once

#include "stock/planning/planning_ranges.h"
#include "stock/reports/stock_pre_query.h"

// "Stok ABC Analizi": gives each usage row of the chosen stocks the ABC code of its usage value.
class TStokABCFrm : public TStokRap_OnSorguForm {
 public:
  explicit TStokABCFrm(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  void FormReady() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  PlanningRanges ranges_;
};
