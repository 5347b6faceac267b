#pragma once

#include "stock/reports/stock_pre_query.h"

class TRadioGroup;

// The price list: one of the four sales prices of each stock, or of each variant with its features' price
// differences, in the chosen unit. A stock whose price comes to nothing is left out.
class TstFiatListesi : public TStokRap_OnSorguForm {
 public:
  explicit TstFiatListesi(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TRadioGroup* OlcuBirimi = nullptr;
  TRadioGroup* FiatTipi = nullptr;
};
