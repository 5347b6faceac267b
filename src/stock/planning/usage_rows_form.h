#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TDBEsnekYap;
class TGrid;

// The average usage of the branch's stocks per warehouse, with their ABC codes and stock levels: as the usage
// run and the ABC analysis left them, or as entered here.
class TMadABCFrm : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  void StockLeft();
  void WarehouseLeft();
  void AbcLeft();
  // Leaving the stock and the warehouse brings up their row, or starts it.
  void KeyLeft();
  void ShowStockName();

  TXQuery MadQ{this};
  TCustomEdit* Kod = nullptr;
  TCustomEdit* Isim = nullptr;
  TCustomEdit* Depo = nullptr;
  TCustomEdit* ABC = nullptr;
  TDBEsnekYap* PnlEsnYap = nullptr;
  TGrid* MadGrid = nullptr;
};
