#pragma once

#include <array>

#include "database/dataset/xquery.h"
#include "finance/accounting/detail_codes.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavrelCxGrid;
class TKavrelGrid2;
class TRadioGroup;
class TPageControl;

// "Muhasebe Stok Detay Kod Girişi": keeps the branch's detail codes with their twelve accounts, and gives a
// code to the stock cards ticked on the second page.
class TStokMuhDetayForm : public TFormChild {
 public:
  explicit TStokMuhDetayForm(const FormOrigin& origin = {});

 private:
  void BuildScreen() override;
  Node GeneralPage();
  Node StockPage();
  void CodeLeft();
  void NextNumber();
  void AccountLeft(int kind);
  void ShowAccountNames();
  void CheckBeforePost();
  void PageChanged();
  void FilterLeft(TCustomEdit& edit, const QString& table, const QString& field);
  void LoadStocks();
  void TickAll(bool ticked);
  void SaveStocks();
  void OpenCopy();
  void OpenBranchTransfer();
  void OpenQuickChange();
  int CurrentCode() const;

  TXQuery stmuhdetay_InQ;
  TMuhStokDetayManager FMuhStokDetayManager;
  bool FMuhStokDetayLoaded = false;
  QString FCurrentMuhDetayKod;
  TCustomEdit* MUH_DETAYKOD = nullptr;
  TCustomEdit* DetIsim = nullptr;
  std::array<TCustomEdit*, kDetailAccountCount> accounts_{};
  std::array<TCustomEdit*, kDetailAccountCount> names_{};
  TKavrelGrid2* stmuhdetay_kavgrid = nullptr;
  TPageControl* pcMuhDetayKod = nullptr;
  std::array<TCustomEdit*, 7> filters_{};
  TRadioGroup* rgDetayKodKisit = nullptr;
  TKavrelCxGrid* stocks_grid_ = nullptr;
  // The record being posted, for the notices after the post.
  struct Posted {
    bool inserted = false;
    QString code, name;
    QStringList accounts;
  } posted_;
};
