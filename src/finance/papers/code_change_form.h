#pragma once

#include "forms/links/form_link.h"

#include <QChar>
#include <QString>

#include "forms/kav_form.h"

class TCustomEdit;

// A paper's counter-account corrected after entry: the new code must be an account of the kind the old one
// was, C current account, M posting ledger account, B bank account of the papers' place.
class TfrmKodDegis : public TKavForm {
 public:
  TfrmKodDegis(int module, int program, const QString& old_code, QChar kind, int currency);

  QString NewCode() const;

 private:
  void BuildScreen() override;
  void Activate() override;
  int BankAccountType() const;
  void ChooseCode();
  void Confirm();
  TKavFormLink NewCodeLink() const;

  const int module_;
  const int program_;
  const QString old_code_;
  const QChar kind_;
  const int currency_;
  TCustomEdit* new_code_ = nullptr;
};
