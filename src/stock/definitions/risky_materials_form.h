#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavrelGrid2;
class TSubeIsletme;

// The groups of risky materials: a warning, an optional print design, and the documents on which stocks of
// the group are to be warned of.
class TfrmRiskliMalzeme : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  Node GroupFields();
  Node WarnedScreens();
  void SetUpQuery();
  void CodeLeft();
  QString DesignNumber() const;
  void ShowDesign();
  void DesignNameLeft();
  void CheckBeforePost();

  TXQuery qryRMG{this};
  TCustomEdit* code_ = nullptr;
  TCustomEdit* design_code_ = nullptr;
  TCustomEdit* design_name_ = nullptr;
  TCustomEdit* design_description_ = nullptr;
  TSubeIsletme* branch_ = nullptr;
  TKavrelGrid2* grid_ = nullptr;
};
