#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavrelGrid2;
class TSubeIsletme;

// The price groups that price lists and current accounts name, each kept for a business unit and branch.
class TFGrupForm : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  void SetUpQuery();
  void CodeLeft();
  void CheckBeforePost();

  TXQuery QryFiatGrup{this};
  TCustomEdit* code_ = nullptr;
  TSubeIsletme* branch_ = nullptr;
  TKavrelGrid2* grid_ = nullptr;
};
