#pragma once

#include "stock/reports/stock_pre_query.h"

// "Fifoya Göre Çıkış Seri Oluşturma": gives the issues that were entered without serial numbers the serials
// still in stock, the oldest first. A transfer carries its serial on into the receiving warehouse.
class TFrmSeriTraEkle : public TStokRap_OnSorguForm {
 public:
  explicit TFrmSeriTraEkle(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  int GeneralPageCaption() const override { return -97600; }  // "Genel Kısıtlar"

 private:
  TCustomEdit* tar__1 = nullptr;
  TCustomEdit* tar__2 = nullptr;
  TCustomEdit* depo__1 = nullptr;
  TCustomEdit* depo__2 = nullptr;
  TCustomEdit* OzelKod2__1 = nullptr;
  TCustomEdit* OzelKod2__2 = nullptr;
};
