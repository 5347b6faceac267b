#pragma once

#include "forms/kav_form.h"

class TCustomEdit;
class TKavCheckBox;
class TKavLabel;

// Changes a stock's code throughout the company. When a card with the new code exists, the old stock is
// merged into it. The database does the work in one transaction; the screen checks, asks, logs and reports.
class TKodDegisForm : public TKavForm {
 public:
  using TKavForm::TKavForm;

 private:
  void BuildScreen() override;
  void OldCodeLeft();
  void Change();
  bool ChecksPass();
  // False when the change failed.
  bool RunChange(bool merging);
  void ShowStatus(const QString& text);

  TCustomEdit* old_ = nullptr;
  TCustomEdit* new_ = nullptr;
  TKavCheckBox* delete_old_ = nullptr;
  TKavCheckBox* move_variants_ = nullptr;
  TKavLabel* status_ = nullptr;
};

// Whether any stock carries the code as one of its barcodes.
bool IsSomeStocksBarcode(const QString& code);
