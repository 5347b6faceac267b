#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "platform/base/date_time.h"

class TCustomEdit;
class TKavComboBox;
class TKavrelGrid2;

// The headers of the named price lists: code, description, side, price group, dates and currency.
class TfrmFiyatUstBilgi : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  void SetUpQuery();
  void CodeLeft();
  void CurrencyLeft();
  void CheckBeforePost();

  TXQuery QryFiyatList{this};
  TCustomEdit* code_ = nullptr;
  TKavComboBox* side_ = nullptr;
  TCustomEdit* start_ = nullptr;
  TCustomEdit* end_ = nullptr;
  TCustomEdit* currency_ = nullptr;
  TKavrelGrid2* grid_ = nullptr;
};

// The header of an existing price list, as the dialog returns it; all empty until OK is pressed.
struct TFiyUstBilgi {
  QString FiyatListesi;
  QString FiyatGrubu;
  TDateTime Bastar = 0;
  TDateTime Bittar = 0;
  QString A_S;  // the dialog leaves it to the caller
  int Dovtip = 0;
};

// Asks for the code of an existing price list and gives its header.
TFiyUstBilgi FiyatUstBilgileriSor();
