#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "stock/serials/serial_list.h"

class TCustomEdit;
class TDBEsnekYap;
class TKavCheckBox;
class TKavComboBox;
class TKavLabel;
class TRadioGroup;

// The older count system's entry: the counted quantities of one day (and customer), one row a stock,
// warehouse, project, sheet and variant. With cumulative counting a stock counted again adds to its row.
class Tsayimlocaldform : public TFormChild {
 public:
  explicit Tsayimlocaldform(const FormOrigin& origin = {});

 private:
  void BuildScreen() override;
  void Activate() override;
  Node Header();
  Node RowFields();

  void HeaderLeft();
  void StartRow();
  void StockLeft();
  void WarehouseLeft();
  void ProjectLeft();
  void QuantityLeft();
  void KeyLeft();
  void CheckBeforePost();
  [[noreturn]] void RefuseBelowZero();
  void AddStoredTotal();
  void Posted();
  void ShowTotals();
  QString KeyCondition() const;

  TXQuery rows_{this};
  SerialList serials_;
  QString last_stock_, last_name_;
  int last_warehouse_ = 0;
  double pay_1_ = 1, payda_1_ = 1, pay_2_ = 1, payda_2_ = 1;

  TCustomEdit* date_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* account_name_ = nullptr;
  TRadioGroup* order_ = nullptr;
  TCustomEdit* default_warehouse_ = nullptr;
  TCustomEdit* default_project_ = nullptr;
  TKavCheckBox* one_ = nullptr;
  TCustomEdit* stock_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TCustomEdit* sheet_ = nullptr;
  TCustomEdit* warehouse_ = nullptr;
  TCustomEdit* project_ = nullptr;
  TDBEsnekYap* variant_ = nullptr;
  TCustomEdit* quantity_ = nullptr;
  TKavComboBox* unit_ = nullptr;
  TCustomEdit* balance_ = nullptr;
  TCustomEdit* main_unit_ = nullptr;
  TCustomEdit* total_ = nullptr;
};
