/*
 * Declares a child form that works on one query of its own, with helpers that reach check boxes
 * and columns by name. It also implements a notification interface for parameters.
 */
#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "forms/screen_roles.h"

// Forward declarations are enough, since the header uses both controls only by reference or
// pointer.
class TKavCheckBox;
class TKavComboBox;

// The company's settings of serial numbers, one row of SERIPARAM.
class TSeriPrmFrm : public TFormChild, public IKavrelParamNotification {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  Node GeneralPart();
  Node NumberingPart();
  Node OptionalFields();
  void Normalise();
  void ApplyNumbering();
  void ApplyExpiry();
  void FieldClicked(int bit);
  void FillOrderList();
  void OrderChosen();
  int OptionalBits() const;
  void Save();

  TKavCheckBox& Box(const QString& name) const;
  bool Checked(const QString& name) const;
  void SetColumn(const QString& column, bool yes);

  TXQuery params_{this};
  TKavComboBox* order_ = nullptr;
};
