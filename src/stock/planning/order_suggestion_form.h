#pragma once

#include "stock/planning/planning_ranges.h"
#include "stock/reports/stock_pre_query.h"

// "Kavrel Sipariş Önerisi": computes and stores, for a day, what each chosen usage row asks to be ordered.
class TReplanishFrm : public TStokRap_OnSorguForm {
 public:
  explicit TReplanishFrm(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  void FormReady() override;

 private:
  TCustomEdit* Tarih = nullptr;
  PlanningRanges ranges_;
};
