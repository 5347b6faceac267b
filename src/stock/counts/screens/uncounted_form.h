#pragma once

#include "forms/kav_form.h"

class TCustomEdit;
class TKavCheckBox;

// Gives every stock that a count leaves out a count line of 0, so that processing the count zeroes its
// balance; in the detailed system the template lines that nobody counted become zeros too.
class TSayStokSifir_Form : public TKavForm {
 public:
  explicit TSayStokSifir_Form(const FormOrigin& origin = {});
  // Opened from the count entry with its count code.
  void SetCountCode(const QString& code);

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  void Run();
  void InsertZeroLines(int kind);
  void ZeroUncountedLines(int kind);

  bool detailed_ = false;
  QString count_description_;
  TCustomEdit* count_date_ = nullptr;
  TCustomEdit* description_ = nullptr;
  TCustomEdit* first_warehouse_ = nullptr;
  TCustomEdit* last_warehouse_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* project_ = nullptr;
  TKavCheckBox* by_project_ = nullptr;
  TCustomEdit* count_code_ = nullptr;
};
