#pragma once

#include "stock/reports/stock_pre_query.h"

class TFrYapKodSorgula;
class TProjeRehber;

// "Lokal Depo Bakiye Listesi": for each stock its balance in every warehouse of a range over a date range,
// one column a warehouse, with a total under each.
class TLokalDepoBakiyeLst : public TStokRap_OnSorguForm {
 public:
  explicit TLokalDepoBakiyeLst(const FormOrigin& origin = {});

  void RaporBtn1Click() override;

 protected:
  bool ReadsWarehouseTotals() const override { return true; }
  Node GeneralPage() override;
  TKulSahaItem GetMappingTable() const override { return kStockUserFields; }
  void FormReady() override;

 private:
  TCustomEdit* depo__1 = nullptr;
  TCustomEdit* depo__2 = nullptr;
  TCustomEdit* tarih__1 = nullptr;
  TCustomEdit* tarih__2 = nullptr;
  TRadioGroup* OlcuBr = nullptr;
  TKavCheckBox* sifirBakiye = nullptr;
  TCustomEdit* Bakbas = nullptr;
  TCustomEdit* bakson = nullptr;
  TProjeRehber* PrjRhb = nullptr;
  TKavCheckBox* hrkGormemisStok = nullptr;
  TKavCheckBox* cbSubeDahilmi = nullptr;
  TFrYapKodSorgula* FrYapKod = nullptr;
};
