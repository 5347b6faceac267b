#pragma once

#include <QHash>

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "stock/gekap/gekap_items.h"

class TCustomEdit;
class TKavComboBox;
class TKavLabel;
class TKavrelGrid2;
class TPageControl;
class TTabSheet;

// The GEKAP fees, and on the second page the stocks matched to the fee on screen. A delivered fee changes
// only its amount. Matchings can come from a spreadsheet.
class TfrmGekapTanim : public TFormChild {
 public:
  using TFormChild::TFormChild;

  void DataImportWizardShow(const QString& file_name) override;
  void ImportData(ImportRows& rows, const ImportProgress& progress) override;
  void ResetImportRowStatus(TBaseExcel& row) override;

 private:
  void BuildScreen() override;
  void Activate() override;
  Node DefinitionsPage();
  Node MatchingPage();
  void SetUpDataSets();

  // Definitions.
  void DefinitionStateChanged();
  void ShowUnitCaption();
  void CodeLeft();
  void DefinitionChosen(const QString& code);
  bool IsUserDefinition() const;

  // Matchings.
  void MatchingPageShown();
  void OpenMatchings();
  void StockCodeLeft();
  void FillUnitCombos(const QString& stock_code);
  void CheckMatching();
  QString StockName(const QString& stock_code);
  QString UnitName(const QString& stock_code, int unit);

  TXQuery definitions_{this};
  TXQuery matchings_{this};

  TPageControl* pages_ = nullptr;
  TTabSheet* matching_page_ = nullptr;
  TCustomEdit* code_ = nullptr;
  TCustomEdit* fee_ = nullptr;
  TCustomEdit* stock_code_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TCustomEdit* deposit_ = nullptr;
  TKavComboBox* unit_ = nullptr;
  TKavComboBox* reporting_unit_ = nullptr;
  TKavLabel* unit_label_ = nullptr;
  TKavrelGrid2* matching_grid_ = nullptr;

  // Names and units by stock code, read once.
  QHash<QString, QString> names_;
  QHash<QString, std::vector<GekapUnit>> units_;
  bool stock_valid_ = false;
  QString warned_stock_;
};
