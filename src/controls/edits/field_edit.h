#pragma once

#include <memory>

#include "controls/edits/custom_edit.h"

struct TQuickView;

// The edit of a field of any type: it takes its length, its keys and, for a date, its mask from the field.
class TDBNEdit : public TCustomEdit {
 public:
  explicit TDBNEdit(QWidget* parent = nullptr);
  ~TDBNEdit() override;

  // A number comes without thousands separators.
  QString Text() const override;

  // Here a FormatFloat pattern for a numeric field that has no KDSType.
  void SetEditMask(const QString& mask) override;

  void SetQuickView(const TQuickView& settings);

  // The field holds anonymised personal data, so the edit stays disabled.
  bool IsKVKKAnonim() const { return anonymised_; }
  void SetIsKVKKAnonim(bool anonymised);

  bool KeyDown(const QKeyEvent& key) override;

 protected:
  bool KeyPress(QChar typed) override;
  void Edited(bool pasted) override;
  void Reformat() override;
  bool IsNumeric() const override;
  int NaturalChars() const override;
  void ShowField() override;
  void DoEnter() override;
  void changeEvent(QEvent* event) override;

 private:
  void AdoptField(const TField& field);

  std::unique_ptr<TQuickView> quick_view_;
  QString number_format_;
  int field_chars_ = 0;
  bool anonymised_ = false;
};
