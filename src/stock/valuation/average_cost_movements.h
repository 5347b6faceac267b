#pragma once

#include "stock/reports/stock_pre_query.h"

class TRadioGroup;

// "Ortalama Maliyetle Stok Hareketleri": for each stock, or each group code and unit, the carry-over, the
// receipts and issues of a date range by movement kind, and what remains at the period's average cost.
class TOrtMalStokHrk : public TStokRap_OnSorguForm {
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
  TRadioGroup* OlcuBirimi = nullptr;
  TRadioGroup* gruplama = nullptr;
  TCustomEdit* depo_kodu = nullptr;
};
