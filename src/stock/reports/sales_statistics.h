#pragma once

#include "stock/reports/stock_pre_query.h"

// "Ürün Bazında Satış İstatistiği": for each stock sold in a period, what came in and went out, its balance,
// its first receipt, its last and previous day of sales with their quantities, and all it sold.
class TUrunBazindaSatForm : public TStokRap_OnSorguForm {
 public:
  explicit TUrunBazindaSatForm(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }
  void FormReady() override;

 private:
  TCustomEdit* DepoKodu__1 = nullptr;
  TCustomEdit* depokodu__2 = nullptr;
  TCustomEdit* Tarih__1 = nullptr;
  TCustomEdit* Tarih__2 = nullptr;
  TCustomEdit* Sube__1 = nullptr;
  TCustomEdit* Sube__2 = nullptr;
};
