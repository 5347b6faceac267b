#pragma once

#include "platform/ui/containers.h"
#include "reporting/data/report_selection.h"

class TKavCheckBox;
class TKavComboBox;
class TListBox;
class TRadioGroup;

// Edits the order of a selection: up to three fields, each with its direction and its subtotals.
class OrderPage : public TPanel {
 public:
  explicit OrderPage(ReportSelection& selection);

  // To be called after changing the selection's fields, and its order.
  void ShowFields();
  void ShowOrder(int current = 0);

  bool IsEditing() const { return editing_; }
  // The order has changed, or the editor has opened or closed.
  TNotifyEvent OnChange;

  TKavCheckBox* KumDokCB = nullptr;   // only the groups' headings and totals are listed
  TKavCheckBox* KirKaySay = nullptr;  // each group's rows are counted

 private:
  void BuildControls();
  void AddField();
  void RemoveEntry();
  void ShowEntry();
  void EditEntry();
  void CloseEditor(bool store);
  void UpdateControls();

  ReportSelection& selection_;
  std::vector<int> listed_fields_;
  bool editing_ = false;

  TListBox* fields_ = nullptr;
  TListBox* entries_ = nullptr;
  QWidget* lists_ = nullptr;
  QWidget* remove_ = nullptr;
  QWidget* editor_ = nullptr;
  TRadioGroup* direction_ = nullptr;
  TKavCheckBox* subtotal_ = nullptr;
  TKavComboBox* heading_ = nullptr;
};
