#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "stock/partners/record_user_fields.h"

class TCustomEdit;
class TDBEsnekYap;
class TKavCheckBox;
class TKavComboBox;
class TStrGrid;
class TSubeIsletme;
class TPageControl;

// What holds for one stock with one customer or supplier: the partner's own code and name for it, the
// ordering policy and quantities, its share of the stock's orders, the times and the loading and delivery
// calendars that planning reads.
class TCariStok_Form : public TFormChild {
 public:
  using TFormChild::TFormChild;

  // Stock, variant, account, branch and start date of the current record, for the change log.
  QStringList GetLogKeyData() override;

 private:
  // The loading or the delivery calendar: its two combo boxes, its columns and the list remembered while the
  // kind is switched back and forth.
  struct Calendar {
    QString kind_field;
    QString day_field;
    QString list_field;
    bool delivery = false;
    TKavComboBox* kind = nullptr;
    TKavComboBox* day = nullptr;
    QString remembered;
    QString remembered_kind;
  };

  void BuildScreen() override;
  Node GeneralPage();
  Node UserValuesPage();
  Node RatesPage();
  void SetUpRecords();
  void ApplyMrpSettings();

  void KeyLeft();
  void PairLeft();
  void StockLeft();
  void AccountLeft();
  // Whether the stock, with the variant, is a product; nothing when there is no such stock.
  std::optional<bool> StockIsProduct();
  void ApplySubcontractingRule(bool product);
  void ShowRecord();
  void FillNewRecord();
  void CheckBeforePost();
  void CheckOrderRates();
  void AfterSaved();

  void PolicyChosen();
  void CalendarKindChanged(Calendar& calendar);
  void CalendarDayChanged(Calendar& calendar);
  void CalendarLeft(Calendar& calendar);
  void ShowCalendar(Calendar& calendar, bool empty_shows_day);
  void WriteCalendar(Calendar& calendar);
  void FillCalendarDays(Calendar& calendar);
  void ForgetDayLists();
  void ShowRates();

  TXQuery CariStok_Qu{this};
  RecordUserFields user_fields_{*this, CariStok_Qu, "TBLCARISTOKMUSTERIEK"};
  QString BaseSQL;
  QString glbStokKodu;
  QString glbCariKod;
  QHash<QString, QString> ProjeReferansDic;
  // While a record is shown, the combo boxes follow it instead of changing it.
  bool showing_ = false;
  // The key that the record in hand was found or started by.
  QString keyed_;
  Calendar loading_{"YUKLEME_PERIYOD_TIPI", "YUKLEME_GUNU", "EXTRAINFO", false};
  Calendar delivery_{"TESLIMAT_PERIYOD_TIPI", "TESLIMAT_GUNU", "TESLIMAT_EXTRAINFO", true};

  TCustomEdit* stock_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* account_name_ = nullptr;
  TCustomEdit* variant_ = nullptr;  // the code edit of variant_frame_
  TDBEsnekYap* variant_frame_ = nullptr;
  TCustomEdit* start_date_ = nullptr;
  TCustomEdit* partner_code_ = nullptr;
  TCustomEdit* lot_size_ = nullptr;
  TCustomEdit* rate_ = nullptr;
  TCustomEdit* over_delivery_ = nullptr;
  TCustomEdit* sales_vat_ = nullptr;
  TCustomEdit* purchase_vat_ = nullptr;
  TCustomEdit* notice_time_ = nullptr;
  TCustomEdit* project_ = nullptr;
  TCustomEdit* project_name_ = nullptr;
  TCustomEdit* reference_ = nullptr;
  TCustomEdit* reference_name_ = nullptr;
  TCustomEdit* warehouse_ = nullptr;
  TKavComboBox* policy_ = nullptr;
  TKavComboBox* notice_unit_ = nullptr;
  TKavComboBox* confirm_unit_ = nullptr;
  TKavComboBox* subcontracting_ = nullptr;
  TKavCheckBox* plan_materials_ = nullptr;
  TSubeIsletme* branch_ = nullptr;
  TKavComboBox* quality_code_ = nullptr;
  TKavCheckBox* quality_ = nullptr;
  TCustomEdit* priority_ = nullptr;
  TCustomEdit* time_scale_ = nullptr;
  TCustomEdit* max_order_ = nullptr;
  TKavComboBox* capacity_kind_ = nullptr;
  TCustomEdit* capacity_ = nullptr;
  TPageControl* pages_ = nullptr;
  TStrGrid* rates_ = nullptr;
  std::vector<QWidget*> variant_panel_;
  std::vector<QWidget*> date_panel_;
  std::vector<QWidget*> quality_controls_;
  std::vector<QWidget*> priority_controls_;
  std::vector<QWidget*> capacity_controls_;
  std::vector<QWidget*> max_order_controls_;
};
