/*
 * Declares a form that holds one parcel's rows in a single dataset, together with the header state
 * that says which parcel those rows belong to.
 */
#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "stock/definitions/parcel_rules.h"

class TCustomEdit;
class TDBEsnekYap;
class TEsnekYap;
class TKavCheckBox;
class TKavLabel;
class TKavrelGrid2;

// The components of one mixed parcel at a time, with their quantities, prices and shares of the parcel's
// value. A parcel can be left only when the shares add up to 100.
class TKarmaKoliForm : public TFormChild {
 public:
  using TFormChild::TFormChild;

  QStringList GetLogKeyData() override;

 protected:
  bool CloseQuery() override;

 private:
  void BuildScreen() override;
  Node Header();
  Node Component();
  Node Figures();
  Node StatusBar();
  void SetUpQuery();

  bool EsnekYapKullaniliyor() const;
  Parcel CurrentParcel() const;
  void ParcelCodeLeft();
  void HeaderLeft();
  void OpenParcel();
  void YeniBilesenVarsayilanlari();
  void ComponentLeft();
  void QuantityLeft();
  void FixQuantityIfUsed(bool by_variant);
  double ComponentPrice(const QString& code, double card_price) const;
  void CheckBeforePost();
  void Deleted();
  void ShowComponentName();
  void ShowTotals();
  bool RatiosAddUp();
  void NewParcel();
  void CancelParcel();
  void CalculateRatios();

  TXQuery StokKoli_Query{this};
  // Last result of ShowTotals.
  ParcelTotals totals_;
  // Variant of the opened parcel, empty without one; OpenParcel sets it, and Deleted and NewParcel
  // clear it.
  QString glbKoliStokYapKod;
  // True while ComponentLeft inserts a row, so that the defaults keep the name and focus.
  bool FromBilesenStok_Kodu = false;
  // Taken from the parcel's stock card when its code is left.
  bool configurable_parcel_ = false;

  TCustomEdit* parcel_ = nullptr;
  TCustomEdit* parcel_name_ = nullptr;
  TEsnekYap* parcel_variant_ = nullptr;
  TDBEsnekYap* component_variant_ = nullptr;
  // Code and variant last opened, compared by HeaderLeft to avoid reloading the same parcel.
  std::pair<QString, QString> opened_;
  TKavCheckBox* informative_ = nullptr;
  TCustomEdit* component_ = nullptr;
  TCustomEdit* component_name_ = nullptr;
  TCustomEdit* quantity_ = nullptr;
  TCustomEdit* price_ = nullptr;
  TCustomEdit* discount_ = nullptr;
  TKavCheckBox* by_ratio_ = nullptr;
  TKavrelGrid2* grid_ = nullptr;
  // Count, quantity, value and ratio, in that order.
  std::array<TKavLabel*, 4> figures_{};
};
