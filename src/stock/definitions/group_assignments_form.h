#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavrelGrid2;

// Puts stocks into further group codes, beside the one on their cards.
class TStGrup2Form : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  void ShowNames();
  void CheckBeforePost();

  TXQuery StGrup2Q{this};
  TCustomEdit* code_ = nullptr;
  TCustomEdit* name_ = nullptr;
  TCustomEdit* group_ = nullptr;
  TCustomEdit* group_name_ = nullptr;
};
