#pragma once

#include "platform/ui/containers.h"
#include "reporting/data/report_selection.h"

class TCustomEdit;
class TKavComboBox;
class TKavEdit;
class TRadioGroup;

// Shows one condition of the restriction list and, once opened, lets the user fill it in.
class RestrictionEditor : public TPanel {
 public:
  explicit RestrictionEditor(const ReportSelection& selection);

  // Both take an index in the restrictions; showing a bracket, or -1, leaves the editor blank.
  void ShowEntry(int index);
  void OpenEntry(int index);
  bool IsOpen() const { return open_; }

  // The editor has closed, with the entry as the user confirmed it or without one.
  std::function<void(const RestrictionEntry*)> OnClosed;

 private:
  const ReportField& Field() const { return selection_.Field(entry_.field); }
  RestrictionKind Kind() const;
  bool TakesDates() const;
  TCustomEdit& Input(int bound) const;

  void BuildControls();
  void PrepareRestrictionEditor();
  void KindChanged();
  void LookUpValue(int bound);
  void LookUpList();
  void SetList(const QStringList& literals);
  void ButtonTamamClick();
  void CloseWith(const RestrictionEntry* entry);

  const ReportSelection& selection_;
  RestrictionEntry entry_;
  QStringList list_;
  bool has_link_ = false;
  bool open_ = false;

  TKavComboBox* kind_ = nullptr;
  TKavEdit* values_[2] = {};
  TCustomEdit* dates_[2] = {};
  TRadioGroup* link_ = nullptr;
  TRadioGroup* negation_ = nullptr;
};
