#pragma once

#include "stock/planning/planning_ranges.h"
#include "stock/planning/usage_run.h"
#include "stock/reports/stock_pre_query.h"

// "Ortalama Kullanım Miktarı": recomputes the average usage of the chosen stocks from their movements.
class TStokMadFrm : public TStokRap_OnSorguForm {
 public:
  explicit TStokMadFrm(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  void FormReady() override;

 private:
  // Puts the focus in the edit and ends the run.
  void Refuse(QWidget* edit);

  std::optional<UsageParameters> parameters_;
  TCustomEdit* BasTar = nullptr;
  PlanningRanges ranges_;
  TKavCheckBox* Uretim = nullptr;
};
