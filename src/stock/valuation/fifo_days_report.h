#pragma once

#include <QString>
#include <deque>

#include "stock/reports/stock_pre_query.h"

class TKavCheckBox;

// The open receipts of a stock, oldest first, from which issues are taken first in, first out.
class FifoLayers {
 public:
  // The layers stay in the order of their days, whatever the order in which the receipts are read.
  void Add(TDateTime date, double quantity);
  bool Empty() const { return layers_.empty(); }
  // The days that the quantity issued on the date had lain in stock, on average over what the layers
  // covered, rounded; the covered quantity leaves the layers.
  int Take(TDateTime date, double quantity);

 private:
  struct Layer {
    TDateTime date;
    double quantity;
  };
  std::deque<Layer> layers_;
};

// "Fifoya Göre Durma Günü Raporu": how many days each issue of a date range had lain in stock, taken from the
// receipts first in, first out; the days may be stored with the issue.
class TFifoDurmafrm : public TStokRap_OnSorguForm {
 public:
  using TStokRap_OnSorguForm::TStokRap_OnSorguForm;

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TCustomEdit* Bastar = nullptr;
  TCustomEdit* bittar = nullptr;
  TKavCheckBox* durmagun = nullptr;
  TKavCheckBox* cbDepDahil = nullptr;
};
