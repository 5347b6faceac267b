#pragma once

#include "stock/reports/stock_pre_query.h"

// "Sayım Sonuç Raporu": for each stock, warehouse (and cell) the counted quantity of a count against the book
// quantity of a date range, with the difference and its value at a cost type.
class TSayimSonucRaporu : public TStokRap_OnSorguForm {
 public:
  explicit TSayimSonucRaporu(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TCustomEdit* first_day_ = nullptr;
  TCustomEdit* last_day_ = nullptr;
  TCustomEdit* count_date_ = nullptr;
  TCustomEdit* count_code_ = nullptr;
  TCustomEdit* first_warehouse_ = nullptr;
  TCustomEdit* last_warehouse_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* project_ = nullptr;
  TKavComboBox* cost_type_ = nullptr;
  TKavCheckBox* differences_only_ = nullptr;
  TKavCheckBox* uncounted_ = nullptr;
  TKavCheckBox* serials_ = nullptr;
  TKavCheckBox* by_project_ = nullptr;
  TKavCheckBox* cells_ = nullptr;
};
