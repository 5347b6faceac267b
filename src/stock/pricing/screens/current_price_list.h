#pragma once

#include "stock/reports/stock_pre_query.h"

class TRadioGroup;
class TKavCheckBox;

// What the current price list shows.
struct CurrentPriceListRequest {
  QString price_code, group, list_code;
  TDateTime date = 0;
  QChar side = u'S';
  bool producer = false;    // the producer code column
  bool price_unit = false;  // prices as stored, in the card's price unit
  QString variants;         // the variants' restriction
};

// The price rows of a stock that hold on the date: of each list (or group) the latest start.
QString CurrentPriceRowsSql(const CurrentPriceListRequest& request, const QString& stock,
                            const QString& variant);
// The stocks that have such rows.
QString CurrentPriceStocksSql(const CurrentPriceListRequest& request, bool variants);

// "Güncel Fiyat Listesi": the prices of the chosen stocks that hold on a date.
class TGuncelFiatListesi : public TStokRap_OnSorguForm {
 public:
  explicit TGuncelFiatListesi(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  TRadioGroup* fiyattipi = nullptr;
  TCustomEdit *fiyatkodu = nullptr, *Fiyatgrubu = nullptr, *Tarih__1 = nullptr, *neFiyatListeKod = nullptr;
  TKavCheckBox *ukb = nullptr, *chkFiyatBr = nullptr;
};
