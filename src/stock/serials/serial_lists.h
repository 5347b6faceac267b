#pragma once

#include "stock/reports/stock_pre_query.h"

class TFrYapKodSorgula;

// "Seri Bakiye Listesi": for every stock, what came in and went out of each serial in each warehouse.
class TSeriBakListesi : public TStokRap_OnSorguForm {
 public:
  explicit TSeriBakListesi(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TCustomEdit* SeriNo = nullptr;
  TCustomEdit* SeriNo2 = nullptr;
  TCustomEdit* seriacik1 = nullptr;
  TCustomEdit* seriacik2 = nullptr;
  TKavCheckBox* seribakiye = nullptr;
  TKavCheckBox* eksi_bakiye = nullptr;
  TCustomEdit* Depo__1 = nullptr;
  TCustomEdit* Depo__2 = nullptr;
  TCustomEdit* Tarih__1 = nullptr;
  TCustomEdit* Tarih__2 = nullptr;
  TFrYapKodSorgula* FrYapKod = nullptr;
};

// "Seri Denetim Listesi": for every stock, its movements beside its serials, in and out, and the differences.
class TSeriDenetList : public TStokRap_OnSorguForm {
 public:
  explicit TSeriDenetList(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TCustomEdit* Depo__1 = nullptr;
  TCustomEdit* Depo__2 = nullptr;
  TCustomEdit* Tar__1 = nullptr;
  TCustomEdit* Tar__2 = nullptr;
};
