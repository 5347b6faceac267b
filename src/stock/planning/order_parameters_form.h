#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavComboBox;

// "Parametre Girişi": the one row of REPPARAM, which the usage run and the ABC analysis work with.
class TRepParamFrm : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }

  TXQuery RepParamQ{this};
  TKavComboBox* Fiyat = nullptr;
  TCustomEdit* Bolen = nullptr;
};
