#pragma once

#include "stock/reports/stock_pre_query.h"

class TProjeRehber;

// "Stok Hareket İcmali": the ins and outs of all time by kind of movement, for each stock or, as a summary,
// for all.
class TstokHareketicmali : public TStokRap_OnSorguForm {
 public:
  explicit TstokHareketicmali(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TKavCheckBox* icmal = nullptr;
  TProjeRehber* PrjRhb = nullptr;
};
