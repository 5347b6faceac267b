#pragma once

#include "stock/reports/stock_pre_query.h"

class TRadioGroup;

// "Merkez/Şube Envanter Raporu": the whole company's stock of each card at the period's average cost, and
// the balance and value of the head office and of every branch beside it.
class TMerkezSubeEnvRap : public TStokRap_OnSorguForm {
 public:
  explicit TMerkezSubeEnvRap(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool ReadsWarehouseTotals() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TCustomEdit* Tarih__1 = nullptr;
  TCustomEdit* Tarih__2 = nullptr;
  TKavCheckBox* chMalMuh = nullptr;
  TRadioGroup* OlcuBirimi = nullptr;
};
