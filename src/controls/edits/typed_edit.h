#pragma once

#include "controls/edits/custom_edit.h"

enum TTypeOfField { taByte, taChar, taDouble, taInteger, taString };

// The edit of a text or a number that belongs to no field. Numeric kinds take only the keys of a number, and
// "+" adds three zeros. Esc in a text edit brings the last value back.
class TKavEdit : public TCustomEdit {
 public:
  explicit TKavEdit(QWidget* parent = nullptr, TTypeOfField kind = taString);

  TTypeOfField TypeOfField() const { return kind_; }
  // Also sets the kind's usual length and alignment.
  void SetTypeOfField(TTypeOfField kind);

  // Thousands separators and padded decimals; without it the text stays as typed.
  bool Comma() const { return comma_; }
  void SetComma(bool comma);

  bool WantsKey(const QKeyEvent& key) const override;
  bool KeyDown(const QKeyEvent& key) override;

 protected:
  virtual QString FormattedNumber(double value) const;
  virtual bool AcceptsDecimals() const;

  bool KeyPress(QChar typed) override;
  void Edited(bool pasted) override;
  void Reformat() override;
  bool IsNumeric() const override { return kind_ != taChar && kind_ != taString; }
  int NaturalChars() const override;
  void ValidateText() override;

 private:
  bool AcceptsInNumber(QChar typed) const;
  void RegroupDigits();

  TTypeOfField kind_ = taString;
  bool comma_ = false;
};

// The edit of a quantity, price or amount field.
class TDBNumber : public TKavEdit {
 public:
  explicit TDBNumber(QWidget* parent = nullptr);

 protected:
  QString FormattedNumber(double value) const override;
  bool AcceptsDecimals() const override;
  bool KeyPress(QChar typed) override;
  void ShowField() override;
  void WriteField(TField& field) override;
  void DoEnter() override;
};

// A masked edit; with the date mask it completes and checks the date when it is left.
class TKavMaskEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;

  // False turns an empty date into today's.
  bool AllowNullDate = true;

 protected:
  void ValidateText() override;
};
