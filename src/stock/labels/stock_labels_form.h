#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavCheckBox;
class TRadioGroup;

// "Stok Etiket Basımı": barcode labels of the chosen stock cards with a design, as many as typed or as the
// stock's balance in the warehouses.
class TFrmBarStok : public TStokRap_OnSorguForm {
 public:
  explicit TFrmBarStok(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  void FormReady() override;

 private:
  QString StockQuery() const;
  int LabelCount(const QString& stock, const QString& variant, bool balance_mode) const;
  void ChoosePrinter();
  void ResetUpdateCodes(const QStringList& printed) const;

  const QString GlbViewName;
  TCustomEdit* Dizayn_Kodu = nullptr;
  TCustomEdit* Adet = nullptr;
  TRadioGroup* Update = nullptr;
  TKavCheckBox* UpdateSet = nullptr;
  TRadioGroup* FiyList = nullptr;
  TCustomEdit* depobas = nullptr;
  TCustomEdit* depobit = nullptr;
  TKavCheckBox* ChbBakMik = nullptr;
  TCustomEdit* edYazici = nullptr;
};
