#pragma once

#include "stock/reports/stock_pre_query.h"

class TRadioGroup;

// "Son Fiyatla Ambar Raporu": each stock's received and issued quantities and amounts, its balance and the
// balance at its last purchase price, net or gross, in the chosen unit, all from the stock summary rows.
class TSonFiatAmbarRap : public TStokRap_OnSorguForm {
 public:
  explicit TSonFiatAmbarRap(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool ReadsWarehouseTotals() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TRadioGroup* FiatTipi = nullptr;
  TRadioGroup* OlcuBirimi = nullptr;
  TKavCheckBox* hrkGorStok = nullptr;
  TKavCheckBox* cbSubeDahilmi = nullptr;
};
