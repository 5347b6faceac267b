#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TRadioGroup;

// What the cancellation of feature prices starts with: the choices of the feature price screen.
struct TOzellikFiyatOptions {
  bool Satis = false;
  TDateTime BaslangicTarih = 2;  // 2, 1 January 1900: none
  TDateTime BitisTarih = 2;
  QString FiyatGrubu;
  QString StokKodu;
  QString OzellikKodu;
  QString OzellikDegerKodu;
};

// Deletes every feature price of the selection that the user confirms.
void ShowCancelDialog(const TOzellikFiyatOptions& options);

// "Özellik Fiyat Tanımlamaları": prices of a feature, or of one of its values, for all stocks or for one
// configurable stock, by direction, start date, price group and currency.
class TfrmEsnOzFiy : public TFormChild {
 public:
  using TFormChild::TFormChild;

 protected:
  void DoShow() override;
  void Activate() override;

 private:
  void BuildScreen() override;
  Node HeaderGroup();
  Node KeyPanel();
  void SetUpPrices();
  QString Direction() const;
  void PriceListLeft();
  void OpenPrices();
  void StockLeft();
  void FeatureLeft();
  void ValueLeft();
  void FindOrStart();
  void CheckPrice();
  void CopyToAllValues();
  void Cancel();

  TXQuery xqOzFiy{this};
  TCustomEdit* first_ = nullptr;
  TCustomEdit* last_ = nullptr;
  TCustomEdit* group_ = nullptr;
  TRadioGroup* direction_ = nullptr;
  TCustomEdit* currency_ = nullptr;
  TCustomEdit* list_ = nullptr;
  TCustomEdit* stock_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TCustomEdit* feature_ = nullptr;
  TCustomEdit* feature_name_ = nullptr;
  TCustomEdit* value_ = nullptr;
  TCustomEdit* value_name_ = nullptr;
};
