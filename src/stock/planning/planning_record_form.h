#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "stock/partners/record_user_fields.h"

class TCustomEdit;
class TDBEsnekYap;
class TKavCheckBox;
class TKavComboBox;
class TPageControl;
class TSubeIsletme;

// "Stok Planlama Kayıtları": how a stock is ordered or produced, in what quantities, with which times,
// calendars, tolerances, warehouses and MRP policy; with the card's planning flags and locks, saved together.
// A planning record is a customer-stock record without an account.
class TStPlanKayForm : public TFormChild {
 public:
  using TFormChild::TFormChild;

  // Stock, variant, branch and start date of the current record, for the change log.
  QStringList GetLogKeyData() override;

 private:
  void BuildScreen() override;
  Node FirstPage();
  Node SecondPage();
  Node UserValuesPage();
  void SetUpRecords();

  void StockPanelLeft();
  void StockLeft();
  void KeyLeft();
  void ShowRecord();
  void ReadCard(const QString& stock);
  void FillNewRecord();
  void CheckBeforePost();
  void SaveAll();
  void PolicyChosen();
  void LoadingKindChanged();
  void LoadingDayChanged();
  void LoadingLeft();
  void FillLoadingDays();
  // A card dataset that goes into edit takes the record along, so that one save stores both.
  void CardEdited();
  void WarehouseLeft(TCustomEdit* edit);

  TXQuery CariStok_Qu{this};
  TXQuery StSabit_Qu{this};
  TXQuery StSabitEk{this};
  TXQuery EsnStMasQry{this};
  RecordUserFields user_fields_{*this, CariStok_Qu, "TBLCARISTOKEK"};
  QString BaseSQL;
  QString glbStokKodu;
  QString keyed_;
  QHash<QString, QString> TempDic;
  bool showing_ = false;
  bool saving_ = false;
  bool keying_ = false;

  TPageControl* pages_ = nullptr;
  TCustomEdit* stock_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TDBEsnekYap* variant_ = nullptr;
  TSubeIsletme* branch_ = nullptr;
  TCustomEdit* start_date_ = nullptr;
  TKavComboBox* policy_ = nullptr;
  TCustomEdit* lot_size_ = nullptr;
  TKavComboBox* loading_kind_ = nullptr;
  TKavComboBox* loading_day_ = nullptr;
  TKavComboBox* notice_unit_ = nullptr;
  TKavComboBox* confirm_unit_ = nullptr;
  TCustomEdit* over_delivery_ = nullptr;
  TCustomEdit* over_production_ = nullptr;
  TCustomEdit* sales_vat_ = nullptr;
  TCustomEdit* purchase_vat_ = nullptr;
  TCustomEdit* project_ = nullptr;
  TCustomEdit* project_name_ = nullptr;
  TCustomEdit* reference_ = nullptr;
  TCustomEdit* reference_name_ = nullptr;
  TKavComboBox* mrp_policy_ = nullptr;
  TCustomEdit* past_weeks_ = nullptr;
  TCustomEdit* future_weeks_ = nullptr;
  TCustomEdit* entry_warehouse_ = nullptr;
  TCustomEdit* issue_warehouse_ = nullptr;
  TCustomEdit* scrap_warehouse_ = nullptr;
  TCustomEdit* scrap_stock_ = nullptr;
  std::vector<QWidget*> quality_controls_;
  std::vector<QWidget*> mrp_controls_;
  std::vector<QWidget*> method_controls_;
  std::vector<QWidget*> variant_locks_;
};
