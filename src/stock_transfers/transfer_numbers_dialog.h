#pragma once

#include "forms/kav_form.h"
#include "forms/links/form_link.h"
#include "stock_transfers/free_transfer.h"
#include "trade/totals/document_parameters.h"

class TCustomEdit;
class TKavBitButton;

// "Yeni Belge Numaraları": asks for the numbers of a transfer's two warehouse vouchers and writes the
// vouchers under them, in the caller's transaction; a failed write closes it unconfirmed. In ftDetay it shows
// the stored numbers and the journal voucher.
class TVirmanAmbarFis : public TKavForm {
 public:
  TVirmanAmbarFis(TFormTip kind, TGirisCikisPrm& prm);

 private:
  void BuildScreen() override;
  void NumberChanged(TCustomEdit& edit, bool receipt);
  void NumberLeft(TCustomEdit& edit, bool receipt);
  void Save();
  TKavFormLink JournalVoucherLink() const;

  const TFormTip kind_;
  TGirisCikisPrm& prm_;
  // Sales and purchase parameters of the branch: whether the and the receipt's numbers take series.
  TSatisAlisParam params_;
  TCustomEdit* numara = nullptr;
  TCustomEdit* Edit1 = nullptr;
  TCustomEdit* edtYevmiyeno = nullptr;
  TKavBitButton* tamambtn = nullptr;
};
