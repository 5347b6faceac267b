#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavCheckBox;
class TRadioGroup;
class TRehberBtn;

// "Fiyat Listesinden Etiket Basımı": barcode labels of the stocks of a price list on a day, with all of its
// prices or only those that begin that day.
class TBarfiylist_Form : public TStokRap_OnSorguForm {
 public:
  explicit TBarfiylist_Form(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  std::vector<FieldEntry> QuickPageFields() override;
  void FormReady() override;

 private:
  QString JoinPart(const QString& view) const;
  QString PriceQuery() const;
  int BalanceCount(const QString& stock, const QString& variant) const;
  void ShowStockName();

  TCustomEdit* Dizayn_Kodu = nullptr;
  TCustomEdit* Tarih = nullptr;
  TRadioGroup* RG_AlSat = nullptr;
  TRadioGroup* hangifiat = nullptr;
  TCustomEdit* FiyatGrup = nullptr;
  TCustomEdit* Adet = nullptr;
  TKavCheckBox* StokBakBas = nullptr;
  TKavLabel* stokadi = nullptr;
  TRehberBtn* design_lookup_ = nullptr;  // on the page of quick restrictions
};
