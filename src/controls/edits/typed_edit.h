#pragma once

#include <optional>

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
  void SayWhyRefused(QChar typed) const;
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

 private:
  // What a number's text depends on besides the field's text.
  struct Look {
    TTypeOfField kind;
    TKDSType kds_type;
    TKDSOndalikTipi decimal_mode;
    int decimals;
    bool entered;
    int format_version;
    bool operator==(const Look&) const = default;
  };

  QString NumberOf(const QString& field_text);

  // The field's text that was formatted last, and its number: a total read again with the value that it had
  // is neither parsed nor formatted anew.
  QString formatted_field_text_;
  std::optional<Look> formatted_look_;
  QString formatted_number_;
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
