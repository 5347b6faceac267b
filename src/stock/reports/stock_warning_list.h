#pragma once

#include "stock/reports/stock_pre_query.h"

class TRadioGroup;

// "Stok İkaz Listesi": the stocks whose balance has fallen below their minimum level or risen above their
// maximum, with the gap valued at the last net purchase price. A stock's usage row for its branch, warehouse
// and variant gives the levels where it has one, else the card does.
class TStokIkazListesi : public TStokRap_OnSorguForm {
 public:
  explicit TStokIkazListesi(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TRadioGroup* stokmiktari = nullptr;
  TKavCheckBox* subeler = nullptr;
  TCustomEdit* DepoKodu = nullptr;
};
