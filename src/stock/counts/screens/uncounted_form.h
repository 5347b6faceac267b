#pragma once

#include "stock/reports/stock_pre_query.h"

class TCustomEdit;
class TKavCheckBox;

// Gives every stock that a count leaves out a count line of 0, so that processing the count zeroes its
// balance; in the detailed system the template lines that nobody counted become zeros too. The restriction
// pages and the variant frame narrow the stocks.
class TSayStokSifir_Form : public TStokRap_OnSorguForm {
 public:
  explicit TSayStokSifir_Form(const FormOrigin& origin = {});
  // Opened from the count entry with its count code.
  void SetCountCode(const QString& code);

 private:
  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  int GeneralPageCaption() const override { return -97601; }  // "Ön Sorgulama"
  void FormReady() override;
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }

 private:
  QString Restrictions();
  void InsertZeroLines(int kind);
  void ZeroUncountedLines(int kind);

  bool detailed_ = false;
  QString count_description_;
  QString restrictions_;
  TCustomEdit* count_date_ = nullptr;
  TCustomEdit* description_ = nullptr;
  TCustomEdit* first_warehouse_ = nullptr;
  TCustomEdit* last_warehouse_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* project_ = nullptr;
  TKavCheckBox* by_project_ = nullptr;
  TCustomEdit* count_code_ = nullptr;
};
