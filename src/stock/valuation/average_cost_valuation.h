#pragma once

#include "stock/reports/stock_pre_query.h"

// "Ortalama Maliyetle Stok Değerlendirme": for each stock over a date range the carry-over, the receipts,
// returns, price differences and issues, and what remains, as quantities and amounts.
class TstOrtMalStokDeg : public TStokRap_OnSorguForm {
 public:
  using TStokRap_OnSorguForm::TStokRap_OnSorguForm;

  void RaporBtn1Click() override;

 protected:
  bool ReadsWarehouseTotals() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TCustomEdit* tarih__1 = nullptr;
  TCustomEdit* tarih__2 = nullptr;
};
