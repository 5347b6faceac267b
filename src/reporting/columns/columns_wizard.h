/*
 * Declares a form that edits one column definition, held by value in definition_, so editing does
 * not change the caller's object; results get out through the two callbacks. Keys and columns are
 * each edited by position, with separate indexes that start at -1, which no position in a list can
 * equal. The control pointers start out null, so nothing may go through them before they are set.
 */
#pragma once

#include "forms/base_form.h"
#include "reporting/columns/column_definition.h"

class TKavBitButton;
class TKavComboBox;
class TKavrelCxGrid;
class TPageControl;

// Edits a report's user-defined columns in three pages: the keys, the query and the columns.
class TfrmRaporUserDefinedColumnsWizard : public TBasisKavForm {
 public:
  explicit TfrmRaporUserDefinedColumnsWizard(ColumnDefinition definition);

  // The definition has passed every check.
  std::function<void(const ColumnDefinition&)> OnSaveItem;
  // The user has cleared all of it.
  TNotifyEvent OnDeleteItem;

 private:
  enum PageIndex { kKeysPage, kQueryPage, kColumnsPage };
  static constexpr int kNew = -1;

  void BuildScreen() override;
  void DoShow() override;
  void RecordCommand(TKavDS command) override;

  Node KeysPage();
  Node QueryPage();
  Node ColumnsPage();
  template <typename Control>
  Control& Get(const QString& name) const;
  QString TextOf(const QString& edit) const;
  int IndexOf(const QString& combo) const;
  void ShowPageButtons();
  void EnableInputs();

  void ShowKey(int index);
  void CommitKey();
  void ShowColumn(int index);
  void CommitColumn();
  void StartNew();
  void DeleteSelected();

  void Back();
  void Next();
  void ClearDefinition();
  void InsertKeyName();
  void Save();
  void CheckDefinition();
  // Does not return, so statements after a call can count on the refused condition being absent.
  [[noreturn]] void Refuse(const QString& reason, PageIndex page);

  ColumnDefinition definition_;
  int key_index_ = kNew;
  int column_index_ = kNew;
  TPageControl* pages_ = nullptr;
  TKavrelCxGrid* key_grid_ = nullptr;
  TKavrelCxGrid* column_grid_ = nullptr;
  TKavBitButton* back_ = nullptr;
  TKavBitButton* next_ = nullptr;
};
