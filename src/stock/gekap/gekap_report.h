#pragma once

#include "reporting/prequery/pre_query_form.h"

class TCustomEdit;
class TKavCheckBox;
class TKavComboBox;

// The GEKAP documents with their fee totals, and if asked their lines and the packaging under each, by type,
// number range and invoice date.
class TfrmGekapRapor : public TOnSorguForm {
 public:
  using TOnSorguForm::TOnSorguForm;

  void RaporBtn1Click() override;

 protected:
  std::vector<PageNode> OwnPages() override;

 private:
  void TypeChanged();
  void ChooseInvoice(TCustomEdit& edit);

  TKavComboBox* cmbBelgeTipi = nullptr;
  QWidget* pnlFatNo = nullptr;
  TCustomEdit* edtFatNo = nullptr;
  TCustomEdit* edtFatNo2 = nullptr;
  TCustomEdit* tarih__1 = nullptr;
  TCustomEdit* tarih__2 = nullptr;
  TKavCheckBox* chkDetay = nullptr;
  TKavCheckBox* chkKirilim = nullptr;
};
