#pragma once

#include "finance/papers/bordro_split.h"
#include "forms/kav_form.h"

class TCustomEdit;
class TKavCheckBox;
class TKavLabel;
class TRadioGroup;
class TStrGrid;

// The parts of a bordro, one a current account, with their amounts, descriptions, projects, representatives,
// related papers and account notes; it confirms only parts that make the bordro's total.
class TParcalamaFormChild : public TKavForm {
 public:
  TParcalamaFormChild(std::vector<TParcalama>& parts, const SplitBordro& bordro);

  bool PrintParts() const;

 private:
  void BuildScreen() override;
  Node EntryPanel();
  Node BottomPanel();
  void DoShow() override;
  void Activate() override;
  QString Text(int number) const;
  QString Amount(double value) const;
  QString LocalName() const;

  // The entry.
  void ClearEntry();
  void LoadPart(int index);
  void PostBtnClick();
  bool CheckEntry();
  void TipRGExit();
  // The focus goes on to a later control, and not to the grid or a button of the bottom panel.
  bool MovingOn(QWidget* from) const;
  void AccountLeft();
  void PaperLeft();
  void ProjectLeft();
  void RepresentativeLeft();
  void PaperChosen(const LookupChoice& choice);

  // The grid and the totals.
  void WriteRow(int index);
  void WriteAllRows();
  void EmptyRow(int row);
  void DeletePart();
  void DeleteAll();
  void ShowTotals();
  void Confirm();

  std::vector<TParcalama>& parts_;
  const SplitBordro bordro_;
  // The part being edited; -1 while the entry makes a new one.
  int editing_ = -1;
  int decimals_ = 2;
  bool trim_ = false;

  TStrGrid* grid_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* account_name_ = nullptr;
  TCustomEdit* description_ = nullptr;
  TRadioGroup* type_ = nullptr;
  TCustomEdit* amount_ = nullptr;
  TCustomEdit* currency_ = nullptr;
  TCustomEdit* currency_amount_ = nullptr;
  TCustomEdit* project_ = nullptr;
  TCustomEdit* paper_ = nullptr;
  TCustomEdit* due_ = nullptr;
  TCustomEdit* note_ = nullptr;
  TCustomEdit* representative_ = nullptr;
  TKavCheckBox* print_ = nullptr;
  QWidget* bottom_ = nullptr;
  std::array<TKavLabel*, 8> status_{};
};
