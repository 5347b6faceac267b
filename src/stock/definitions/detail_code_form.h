#pragma once

#include <array>

#include "database/dataset/xquery.h"
#include "finance/accounting/detail_codes.h"
#include "forms/child_form.h"
#include "forms/import/import_row.h"

class TCustomEdit;
class TKavrelCxGrid;
class TKavrelGrid2;
class TRadioGroup;
class TPageControl;

// One detail code of an Excel file.
struct TMuhDetayExcelData : TFormExcelData {
  int MuhDetayKod = 0;
  QString MuhDetayAciklama;
  QString AlisHesKod, AlisIade, SatisHesKod, SatisIade;
  QString SatisDigerHesKod1, SatisDigerHesKod2, SatisDigerHesKod3, SatisDigerHesKod4;
  QString SatisDigerHesKod5, SatisDigerHesKod6, SatisDigerHesKod7, SatisDigerHesKod8;
  // The twelve accounts in the order of their kinds.
  static const std::array<QString TMuhDetayExcelData::*, kDetailAccountCount>& Accounts();
};

// "Muhasebe Stok Detay Kod Girişi": keeps the branch's detail codes with their twelve accounts, and gives a
// code to the stock cards ticked on the second page.
class TStokMuhDetayForm : public TFormChild {
 public:
  explicit TStokMuhDetayForm(const FormOrigin& origin = {});

  // The change log knows a record by its code.
  QStringList GetLogKeyData() override;

  // The Excel import.
  void DataImportWizardShow(const QString& file_name) override;
  void BeforeDataImportProgress(ImportRows& rows, const ImportProgress& progress,
                                TDataImportPolicyFlags policy) override;
  void ImportData(ImportRows& rows, const ImportProgress& progress) override;
  void LocateImportControl(const QString& field_name, TKavFieldProperties& field) override;
  void ResetImportRowStatus(TBaseExcel& row) override;

 private:
  void BuildScreen() override;
  QString AccountCaption(int kind) const;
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
  // Entering the field after the last account saves the record, but not during an import.
  bool auto_post_ = true;
  bool from_code_ = false;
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
