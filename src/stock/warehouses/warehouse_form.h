#pragma once

#include <memory>

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "stock/warehouses/lock_manager.h"

class TCustomEdit;
class TKavCheckBox;
class TKavComboBox;
class TKavrelCxGrid;
class TPageControl;
class TPnlCRMKulAlan;
class TTabSheet;

// The warehouses of the branch with their switches, their usage locks and their user-defined fields.
class TDepoDefForm : public TFormChild {
 public:
  using TFormChild::TFormChild;
  ~TDepoDefForm() override;

  QStringList GetLogKeyData() override;

 private:
  // warehouse_form.cpp: the general page, and saving and deleting a warehouse.
  void BuildScreen() override;
  void DoShow() override;
  bool CloseQuery() override;
  void FocusChanged(QWidget* from, QWidget* to) override;
  Node GeneralPage();
  Node WarehouseList();
  void SetUpDataSet();
  int Code() const;
  void CodeLeft();
  void StartWarehouse();
  void ShowWarehouse();
  void ApplyNegativeBalanceRule(bool cleared_by_user);
  void ApplyFullLockRule();
  void AccountLeft();
  void ReferenceLeft();
  void CheckWarehouse();
  void StoreWarehouse(const TDataSet::Event& write_row);
  void WarehouseSaved();
  void DeleteWarehouse(const TDataSet::Event& delete_row);
  void WarehouseDeleted();
  void SaveFromLastField();
  void ReturnToCode();
  bool LeavingPage();
  void PageChanged();

  // warehouse_lock_tab.cpp: the usage locks of the warehouse.
  Node LockPage();
  void EnterLockPage();
  void ClearEditor();
  void RememberTypes();
  void ApplyTypeRules();
  void UserTypeLeft();
  void UserValueLeft();
  void StockTypeLeft();
  void StockValueLeft();
  void ChooseUser();
  void ChooseStock();
  void KeepEntry(int warehouse = 0);
  void ShowLock(int index);
  void GoToLock(int index);
  void SaveLocks();
  void RecreateAllTriggers();
  void RecordCommand(TKavDS command) override;
  void RefreshLockGrid();
  void DataImportWizardShow(const QString& file_name) override;
  void ResetImportRowStatus(TBaseExcel& row) override;
  void ImportData(ImportRows& rows, const ImportProgress& progress) override;

  TXQuery warehouses_{this};
  std::unique_ptr<TDepoKilitManager> locks_;
  // The operations as "ISLEM_TIPI=caption" lines, in the order of the mappings.
  QStringList operations_;
  // The operations of the locks that went with a deleted warehouse.
  QStringList deleted_operations_;

  TPageControl* tabs_ = nullptr;
  TTabSheet* lock_page_ = nullptr;
  TTabSheet* user_fields_page_ = nullptr;
  TCustomEdit* code_ = nullptr;
  QWidget* list_ = nullptr;
  TCustomEdit* name_ = nullptr;
  TCustomEdit* account_name_ = nullptr;
  TCustomEdit* reference_ = nullptr;
  TCustomEdit* reference_name_ = nullptr;
  TKavCheckBox* shows_negative_ = nullptr;
  TKavCheckBox* stops_negative_ = nullptr;
  TKavCheckBox* full_lock_ = nullptr;
  TKavComboBox* policy_ = nullptr;
  TPnlCRMKulAlan* user_fields_ = nullptr;

  // The lock editor.
  TKavComboBox* user_type_ = nullptr;
  TCustomEdit* user_value_ = nullptr;
  TKavComboBox* stock_type_ = nullptr;
  TCustomEdit* stock_value_ = nullptr;
  TKavComboBox* operation_ = nullptr;
  TCustomEdit* policy_text_ = nullptr;
  TKavrelCxGrid* lock_grid_ = nullptr;
  int current_lock_ = -1;
  int user_type_on_entry_ = -1;
  int stock_type_on_entry_ = -1;
  QString user_name_;
  QString stock_name_;
  bool keeps_on_shadow_ = true;
  // The code box was entered from the list.
  bool code_from_list_ = false;
  bool adding_ = false;
};
