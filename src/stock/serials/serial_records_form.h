#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavrelGrid2;

// The serials of one stock that are kept by hand, outside any document; they can also come from a workbook.
class TSeriGirFrm : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  Node Header();
  Node RowFields();
  Node OptionalFields();
  void SetUpDataSet();

  void StockLeft();
  void LoadStock(const QString& code);
  bool FocusGoesToGrid() const;
  void SerialLeft();
  void DirectionLeft();
  void ExpiryLeft();
  void BarcodeLeft();
  void WarehouseLeft();
  bool IsUnique();
  void EnableByDirection();
  void PrepareToPost();
  // Refuses with the message, or in an import with the message as the row's error.
  [[noreturn]] void Refuse(int message, int module = 4);
  bool IsReceipt() const;

  void DataImportWizardShow(const QString& file_name) override;
  void ImportData(ImportRows& rows, const ImportProgress& progress) override;
  void ChooseWorkbook();

  TXQuery serials_{this};
  TXQuery card_;
  int fields_ = 0;
  QString import_error_;

  TCustomEdit* stock_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TCustomEdit* serial_ = nullptr;
  TCustomEdit* quantity_ = nullptr;
  TCustomEdit* warehouse_ = nullptr;
  TCustomEdit* expiry_ = nullptr;
  TCustomEdit* barcode_ = nullptr;
  TKavrelGrid2* grid_ = nullptr;
};
