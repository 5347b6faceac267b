#pragma once

#include "forms/base_form.h"

// A form of a module: it adds the lookup keys F2, Ctrl+B, Ctrl+R and Ctrl+T.
class TKavForm : public TBasisKavForm {
 public:
  using TBasisKavForm::TBasisKavForm;

 protected:
  bool KeyDown(const QKeyEvent& key) override;
};
