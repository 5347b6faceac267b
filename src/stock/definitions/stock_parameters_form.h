#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TKavCheckBox;
class TRadioGroup;

// The company's stock parameters: the row of STOKPARAM and the stock columns of the branch's PARAM row. What
// is saved reaches the session at once, so that forms opened afterwards see it.
class TStokParamForm : public TFormChild {
 public:
  using TFormChild::TFormChild;

 protected:
  void Activate() override;

 private:
  void BuildScreen() override;
  Node GeneralPage();
  Node UserFieldsPage();
  Node CountsPage();
  void SetUpQueries();

  void MaliyetKontrolleriniAyarla(bool on);
  void DetayliFiyatListesiAyarla(bool on);
  void NegativeBalanceClicked();
  void VariantsClicked();
  void UseParamRecords();
  bool RefusesMixedParcels();
  void DetailedCountsClicked();
  void StockParametersPosted();
  void ParamBeforePost();
  void ParamPosted();
  void WriteSessionValues(bool number_price_lists);
  void SaveAndClose();

  bool fDetayliSayimSistemi = false;
  TXQuery stokparam_InQ{this};
  TXQuery param_InQ{this};

  TKavCheckBox* cost_system_ = nullptr;
  TKavCheckBox* negative_check_ = nullptr;
  TKavCheckBox* variants_ = nullptr;
  TKavCheckBox* price_system_ = nullptr;
  TKavCheckBox* detailed_prices_ = nullptr;
  TKavCheckBox* mixed_parcels_ = nullptr;
  TKavCheckBox* detailed_counts_ = nullptr;
  TRadioGroup* description_kind_ = nullptr;
};

// Whether the lines of both kinds of invoice are kept in the order of entry, which mixed parcels need.
bool SiralamaTuruUygunMu();
// Whether any count holds a code of the detailed count system.
bool SayimKaydiYokMu();
// Deletes what the detailed count system has recorded.
void DetayliSayimVerileriniSil();
// Gives each start date, end date and price group of the price rows without a list code a list of its own,
// numbered on from the largest code.
void FiyatListeKodlariniNumarala();
