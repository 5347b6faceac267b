#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavComboBox;

// "Enflasyona Göre Değerleme": for every stock, branch and direction the value that its movements carry in
// the company's currency of adjustment, times the inflation of the period's last month, as valuation
// movements.
class TStokKarZararOl_Form : public TStokRap_OnSorguForm {
 public:
  using TStokRap_OnSorguForm::TStokRap_OnSorguForm;

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  void FormReady() override;

 private:
  TCustomEdit* AyKodu__1 = nullptr;
  TCustomEdit* AyKodu__2 = nullptr;
  TCustomEdit* YilKodu = nullptr;
  TKavCheckBox* cbSubeDahilmi = nullptr;
  TCustomEdit* DovTip = nullptr;
  TKavComboBox* DovTur = nullptr;
};
