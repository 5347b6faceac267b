#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavImage;
class TKavLabel;
class TPageControl;

// The features of variants, such as the colour, and their values. A feature that a profile uses stays, and
// a feature has at most one default value.
class TfrmOzellik : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  Node FeaturePage();
  Node ValuePage();
  void SetUpFeatures();
  void SetUpValues();

  void FeatureCodeLeft();
  void CheckFeature();
  void CheckFeatureDelete();
  bool MayLeaveFeatures() const;
  void PageChanged();
  void ValueCodeLeft();
  void CheckValue();
  QString Feature() const;

  TXQuery features_{this};
  TXQuery values_{this};
  TPageControl* pages_ = nullptr;
  TCustomEdit* feature_code_ = nullptr;
  TCustomEdit* value_code_ = nullptr;
  TKavLabel* status_ = nullptr;
  TKavLabel* unit_ = nullptr;
  TKavImage* pictures_ = nullptr;
  QWidget* default_ = nullptr;
};
