#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavComboBox;

// "Stok Hareket Birleştirme": replaces, for each chosen stock and each week or month of a date range, every
// group of carry-over, invoice and return movements that agree in all else by one movement of their sums.
class TStHarKumule : public TStokRap_OnSorguForm {
 public:
  explicit TStHarKumule(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  void FormReady() override;

 private:
  TCustomEdit* Tarih__1 = nullptr;
  TCustomEdit* Tarih__2 = nullptr;
  TKavComboBox* Tip__1 = nullptr;
  TKavComboBox* Tip__2 = nullptr;
  TKavComboBox* HareketTarihi = nullptr;
};
