#pragma once

#include "stock/reports/stock_pre_query.h"

class TFrYapKodSorgula;

// "Lokal Depo Maliyet Raporu": each stock's movements warehouse by warehouse over a date range, with their
// opening, receipts, issues and closing in quantity and value, the unit cost by a chosen method and the days
// of payment and idleness.
class TLokDepoMalRapForm : public TStokRap_OnSorguForm {
 public:
  explicit TLokDepoMalRapForm(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool ReadsWarehouseTotals() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }
  void FormReady() override;

 private:
  void MalTipiClick();

  TCustomEdit* depo__1 = nullptr;
  TCustomEdit* depo__2 = nullptr;
  TCustomEdit* tarih__1 = nullptr;
  TCustomEdit* tarih__2 = nullptr;
  TRadioGroup* MalTipi = nullptr;
  TRadioGroup* OlcuBirimi = nullptr;
  TKavCheckBox* hrkGorStok = nullptr;
  TKavCheckBox* bakiyesifir = nullptr;
  TKavCheckBox* DovMal = nullptr;
  TKavCheckBox* cbDepDahil = nullptr;
  TKavCheckBox* cbEkMaliyet = nullptr;
  TFrYapKodSorgula* FrYapKod = nullptr;
};
