#pragma once

#include "stock/reports/stock_pre_query.h"

class TCustomEdit;
class TKavCheckBox;

// "Fatura Hareketleri Denetleme Listesi": the invoice lines of a date range whose amounts their accounting
// vouchers do not hold on the accounts of the stocks' detail codes.
class TFatDenetForm : public TStokRap_OnSorguForm {
 public:
  using TStokRap_OnSorguForm::TStokRap_OnSorguForm;
  void RaporBtn1Click() override;

 protected:
  bool ReadsWarehouseTotals() const override { return true; }
  bool UsesVariantCodes() const override { return true; }
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }
  Node GeneralPage() override;

 private:
  TCustomEdit* Tarih__1 = nullptr;
  TCustomEdit* Tarih__2 = nullptr;
};

// "Detay Kodu Bazında Muhasebe Denetleme": for one month, each detail code's receipts and issues against the
// monthly turnover of its purchase account, listing the codes where they differ.
class TStMuhKar2Form : public TStokRap_OnSorguForm {
 public:
  using TStokRap_OnSorguForm::TStokRap_OnSorguForm;
  void RaporBtn1Click() override;

 protected:
  bool ReadsWarehouseTotals() const override { return true; }
  Node GeneralPage() override;

 private:
  TCustomEdit* Ay = nullptr;
  TKavCheckBox* CBSubelerDahil = nullptr;
};
