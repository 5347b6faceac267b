#pragma once

#include "forms/kav_form.h"

class TCustomEdit;
class TKavCheckBox;

// Moves everything recorded under one configuration code to another, and may delete the old code.
class TYapKodDegForm : public TKavForm {
 public:
  using TKavForm::TKavForm;

 private:
  void BuildScreen() override;
  void ShowDescription(TCustomEdit& code, TCustomEdit& description, bool clear_code);
  void Change();

  TCustomEdit* old_ = nullptr;
  TCustomEdit* old_name_ = nullptr;
  TCustomEdit* new_ = nullptr;
  TCustomEdit* new_name_ = nullptr;
  TKavCheckBox* delete_ = nullptr;
};
