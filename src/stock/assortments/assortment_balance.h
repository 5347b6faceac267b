#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavCheckBox;
class TProjeRehber;

// "Asorti Bakiye Raporu": for each stock, assortment and assortment-feature value the packs that came in,
// went out and remain over a warehouse and a date range, counted from the movements that carry the
// assortment.
class TAsortiRapFrm : public TStokRap_OnSorguForm {
 public:
  explicit TAsortiRapFrm(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }
  void FormReady() override;

 private:
  TCustomEdit* depo__1 = nullptr;
  TCustomEdit* depo__2 = nullptr;
  TCustomEdit* tarih__1 = nullptr;
  TCustomEdit* tarih__2 = nullptr;
  TProjeRehber* PrjRhb = nullptr;
  TCustomEdit* neAsorti = nullptr;
  TKavCheckBox* CBSubelerDahil = nullptr;
};
