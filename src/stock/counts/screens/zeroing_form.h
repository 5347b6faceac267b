#pragma once

#include "forms/kav_form.h"

class TKavCheckBox;
class TKavComboBox;
class TKavLabel;
class TCustomEdit;

// Brings the balances of a range of stocks, warehouses and projects to zero without a count, in one go.
class TSayBagBakSifir_Form : public TKavForm {
 public:
  explicit TSayBagBakSifir_Form(const FormOrigin& origin = {});

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  void WarehouseLeft(TCustomEdit* edit);
  bool InputsAreValid();
  void Run();
  void Status(const QString& text);

  TCustomEdit* movement_date_ = nullptr;
  TCustomEdit* cost_date_ = nullptr;
  TCustomEdit* balance_date_ = nullptr;
  TKavCheckBox* negatives_only_ = nullptr;
  TKavComboBox* cost_type_ = nullptr;
  TCustomEdit* description_ = nullptr;
  TCustomEdit* first_project_ = nullptr;
  TCustomEdit* last_project_ = nullptr;
  TCustomEdit* first_stock_ = nullptr;
  TCustomEdit* last_stock_ = nullptr;
  TCustomEdit* first_warehouse_ = nullptr;
  TCustomEdit* last_warehouse_ = nullptr;
  TKavLabel* status_ = nullptr;
};
