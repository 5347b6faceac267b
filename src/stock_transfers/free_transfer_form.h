#pragma once

#include <optional>

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "stock_transfers/free_transfer.h"

class TCustomEdit;
class TEsnekYap;
class TKavBitButton;
class TKavCheckBox;
class TKavComboBox;

// "Serbest Stok Hareket Virmanı": moves a quantity from one stock to another by a warehouse issue and a
// warehouse receipt, and on request a journal voucher. A stored transfer opens by its number, and is changed
// or cancelled as a whole.
class TSerbestVirmanForm : public TFormChild {
 public:
  explicit TSerbestVirmanForm(const FormOrigin& origin = {});

 private:
  void BuildScreen() override;
  // The shared record buttons act on the transfer row; the form has no bar of its own.
  bool UseFormNavigator() const override { return false; }
  void NewRecord();
  void BeforePost();
  void RecordChanged();
  Node TopFields();
  Node SideFields(bool receipt);
  struct SideControls {
    TCustomEdit* stock = nullptr;
    TCustomEdit* name = nullptr;
    TEsnekYap* variant = nullptr;
    TCustomEdit* warehouse = nullptr;
    TCustomEdit* warehouse_name = nullptr;
    TKavComboBox* account_type = nullptr;
    TCustomEdit* project = nullptr;
    TCustomEdit* reference = nullptr;
    QString material, group;
  };
  SideControls& SideOf(bool receipt) { return receipt ? receipt_ : issue_; }

  void Reset(bool keep_number);
  void NumberChanged();
  void NumberLeft();
  void StockLeft(bool receipt);
  void WarehouseLeft(TCustomEdit& edit, TCustomEdit& name);
  void ProjectLeft(TCustomEdit& edit);
  void QuantityLeft();
  void PriceFromCostClicked();
  void JournalClicked();
  void Save();
  void CancelTransfer();
  void ShowDetails();
  TGirisCikisPrm Collect() const;

  TXQuery virmanQ;
  // The row is saved only with its vouchers.
  bool saving_ = false;
  TCustomEdit* edtVirmanNo = nullptr;
  TCustomEdit* edtMiktar = nullptr;
  TCustomEdit* dtpTarih = nullptr;
  TKavCheckBox* chkMahsup = nullptr;
  TKavCheckBox* chkBirimFiyat = nullptr;
  TCustomEdit* edtBirimFiyat = nullptr;
  TKavBitButton* iptalbtn = nullptr;
  SideControls issue_, receipt_;
  std::optional<StoredTransfer> stored_;
  // The number that the form was last set up for, new or stored.
  QString resolved_number_;
};
