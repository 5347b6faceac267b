#pragma once

#include "stock/reports/stock_pre_query.h"

class TProjeRehber;

// "Stok Aylık İcmalı": the ins and outs of a year by month, for each stock or, as a summary, for all.
class Tstaylikicmal : public TStokRap_OnSorguForm {
 public:
  explicit Tstaylikicmal(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TCustomEdit* yil = nullptr;
  TKavCheckBox* icmal = nullptr;
  TCustomEdit* Kod2Ara__1 = nullptr;
  TCustomEdit* Kod2Ara__2 = nullptr;
  TKavComboBox* Tip__1 = nullptr;
  TKavComboBox* Tip__2 = nullptr;
  TKavComboBox* htip__1 = nullptr;
  TKavComboBox* htip__2 = nullptr;
  TKavCheckBox* cbSubeDahilmi = nullptr;
  TProjeRehber* PrjRhb = nullptr;
};
