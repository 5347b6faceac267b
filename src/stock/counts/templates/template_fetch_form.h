/*
 * Declares the dialog that fills the parameters of a template fetch for its caller.
 */
#pragma once

#include "forms/kav_form.h"
#include "stock/counts/templates/template_fetch.h"

class TCustomEdit;
class TKavCheckBox;

// Asks what a fetch from a count template is to write; OK means run it.
class TSayimSablondanGetirFrm : public TKavForm {
 public:
  TSayimSablondanGetirFrm(QWidget* owner, TSayimSablondanGetirParam& parameters);

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  void TemplateLeft();
  void CounterLeft();
  void Confirm();

  // Owned by the caller and changed just in Confirm.
  TSayimSablondanGetirParam& parameters_;
  // These pointers are null until BuildScreen has created the controls, so nothing may use them in
  // the constructor.
  TCustomEdit* template_ = nullptr;
  TCustomEdit* template_name_ = nullptr;
  TCustomEdit* counter_ = nullptr;
  TCustomEdit* counter_name_ = nullptr;
  TCustomEdit* date_ = nullptr;
  TKavCheckBox* warehouses_ = nullptr;
  TKavCheckBox* cells_ = nullptr;
  TKavCheckBox* stocks_ = nullptr;
  TKavCheckBox* variants_ = nullptr;
  TKavCheckBox* projects_ = nullptr;
  TKavCheckBox* existing_ = nullptr;
};
