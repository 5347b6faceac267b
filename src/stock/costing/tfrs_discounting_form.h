#pragma once

#include "forms/kav_form.h"
#include "platform/base/date_time.h"

class TCustomEdit;
class TKavCheckBox;
class TKavCompGrid;
class QWidget;

// "UFRS Stok Peşine İndirgeme": separates the interest that a payment term adds to the price of a month's
// stock movements, and writes the cash unit price of the chosen ones into their firm-currency price.
class TfrmUFRSStokPesineIndirgeme : public TKavForm {
 public:
  using TKavForm::TKavForm;

  // Computes the month's term parts again, as the table button does, without asking.
  void ComputeMonth();
  // Writes the cash prices of the rows marked for processing, in one transaction.
  void WriteRecords();

 private:
  void BuildScreen() override;
  void FormReady() override;
  // However the window closes, changed choices are offered for saving first.
  bool CloseQuery() override;
  bool ChoosePeriod();
  void LoadList();
  void UndoMonth();
  void SetAll(const QString& flag);
  void SaveChoices();
  void SetModified(bool modified);
  QString Range(const QString& branch_column) const;

  TCustomEdit* YilKodu = nullptr;
  TCustomEdit* Ay = nullptr;
  TKavCheckBox* SubeDahil = nullptr;
  TKavCompGrid* grid_ = nullptr;
  QWidget* save_ = nullptr;
  TDateTime first_ = 0;
  TDateTime last_ = 0;
  bool modified_ = false;
};
