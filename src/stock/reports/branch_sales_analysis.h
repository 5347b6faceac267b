#pragma once

#include "stock/reports/stock_pre_query.h"

class TRadioGroup;

// "Merkez/Şube Satış Analizi Raporu": what each stock sold in a date range, in quantity and net or gross
// amount, in all and by the head office, branch 0 and each branch of a range.
class TMerkezSubeSatAna : public TStokRap_OnSorguForm {
 public:
  explicit TMerkezSubeSatAna(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }
  void FormReady() override;

 private:
  TCustomEdit* Tar__1 = nullptr;
  TCustomEdit* Tar__2 = nullptr;
  TCustomEdit* Sube__1 = nullptr;
  TCustomEdit* Sube__2 = nullptr;
  TRadioGroup* FiyatTip = nullptr;
  TKavCheckBox* HarGorCB = nullptr;
};
