#pragma once

#include "forms/kav_form.h"

class TCustomEdit;

// Renames one serial number in every serial record.
class TSeriNoDegisForm : public TKavForm {
 public:
  using TKavForm::TKavForm;

 private:
  void BuildScreen() override;
  void OldNumberLeft();
  void Change();

  TCustomEdit* old_ = nullptr;
  TCustomEdit* new_ = nullptr;
};
