#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavComboBox;

// The people who count stock and check counts, by workplace and registration number.
class TfrmPersonel : public TFormChild {
 public:
  explicit TfrmPersonel(const FormOrigin& origin = {});

 private:
  void BuildScreen() override;
  void KeyLeft();
  void StationLeft();
  void AccountLeft();
  void CheckBeforePost();
  void Inserted();

  TXQuery personnel_{this};
  TCustomEdit* workplace_ = nullptr;
  TCustomEdit* registration_ = nullptr;
  TCustomEdit* name_ = nullptr;
  TCustomEdit* station_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* account_name_ = nullptr;
  TKavComboBox* source_ = nullptr;
};
