/*
 * Declares a form whose control pointers start as null and are set while BuildScreen runs. The
 * private methods use them without a null test, so none of these may run before the screen is
 * built.
 */
#pragma once

#include "forms/kav_form.h"

class QStatusBar;
class TCustomEdit;
class TKavComboBox;
class TPageControl;

// "Sipariş Oluşturma": turns the suggestions of a day into one purchase order for each supplier.
class TRepSiparisFrm : public TKavForm {
 public:
  explicit TRepSiparisFrm(const FormOrigin& origin = {});

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  Node FilterPage();
  Node OrderPage();
  void ChooseVariant(TCustomEdit* stock, TCustomEdit* variant);
  void Run();

  TPageControl* PageControl1 = nullptr;
  // In each pair, __1 is the lower end of a filter range and __2 the upper; Run passes them on in
  // that order.
  TCustomEdit* Skod__1 = nullptr;
  TCustomEdit* Skod__2 = nullptr;
  TCustomEdit* neYapKod__1 = nullptr;
  TCustomEdit* neYapKod__2 = nullptr;
  TCustomEdit* Grup__1 = nullptr;
  TCustomEdit* Grup__2 = nullptr;
  TCustomEdit* Kod1__1 = nullptr;
  TCustomEdit* Kod1__2 = nullptr;
  TCustomEdit* Kod2__1 = nullptr;
  TCustomEdit* Kod2__2 = nullptr;
  TCustomEdit* SatKod__1 = nullptr;
  TCustomEdit* SatKod__2 = nullptr;
  TCustomEdit* Fiyat__1 = nullptr;
  TCustomEdit* Fiyat__2 = nullptr;
  TCustomEdit* Tarih = nullptr;
  TCustomEdit* SipTar = nullptr;
  TCustomEdit* Depo = nullptr;
  TCustomEdit* Proje = nullptr;
  TKavComboBox* fTipi = nullptr;
  QStatusBar* RepStBAr = nullptr;
};
