#pragma once

#include "forms/kav_form.h"

// The base of the ordinary entry screens. Closing one frees it and releases the record buttons.
//
//   class TDepoDefForm : public TFormChild {
//    public:
//     using TFormChild::TFormChild;
//
//    private:
//     void BuildScreen() override {
//       SetContent(...);
//       UseRecords(warehouses_);
//       warehouses_.Open();
//     }
//
//     TXQuery warehouses_{this};
//   };
class TFormChild : public TKavForm {
 public:
  using TKavForm::TKavForm;

 protected:
  void DoCreate() override;
  void DoClose(TCloseAction& action) override;
};

// The barcode screens know their base by this name.
using TfrmBasChildForm = TFormChild;
