#pragma once

#include "forms/kav_form.h"

class TKavLabel;
class TCustomEdit;

// Cancels the difference movements that the older count system wrote for one count day and description.
class TSaySatIp_Form : public TKavForm {
 public:
  explicit TSaySatIp_Form(const FormOrigin& origin = {});

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  void Run();

  TCustomEdit* count_date_ = nullptr;
  TCustomEdit* integration_date_ = nullptr;
  TCustomEdit* first_warehouse_ = nullptr;
  TCustomEdit* last_warehouse_ = nullptr;
  TCustomEdit* description_ = nullptr;
  TKavLabel* status_ = nullptr;
};
