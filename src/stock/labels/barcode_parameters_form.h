#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "forms/screen_roles.h"

class TCustomEdit;
class TKavCheckBox;

// "Barkod Parametreleri": the company's one row of barcode settings, and how barcodes are generated.
class TBarparam_Form : public TFormChild, public IKavrelParamNotification {
 public:
  using TFormChild::TFormChild;

 protected:
  void Activate() override;

 private:
  void BuildScreen() override;
  void ApplyAutomatic(bool on);
  void CheckAutomatic();

  TXQuery params_{this};
  TKavCheckBox* automatic_ = nullptr;
  TCustomEdit* first_ = nullptr;
  TCustomEdit* fixed_ = nullptr;
  TCustomEdit* variable_ = nullptr;
  QWidget* generation_ = nullptr;
};
