#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavCheckBox;
class TRadioGroup;

// Where the prices of the new rows come from.
enum class CardPriceSource { kCard = 0, kFixed = 1, kMargin = 2 };

struct PricesFromCardsRequest {
  bool purchase = false;         // else sales
  TDateTime start = 0, end = 0;  // end 0: none
  QString group, price_code;
  CardPriceSource source = CardPriceSource::kCard;
  double value = 0;
  int price = 0;  // 0 to 3: the price that takes a fixed value or the margin
  bool foreign = false;
  bool recreate = false;
  bool detailed = false;
  QString code, description;
  QString restriction;  // the pre-query's conditions on stokana, "" for none
};

// The statements of a run: the delete when recreating, then the insert.
QStringList StokKartindanFiyatSql(const PricesFromCardsRequest& request);
// Runs them in one transaction.
void StokKartindanFiyatOlustur(const PricesFromCardsRequest& request);

// "Stok Kartından Fiyat Oluşturma": a price row of the list for every chosen stock card.
class THizliFiyRecForm : public TStokRap_OnSorguForm {
 public:
  explicit THizliFiyRecForm(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  void FormReady() override;

 private:
  void UpdateEnabling();
  void NextCode();
  bool ListLeft();

  TCustomEdit *bastarih = nullptr, *bittar = nullptr, *fiatgrup = nullptr, *FIYATKODU = nullptr,
              *fiat = nullptr, *neFiyatListeKod = nullptr;
  TRadioGroup *alsatgrup = nullptr, *sabit = nullptr, *fgrup = nullptr, *doviztl = nullptr;
  TKavCheckBox* SilCheck = nullptr;
  QString FSeri, FFiyatAcik;
};
