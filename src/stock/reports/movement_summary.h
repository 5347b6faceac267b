#pragma once

#include "stock/reports/summary_form.h"

// The id of the report that the stock card opens, which keeps drafts of its own.
inline constexpr char kMovementCardReport[] = "955CE99F-B676-4C8D-9DBE-570B8428A200";

// "Stok Hareket İcmali": the ins and outs of all time by kind of movement, for each stock or, as a summary,
// for all.
class TstokHareketicmali : public TStockSummaryForm {
 public:
  using TStockSummaryForm::TStockSummaryForm;

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
};
