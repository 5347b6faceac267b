#pragma once

#include "forms/kav_form.h"

class TCustomEdit;
class TKavCheckBox;
class TKavComboBox;
class TKavLabel;
class TRadioGroup;
class TXQuery;

// Turns the older count system's lines of one day into the opening movements of a company, usually that of
// the next year, with their serials.
class TSayDevIs_Form : public TKavForm {
 public:
  explicit TSayDevIs_Form(const FormOrigin& origin = {});

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  void Run();
  void CarryRow(TXQuery& target, const QString& stock, int warehouse, int promotion, const QString& variant,
                const QString& project, double quantity);
  double UnitPrice(const QString& stock, const QString& variant, double& currency);
  // The target company's name as a table prefix; empty for this company.
  QString DevirTabloOneki() const;

  QString restriction_;
  QString target_;  // a company of the data folder, or empty
  TCustomEdit* count_date_ = nullptr;
  TCustomEdit* carry_date_ = nullptr;
  TCustomEdit* cost_date_ = nullptr;
  TKavComboBox* cost_type_ = nullptr;
  TKavCheckBox* cost_accounting_ = nullptr;
  TRadioGroup* zero_price_ = nullptr;
  TCustomEdit* company_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* first_warehouse_ = nullptr;
  TCustomEdit* last_warehouse_ = nullptr;
  TCustomEdit* first_project_ = nullptr;
  TCustomEdit* last_project_ = nullptr;
  TKavLabel* status_ = nullptr;
};
