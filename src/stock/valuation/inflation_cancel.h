#pragma once

#include "stock/reports/stock_pre_query.h"

// "Enflasyona Göre Değerleme İptali": removes the inflation valuation movements of one month.
class TStokKarZararIptal_Form : public TStokRap_OnSorguForm {
 public:
  using TStokRap_OnSorguForm::TStokRap_OnSorguForm;

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;

 private:
  TCustomEdit* AyKodu = nullptr;
  TCustomEdit* YilKodu = nullptr;
  TKavCheckBox* cbSubeDahilmi = nullptr;
};
