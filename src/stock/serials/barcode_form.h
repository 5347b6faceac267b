#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TDBEsnekYap;
class TKavCheckBox;
class TKavComboBox;

// The barcodes of one stock card, and of its variants: each with its type, date, unit and lock.
class TBarkodGirForm : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  Node Header();
  Node RowFields();
  Node RowSaver();
  Node Grids();
  void SetUpDataSet();

  void Activate() override;
  // The stock and the variant code.
  QStringList GetLogKeyData() override;
  void StockLeft();
  void BarcodeLeft();
  void CheckDigitLeft();
  void ShowRow();
  void PrepareToPost();
  QString UnitsSql() const;

  TXQuery barcodes_{this};
  TXQuery stock_;
  bool activated_ = false;

  TCustomEdit* code_ = nullptr;
  TCustomEdit* barcode_ = nullptr;
  TKavComboBox* type_ = nullptr;
  TKavComboBox* unit_ = nullptr;
  TKavCheckBox* check_digit_ = nullptr;
  TDBEsnekYap* variant_ = nullptr;
};
