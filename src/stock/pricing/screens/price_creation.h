#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavCheckBox;
class TGroupBox;
class TRadioGroup;

// What the purchase prices are made of.
struct PriceCreationRequest {
  int kind = 0;  // 0 last purchase price, 1 highest purchase price, 2 last purchase price and date
  bool all_branches = false;  // kind 2
  bool transfers = false, waybills = true, returns = true, carry_over = true, production = true;
  int card_price = -1;  // 0 to 3: also into ALIS_FIAT1 to 4
  QString stocks;       // SELECT of the stocks' codes
};

// The statements: the prices, then the card's purchase price when asked for.
QStringList FiyatOlusturSql(const PriceCreationRequest& request);
// Runs them in one transaction.
void FiyatOlustur(const PriceCreationRequest& request);

// "Fiyat Oluşturma": the purchase prices of the chosen stocks from their receipts.
class TFiyatOl_Form : public TStokRap_OnSorguForm {
 public:
  explicit TFiyatOl_Form(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;

 private:
  TRadioGroup* FiyatTip_RG = nullptr;
  TKavCheckBox *SubeDahil_CB = nullptr, *DepoTraDahil_CB = nullptr, *cbIrsaliye = nullptr, *cbIade = nullptr,
               *cbDevirDahil = nullptr, *cbUretimDahil = nullptr, *AlisFiyYaz_CB = nullptr;
  TRadioGroup* AlisFiyat_RG = nullptr;
  TGroupBox* AlisFiyat_GB = nullptr;  // the frame of AlisFiyat_RG
};
