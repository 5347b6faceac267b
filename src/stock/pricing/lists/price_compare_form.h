#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavComboBox;
class TKavCheckBox;

// "Fiyat Listesi Karşılaştırma": chooses the stocks, the side, the price number, the dates, the price groups
// and the currency of the lists to compare, and opens them side by side.
class TFiyatKarsilastir : public TStokRap_OnSorguForm {
 public:
  explicit TFiyatKarsilastir(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  void FormReady() override;

 private:
  // The condition on the lists' headers.
  QString Restriction() const;

  TRadioGroup* RgFiyatTip = nullptr;
  TKavComboBox* Tip_1 = nullptr;
  TCustomEdit* tarih__1 = nullptr;
  TCustomEdit* tarih__2 = nullptr;
  TCustomEdit* FiyGrup1 = nullptr;
  TCustomEdit* FiyGrup2 = nullptr;
  TCustomEdit* Dovtip = nullptr;
  TKavCheckBox* ChkOzellikFiyat = nullptr;
};

class PriceListComparison;

// Opens the lists that meet the restriction side by side, on the stocks of the filter table.
void ShowPriceListCompare(const QString& restriction, int price_number, const QString& side, int currency,
                          bool features);
