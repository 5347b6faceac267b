#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavCheckBox;
class TRadioGroup;
class TKavLabel;

// What is carried from the price rows to the stock cards.
struct PricesToCardsRequest {
  bool purchase = false;  // else sales
  std::array<bool, 4> prices{true, true, true, true};
  TDateTime date = 0;
  QString group;
  bool current = false;  // the row that holds on the date
  bool detailed = false;
  QString code;
  QString cards;  // SELECT of the chosen cards' codes
};

// The two statements: the local-currency prices, then the foreign-currency price and its currency.
QStringList FiyatToStokSql(const PricesToCardsRequest& request);
// Runs them; each one's failure is shown and the other still runs. True when the second went through.
bool FiyatToStok(const PricesToCardsRequest& request);

// "Fiyat Listesinden Stok Kartına Aktarım": the chosen prices of a list into the cards' prices.
class TFiatToStokFrm : public TStokRap_OnSorguForm {
 public:
  explicit TFiatToStokFrm(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;

 private:
  TKavLabel* date_label_ = nullptr;
  TCustomEdit* bastarih = nullptr;
  TRadioGroup* alsatgrup = nullptr;
  TCustomEdit* fiatgrup = nullptr;
  std::array<TKavCheckBox*, 4> fiat{};
  TKavCheckBox* cbGuncel = nullptr;
  TCustomEdit* neFiyatListeKod = nullptr;
};
