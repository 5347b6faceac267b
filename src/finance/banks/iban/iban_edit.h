#pragma once

#include "controls/edits/field_edit.h"
#include "controls/edits/screen.h"
#include "finance/banks/iban/iban_rules.h"

// The IBAN of a record. Leaving it refuses a malformed Turkish IBAN; once the value has reached the field it
// hands the bank code and the account number to the form. Pasted text loses its blanks.
class TDBIBANEdit : public TDBNEdit, public IIBANControl {
 public:
  explicit TDBIBANEdit(QWidget* parent = nullptr);

  TOnIBANPart OnBankPart_, OnBranchPart_, OnAccountPart_;

  void SetOnBankPart(TOnIBANPart handler) override { OnBankPart_ = std::move(handler); }
  void SetOnBranchPart(TOnIBANPart handler) override { OnBranchPart_ = std::move(handler); }
  void SetOnAccountPart(TOnIBANPart handler) override { OnAccountPart_ = std::move(handler); }
  const TOnIBANPart& OnBankPart() const override { return OnBankPart_; }
  const TOnIBANPart& OnBranchPart() const override { return OnBranchPart_; }
  const TOnIBANPart& OnAccountPart() const override { return OnAccountPart_; }
  QString IBANText() const override { return Text(); }
  QString IBANBnkCode() const override { return Text().mid(4, 5); }
  QString IBANAccountNo() const override { return Text().mid(10, 16); }
  void FocusIt() override;
  QObject* AsObject() override { return this; }

  bool KeyDown(const QKeyEvent& key) override;

 protected:
  void ValidateText() override;
  void TextChanged() override;
  void Edited(bool pasted) override;
};

// An IBAN edit bound to the field of the source in force: IBANEdit("KARSIIBANNO").Name("IBANNo").As(iban_);
// the screen sets its part events on the edit.
EditNode IBANEdit(const QString& field);
