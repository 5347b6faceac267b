#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavImage;
class TPnlCRMKulAlan;
class TKavLabel;
class TPageControl;
class TSubeIsletme;

// Configuration codes one by one: the header with its validity and stock, and one value for each feature.
class TfrmYapilandir : public TFormChild {
 public:
  explicit TfrmYapilandir(const FormOrigin& origin);

 private:
  void BuildScreen() override;
  Node HeaderPage();
  Node HeaderList();
  Node LinePage();
  Node ExtrasPage();
  void OpenExtras();
  void SaveExtras();
  void SetUpHeaders();
  void SetUpLines();
  QStringList GetLogKeyData() override;

  QString Code() const;
  QString Stock() const;
  void CodeLeft();
  void StockLeft();
  void CheckHeader();
  void HeaderPosted();
  void CheckHeaderDelete();
  bool MayLeaveHeaders() const;
  void PageChanged();
  void FeatureLeft();
  void CheckLine();
  void ShowHistory();

  TXQuery headers_{this};
  TXQuery lines_{this};
  TXQuery extras_{this};
  QString deleted_code_;
  QString deleted_stock_;
  TPageControl* pages_ = nullptr;
  TCustomEdit* code_ = nullptr;
  TCustomEdit* stock_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TCustomEdit* feature_ = nullptr;
  TCustomEdit* value_ = nullptr;
  TKavLabel* status_ = nullptr;
  TSubeIsletme* branch_ = nullptr;
  TKavImage* pictures_ = nullptr;
  TPnlCRMKulAlan* user_fields_ = nullptr;
};
