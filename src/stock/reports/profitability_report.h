#pragma once

#include "stock/reports/stock_pre_query.h"

class TProjeRehber;
class TRadioGroup;

// "Stok Karlılık Raporu": for each stock its sales, discounts and returns of a date range, the cost of what
// was sold by the chosen cost type, and the profit with its share of the sales and of the cost.
class TStokKarlilikRaporu : public TStokRap_OnSorguForm {
 public:
  explicit TStokKarlilikRaporu(const FormOrigin& origin = {});

  void RaporBtn1Click() override;
  void StartReport() override;

 protected:
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }
  void FormReady() override;

 private:
  void MalTipiClick();
  void cbSubeDahilmiClick();
  void chkMaliyeFiyatiBazAlinsinClick();

  TCustomEdit* bas_tar = nullptr;
  TCustomEdit* bit_tar = nullptr;
  TRadioGroup* MalTipi = nullptr;
  TCustomEdit* LDepo = nullptr;
  TKavCheckBox* cbFirmaDovBas = nullptr;
  TKavCheckBox* cbSubeDahilmi = nullptr;
  TKavCheckBox* cbNotSubeDatDahil = nullptr;
  TProjeRehber* PrjRhb = nullptr;
  TKavCheckBox* cbEkMaliyet = nullptr;
  TKavCheckBox* chbAmbarC = nullptr;
  TKavCheckBox* chkMaliyeFiyatiBazAlinsin = nullptr;
  TKavCheckBox* chkMaliyetFiyatiForIade = nullptr;
  bool unattended_ = false;
};
