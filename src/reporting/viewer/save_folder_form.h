#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;

// Keeps the folder of each user's report files in each company.
class TRapSaveForm : public TFormChild {
 public:
  static constexpr int kCaption = 1500;

  TRapSaveForm();

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  void ShowUserName();
  void CheckBeforePost();
  // Acts on the row, and goes back to the first edit.
  TNotifyEvent Then(TNotifyEvent action);

  TXQuery folders_{this};
  TCustomEdit* user_ = nullptr;
  TCustomEdit* user_name_ = nullptr;
  TCustomEdit* company_ = nullptr;
  TCustomEdit* folder_ = nullptr;
};
