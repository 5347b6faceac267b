#pragma once

#include "stock/reports/summary_form.h"

// The id of the report that the stock card opens, which keeps drafts of its own.
inline constexpr char kMonthlyCardReport[] = "2FF4E641-760D-4807-BE10-383521F7CE7E";

// "Stok Aylık İcmalı": the ins and outs of a year by month, for each stock or, as a summary, for all.
class Tstaylikicmal : public TStockSummaryForm {
 public:
  using TStockSummaryForm::TStockSummaryForm;

  void RaporBtn1Click() override;

 protected:
  bool ReadsWarehouseTotals() const override { return true; }
  Node GeneralPage() override;
  void FormReady() override;

 private:
  TCustomEdit* yil = nullptr;
  TCustomEdit* Kod2Ara__1 = nullptr;
  TCustomEdit* Kod2Ara__2 = nullptr;
  TKavComboBox* Tip__1 = nullptr;
  TKavComboBox* Tip__2 = nullptr;
  TKavComboBox* htip__1 = nullptr;
  TKavComboBox* htip__2 = nullptr;
  TKavCheckBox* cbSubeDahilmi = nullptr;
};
