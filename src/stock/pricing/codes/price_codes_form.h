#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavrelGrid2;

// The price codes that stock cards carry, each with the group responsible for its prices and a margin.
class TFrmFiyatKoduTanmimlari : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  void SetUpQuery();
  void CodeLeft();
  void CheckBeforePost();
  void CheckBeforeDelete();

  TXQuery QryFiyatKod{this};
  TCustomEdit* code_ = nullptr;
  TCustomEdit* group_ = nullptr;
  TKavrelGrid2* grid_ = nullptr;
};
