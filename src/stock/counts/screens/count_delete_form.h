#pragma once

#include "forms/kav_form.h"

class TCustomEdit;

// Deletes the older count system's lines of one day, inside a warehouse, customer and project range.
class TSayimIptForm : public TKavForm {
 public:
  explicit TSayimIptForm(const FormOrigin& origin = {});

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  void Run();

  TCustomEdit* date_ = nullptr;
  TCustomEdit* first_warehouse_ = nullptr;
  TCustomEdit* last_warehouse_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* first_project_ = nullptr;
  TCustomEdit* last_project_ = nullptr;
};
