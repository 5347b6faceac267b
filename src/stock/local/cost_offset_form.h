#pragma once

#include "finance/accounting/form_integration.h"
#include "forms/kav_form.h"

class TCustomEdit;
class TKavLabel;
class TKavBitButton;

// Posts the local-warehouse cost offset of a boundary date. While the voucher of that date may not change,
// the form does not run.
class TLokMalMah_Form : public TKavForm, public IIntegration {
 public:
  using TKavForm::TKavForm;

  void SetIntegrationLocked(bool locked) override;
  void GetIntegrationKey(QString& key) override;
  bool CanPrintVoucher() override { return true; }
  bool PrintsVoucherItself() override { return false; }

 private:
  void BuildScreen() override;
  void SinirTarExit();
  void Run();
  void ShowStatus(const QString& text);

  TCustomEdit* SinirTar = nullptr;
  TCustomEdit* Grup_Kodu = nullptr;
  TKavBitButton* tamambtn = nullptr;
  TKavLabel* StatusBarInfo = nullptr;
};
