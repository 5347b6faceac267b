#pragma once

#include <functional>

#include "stock/reports/stock_pre_query.h"

// What prices the production of a period from the materials consumed.
struct TUrunMalzMaliyetParams {
  QString StokKodu, GrupKodu, Kod1, Kod2, Kod3, Kod4, Kod5;
  TDateTime BasTar = 0;
  TDateTime BitTar = 0;
  bool SatIadeDonemORtFiyDegerlen = false;
  bool SubelerDahil = false;
  int SafhaSayisi = 1;
};

using MaterialCostProgress = std::function<void(int branch, const QString& product, int pass)>;

// For every product of the restriction (a WHERE clause of STOKANA; empty: the parameters' codes): the value
// of the material issues that name it, over the quantity produced, becomes the cost of its production
// receipts; then its issues take the period's cost. One transaction a product; raises to refuse or fail.
void UrunMalzemeMaliyetleriOlustur(const TUrunMalzMaliyetParams& params, const QString& restriction,
                                   const MaterialCostProgress& progress = {});

// "Ürün Malzeme Maliyetleri Oluşturma": chooses the products and the period, runs the pricing or hands it to
// the scheduler.
class TUrunMal_Form : public TStokRap_OnSorguForm {
 public:
  using TStokRap_OnSorguForm::TStokRap_OnSorguForm;

  void RaporBtn1Click() override;

 protected:
  Node GeneralPage() override;
  void FormReady() override;

 private:
  TUrunMalzMaliyetParams Params() const;
  void Schedule();

  TCustomEdit* BasTarih = nullptr;
  TCustomEdit* BitTarih = nullptr;
  TKavCheckBox* SatIadeIgnore = nullptr;
  TKavCheckBox* SubeDahil = nullptr;
  TCustomEdit* Safha = nullptr;
};
