#pragma once

#include "stock/reports/stock_pre_query.h"

class TKavComboBox;
class TRadioGroup;

// What the cancel deletes: the rows of one list of a side, by its code or by its dates and group.
struct PriceListCancelRequest {
  int side = 0;  // 0 purchase, 1 sale, 2 both
  bool detailed = false;
  QString code;
  TDateTime start = 0, end = 0;  // 0: not given
  QString group;
  // The stocks' condition on STOKANA ("" for every stock), and their price code.
  QString stocks;
  QString price_code;
};

// The statement that deletes the list's rows.
QString FiyatListesiIptalSql(const PriceListCancelRequest& request);
// Deletes them and, for a detailed list that had rows, tells the users; false when nothing matched.
bool FiyatListesiIptal(const PriceListCancelRequest& request, const QString& side_text);

// "Fiyat Listesi İptali": deletes the rows of a price list, of every stock or of the restricted ones.
class TFiatSilFrm : public TStokRap_OnSorguForm {
 public:
  explicit TFiatSilFrm(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;

 private:
  TCustomEdit* FIYATKODU = nullptr;
  TCustomEdit* bastarih = nullptr;
  TCustomEdit* bittar = nullptr;
  TCustomEdit* fiatgrup = nullptr;
  TRadioGroup* alsatgrup = nullptr;
  TCustomEdit* neFiyatListeKod = nullptr;
};
