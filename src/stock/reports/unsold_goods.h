#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavComboBox;

// The reference range offered on a day: from the first day of the year to the last day of the month before;
// in January, the whole of last year, so that the range never ends before it starts.
std::pair<TDateTime, TDateTime> DefaultReferenceRange(TDateTime today);

// "Satılmayan Mallar Listesi" and "Çalışmayan Stoklar": the stocks without a sale (or, for idle stock,
// without any movement) in one date range, with what they moved in another, their balance and a pair of
// their prices.
class TSatilmayanMallar : public TStokRap_OnSorguForm {
 public:
  TSatilmayanMallar(const FormOrigin& origin, bool idle);

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  const bool idle_;
  TCustomEdit* olmayan_tarih__1 = nullptr;
  TCustomEdit* olmayan_tarih__2 = nullptr;
  TCustomEdit* olan_tarih__1 = nullptr;
  TCustomEdit* olan_tarih__2 = nullptr;
  TKavCheckBox* cikislar = nullptr;
  TCustomEdit* DepoKodu = nullptr;
  TKavComboBox* alsatfiyat = nullptr;
};
