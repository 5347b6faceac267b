#pragma once

#include "reporting/prequery/pre_query_form.h"

class TKavComboBox;
class TProjeRehber;

// "Genel Stok İcmali": what the company received and issued of all its stocks together, month by month,
// for a range of movement kinds.
class TGenelStokIcmali : public TOnSorguForm {
 public:
  explicit TGenelStokIcmali(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  void FormReady() override;

 private:
  TKavComboBox* Tip__1 = nullptr;
  TKavComboBox* Tip__2 = nullptr;
  TProjeRehber* PrjRhb = nullptr;
};
