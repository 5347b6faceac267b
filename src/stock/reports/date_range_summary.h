#pragma once

#include "stock/reports/stock_pre_query.h"

// "Tarih Aralığı İçmal Listesi": for each stock, or stock and warehouse, the carry-over before a date range,
// the ins and outs within it and the closing balance.
class TStTarihAraligiicmal : public TStokRap_OnSorguForm {
 public:
  explicit TStTarihAraligiicmal(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }
  QString ReportTitle() const override;
  void FormReady() override;

 private:
  TCustomEdit* tarih__1 = nullptr;
  TCustomEdit* tarih__2 = nullptr;
  TKavComboBox* Tip__1 = nullptr;
  TKavComboBox* Tip__2 = nullptr;
  TKavComboBox* OlcuBirimi = nullptr;
  TCustomEdit* LDepo = nullptr;
  TKavCheckBox* hrkGorStok = nullptr;
  TKavCheckBox* tutar_yazsin = nullptr;
  TKavCheckBox* dovtutbas = nullptr;
  TKavCheckBox* Eski_Bakiyeliler = nullptr;
  TKavCheckBox* Bakiyesi_Sifir = nullptr;
  TKavCheckBox* cbSubeDahilmi = nullptr;
  QString DefaultBaslik;
};
