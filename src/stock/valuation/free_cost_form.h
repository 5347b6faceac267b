#pragma once

#include "stock/reports/stock_pre_query.h"

class QWidget;
class TKavCheckBox;
class TKavComboBox;
class TRadioGroup;

// "Serbest maliyet ambar raporu": the stocks valued by a cost method of the user's choice, with their
// movements, their payment and stock days and, when asked, the offset of the cost of goods sold.
class TSerMalAmbRap : public TStokRap_OnSorguForm {
 public:
  using TStokRap_OnSorguForm::TStokRap_OnSorguForm;

  void RaporBtn1Click() override;

 protected:
  bool ReadsWarehouseTotals() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }
  void FormReady() override;

 private:
  void MalTipiChange();
  void DovMalClick();
  // The warning is for the offset's own box.
  void mahsubClick(bool warn);
  void BreakByDetailCode(bool on);
  void cbEkMaliyetClick();
  // The accounts of the offset, by the lists' choices.
  void cbxAlisHesabiChange();
  void cbxSatisHesabiChange();
  void SelectDefaultMethod();

  TCustomEdit* depo_kodu = nullptr;
  TCustomEdit* tarih__1 = nullptr;
  TCustomEdit* tarih__2 = nullptr;
  TCustomEdit* BakAra__1 = nullptr;
  TCustomEdit* BakAra__2 = nullptr;
  TKavComboBox* MalTipi = nullptr;
  TRadioGroup* OlcuBirimi = nullptr;
  TKavCheckBox* hrkGorStok = nullptr;
  TKavCheckBox* bakiyesifir = nullptr;
  TKavCheckBox* DovMal = nullptr;
  TKavCheckBox* iade = nullptr;
  TKavCheckBox* AylikOrtdaMalMuhKullan = nullptr;
  TKavCheckBox* cbSubeDahilmi = nullptr;
  TKavCheckBox* cbMiktarsiz = nullptr;
  TKavCheckBox* mahsub = nullptr;
  QWidget* gb_AlisSatisHesabi = nullptr;
  TKavComboBox* cbxAlisHesabi = nullptr;
  TKavComboBox* cbxSatisHesabi = nullptr;
  TKavCheckBox* cbEkMaliyet = nullptr;
  TKavCheckBox* cbSerbestDag = nullptr;
  TKavCheckBox* cbMaliyetTipDepTransferDahil = nullptr;
  TKavCheckBox* cbYapKodBazindaRapor = nullptr;
  TKavCheckBox* cbFaturalanmayacakIrs = nullptr;
  QString mahsubAlisHesabi = "ALIS_HESABI";
  QString mahsubSatisHesabi = "620-621";
};
