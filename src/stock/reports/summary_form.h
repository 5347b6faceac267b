#pragma once

#include "stock/reports/stock_pre_query.h"

class TProjeRehber;

// The pre-query form of a summary of ins and outs: for each stock in detail or, as a summary, for all, and by
// project where the user asks.
class TStockSummaryForm : public TStokRap_OnSorguForm {
 public:
  using TStokRap_OnSorguForm::TStokRap_OnSorguForm;

  // Runs at once for that one stock, in detail, as the stock card asks.
  void RunForStock(const QString& code);

 protected:
  bool UsesVariantCodes() const override { return true; }
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

  TKavCheckBox* icmal = nullptr;  // the summary
  TProjeRehber* PrjRhb = nullptr;
};
