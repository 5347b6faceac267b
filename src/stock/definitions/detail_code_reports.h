#pragma once

#include "reporting/prequery/pre_query_form.h"
#include "stock/reports/stock_pre_query.h"

class TKavCheckBox;
struct ReportValue;

// A detail code as the reports write it: a number, linked to its card.
ReportValue DetailCodeCell(const QString& code);

// "Muhasebe Kod Listesi": the branch's detail codes with their description and accounts.
class TMuhasebeKodListesi : public TOnSorguForm {
 public:
  explicit TMuhasebeKodListesi(const FormOrigin& origin = {});
  void RaporBtn1Click() override;
};

// "Stok Muhasebe bağlantılı Detay Kod Listesi": each stock card with its detail code and that code's
// accounts, and on request the accounts' names.
class TStokMuhDetayListesi : public TStokRap_OnSorguForm {
 public:
  using TStokRap_OnSorguForm::TStokRap_OnSorguForm;
  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  int GeneralPageCaption() const override;

 private:
  TKavCheckBox* HesapAd = nullptr;
};
