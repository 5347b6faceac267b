#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;

// The ABC codes: each with the lowest usage value of its class and the coefficient that the order suggestion
// applies to the average usage.
class TABCFrm : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  void CodeLeft();

  TXQuery AbcQuery{this};
  TCustomEdit* ABCKod = nullptr;
};
