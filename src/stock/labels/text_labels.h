#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavCheckBox;
class TKavComboBox;
class TRadioGroup;

// "Etiket Basımı": plain-text labels of the chosen stocks, two or four across, shown as a book and, when the
// printer is chosen, sent to a text printer on continuous label stock.
class TEtiketOnSorguForm : public TStokRap_OnSorguForm {
 public:
  explicit TEtiketOnSorguForm(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool UsesVariantCodes() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }
  void FormReady() override;

 private:
  TKavComboBox* etikettip = nullptr;
  TCustomEdit* EtiketSay = nullptr;
  TRadioGroup* StokBarkod = nullptr;
  TRadioGroup* OlcuBr = nullptr;
  TRadioGroup* SatisFiyat = nullptr;
  TRadioGroup* Grupkod = nullptr;
  TKavCheckBox* FiyatBas = nullptr;
  TKavCheckBox* cbUreticiBas = nullptr;
};
