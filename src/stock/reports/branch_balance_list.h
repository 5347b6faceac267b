#pragma once

#include "stock/reports/stock_pre_query.h"

class TRadioGroup;

// "Merkez/Şube Bakiye Listesi": each stock's balance in the head office and in every branch of a range, side
// by side, with the total valued at a chosen price.
class TMerkezSubeBakiyeLst : public TStokRap_OnSorguForm {
 public:
  explicit TMerkezSubeBakiyeLst(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool ReadsWarehouseTotals() const override { return true; }
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TCustomEdit* tarih__1 = nullptr;
  TCustomEdit* tarih__2 = nullptr;
  TCustomEdit* Sube__1 = nullptr;
  TCustomEdit* Sube__2 = nullptr;
  TRadioGroup* FiyatTipi = nullptr;
  TKavCheckBox* sifirBakiye = nullptr;
  TKavCheckBox* hrkGormemisStok = nullptr;
};
