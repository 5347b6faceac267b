#pragma once

#include "forms/child_form.h"

class TCustomEdit;
class TRadioGroup;

// "İrsaliye/Fatura dan Basım": the barcode labels of the lines of one waybill, invoice or warehouse transfer,
// so many copies of all of them.
class TBarirsfat_form : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  QChar DocumentLetter() const;
  void ChooseDocument();
  void AccountLeft();
  bool GoingBack(const QWidget* from) const;
  void NumberLeft();
  void Print();

  TRadioGroup* RG_IrsFatDep = nullptr;
  TRadioGroup* RG_AlSat = nullptr;
  TCustomEdit* CariKod = nullptr;
  TCustomEdit* FatNo = nullptr;
  TCustomEdit* Dizayn_Kodu = nullptr;
  TCustomEdit* Adet = nullptr;
  QWidget* cancel_ = nullptr;
};
