/*
 * Declares a stock count screen that takes a count date, a range of warehouses, an account and
 * separate movement, cost and balance dates, and starts the run from them. As a form and an
 * IIntegration at once, it can be locked by the accounting side, which also asks it for its key
 * and about voucher printing.
 */
#pragma once

#include "database/dataset/xquery.h"
#include "finance/accounting/form_integration.h"
#include "forms/kav_form.h"
#include "stock/counts/screens/count_settings.h"

class TKavCheckBox;
class TKavComboBox;
class TKavLabel;
class TCustomEdit;

// Turns the counts of one day of the older count system into difference movements, with their accounting
// lines, in one go: all of them or, after a failure, none.
class TSayFarkI_Form : public TKavForm, public IIntegration {
 public:
  explicit TSayFarkI_Form(const FormOrigin& origin = {});

  void SetIntegrationLocked(bool locked) override;
  // The key goes back through the reference, the same "04" whatever the form's state.
  void GetIntegrationKey(QString& key) override { key = "04"; }
  bool CanPrintVoucher() override { return true; }
  bool PrintsVoucherItself() override { return false; }

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  Node StockPanel();
  Node CommonPanel();

  void CountDateLeft();
  void AccountLeft();
  void WarehouseLeft(TCustomEdit* code, TCustomEdit* name, bool copy);
  void OffsetClicked();
  bool InputsAreValid();
  void Run();
  void Status(const QString& text);

  TXQuery settings_{this};
  CountAccountEdits accounts_;
  // The panels and inputs below start as null, so code that can run before the screen is built
  // must not follow them.
  QWidget* stock_panel_ = nullptr;
  QWidget* common_panel_ = nullptr;
  QWidget* offset_panel_ = nullptr;
  QWidget* buttons_ = nullptr;
  TCustomEdit* count_date_ = nullptr;
  TCustomEdit* first_warehouse_ = nullptr;
  TCustomEdit* first_name_ = nullptr;
  TCustomEdit* last_warehouse_ = nullptr;
  TCustomEdit* last_name_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* account_name_ = nullptr;
  TKavCheckBox* by_project_ = nullptr;
  TCustomEdit* movement_date_ = nullptr;
  TCustomEdit* cost_date_ = nullptr;
  TCustomEdit* balance_date_ = nullptr;
  TKavComboBox* cost_type_ = nullptr;
  TCustomEdit* description_ = nullptr;
  TKavCheckBox* offset_ = nullptr;
  TCustomEdit* decimals_ = nullptr;
  TKavCheckBox* surpluses_ = nullptr;
  TKavLabel* status_ = nullptr;
};
