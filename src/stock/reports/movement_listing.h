#pragma once

#include "stock/reports/stock_pre_query.h"

class TProjeRehber;

// "Stok Hareketleri Dökümü": for each stock a block of its movements in a date range, after the balance
// carried over into it and with running balances.
class TStHarDokForm : public TStokRap_OnSorguForm {
 public:
  explicit TStHarDokForm(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TCustomEdit* Tarih__1 = nullptr;
  TCustomEdit* Tarih__2 = nullptr;
  TCustomEdit* DepoKodu = nullptr;
  TKavComboBox* OlcuBr_RG = nullptr;
  TKavComboBox* Tip_1 = nullptr;
  TKavComboBox* Tip_2 = nullptr;
  TKavComboBox* htip_1 = nullptr;
  TKavComboBox* htip_2 = nullptr;
  TKavCheckBox* dovtutbas = nullptr;
  TKavCheckBox* chbMaliyetFiyatiBazAlinsin = nullptr;
  TKavCheckBox* CBSubelerDahil = nullptr;
  TKavCheckBox* chbResmiNoBasilsin = nullptr;
  TKavCheckBox* chbKayitSiraNoBasilsin = nullptr;
  TProjeRehber* PrjRhb = nullptr;
};
