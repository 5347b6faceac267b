#pragma once

#include <QCheckBox>

#include "controls/edits/input_control.h"

// OnChange runs whenever the state changes, also when another row is shown; OnClick only for the user.
class TKavCheckBox : public QCheckBox, public TInputControl {
 public:
  explicit TKavCheckBox(const QString& caption = {}, QWidget* parent = nullptr);

  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked);

  // ValueChecked or ValueUnchecked. "True" checks the box too.
  QString Text() const override { return Checked() ? ValueChecked : ValueUnchecked; }
  void SetText(const QString& text) override;

  // What a text field holds. A numeric field holds 1 and 0 unless these are numbers.
  QString ValueChecked = "E";
  QString ValueUnchecked = "H";
  bool EmptyIsChecked = false;

  TNotifyEvent OnClick;

 protected:
  void ShowField() override;
  void WriteField(TField& field) override;
  void nextCheckState() override;

 private:
  QString StoredValue(const TField& field, bool checked) const;
};

using TKavDbCheckBox = TKavCheckBox;
