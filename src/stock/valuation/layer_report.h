#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavCheckBox;
class TRadioGroup;

// "FIFO ve LIFO Raporu": the receipt layers of each stock still in stock at the end of a period, first in
// first out or last in first out, with their ages, the stock's value and the average age.
class TLIFORap : public TStokRap_OnSorguForm {
 public:
  TLIFORap(const FormOrigin& origin, bool fifo);

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }
  void FormReady() override;

 private:
  const bool FFIFO_LIFO;
  TCustomEdit* Tarih__1 = nullptr;
  TCustomEdit* Tarih__2 = nullptr;
  TCustomEdit* BazTarih = nullptr;
  TRadioGroup* OlcuBirimi = nullptr;
  TKavCheckBox* cbEkMaliyet = nullptr;
  TCustomEdit* DepoKodu = nullptr;
};
