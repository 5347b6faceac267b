#pragma once

#include "finance/accounting/form_integration.h"
#include "stock/reports/stock_pre_query.h"

class TKavCheckBox;
class TKavComboBox;
class TRadioGroup;

// "Satılan Malın Maliyeti Mahsubu": posts the cost that the sales of a date range carry, from the stock
// accounts to the cost-of-sales accounts, for the stocks chosen on the restriction pages, and lists the
// vouchers written.
class TFrmSMM : public TStokRap_OnSorguForm, public IIntegration {
 public:
  explicit TFrmSMM(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

  void SetIntegrationLocked(bool locked) override;
  void GetIntegrationKey(QString& key) override;
  bool CanPrintVoucher() override { return true; }
  bool PrintsVoucherItself() override { return false; }

 protected:
  Node GeneralPage() override;
  void CheckChoices() const override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }
  void FormReady() override;

 private:
  void SubeDahilClick();
  void ChbYurtdisiClick();
  QString StockList();
  QString SpecialCode() const;
  void ShowStatus(const QString& text);

  TCustomEdit* BasTarih = nullptr;
  TCustomEdit* BitTarih = nullptr;
  TKavCheckBox* SubeDahil = nullptr;
  TKavCheckBox* cbsubeayri = nullptr;
  TKavCheckBox* cbproje = nullptr;
  TRadioGroup* Tur = nullptr;
  TKavComboBox* AlisHesabi = nullptr;
  TKavComboBox* SatisHesabi = nullptr;
  TKavCheckBox* ChbYurtdisi = nullptr;
  TKavComboBox* cmbYurtDisi = nullptr;
  TKavComboBox* lblOzelKod1 = nullptr;
  TCustomEdit* ozelkod1_tablodan = nullptr;
  // The special code is chosen from the document parameters' fixed values, else typed or looked up.
  const bool fixed_special_codes_;
};
