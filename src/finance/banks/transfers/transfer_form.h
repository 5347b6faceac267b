#pragma once

#include "core/baselib/number_kinds.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/form_integration.h"
#include "finance/banks/transfers/transfer_checks.h"
#include "finance/banks/transfers/transfer_save.h"
#include "forms/child_form.h"

class TBnkHavaleExcelData;
class TCustomEdit;
class TKavrelGrid2;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TPopupMenu;

// The codes that the quick collection hands to its transfer.
struct QuickTransferCodes {
  QString account;
  QString project;
  QString representative;
};

// Incoming and outgoing bank transfers of one of the company's bank accounts, one log row each: with a
// customer or supplier (program 13), with an own account at another bank (14), between own accounts at one
// bank (15). The quick collection opens it for one incoming transfer.
class TFrmBnkHavale : public TFormChild, public IIntegration {
 public:
  explicit TFrmBnkHavale(const FormOrigin& origin);
  TFrmBnkHavale(const FormOrigin& origin, const QuickTransferCodes& quick);
  ~TFrmBnkHavale() override;

  int Mode() const { return mode_; }
  // The reference that the quick collection's transfer was saved under; empty until it was committed.
  const QString& TahRefNo() const { return quick_reference_; }
  // The integration key of the shown transfer; empty while a new one is entered.
  QString EntegRefKeyVer() const;
  TXQuery& Log() { return log_; }

  bool BasimListesi(QString& design_kind, QString& design_key) override;
  bool MergeBasimListesi(QString& design_kind, QString& design_key);

  void SetIntegrationLocked(bool locked) override;
  void GetIntegrationKey(QString& key) override { key = EntegRefKeyVer(); }
  bool CanPrintVoucher() override { return true; }
  bool PrintsVoucherItself() override { return true; }

 private:
  void BuildScreen() override;
  Node AccountPage();
  Node TransferPage();
  Node CounterFields();
  Node ChargePage();
  Node MultipleChargePage();
  void MakeMenu();
  void SetUpDataSet();
  void DoShow() override;
  void Activate() override;
  void AfterLinkExecute(const QMap<QString, QString>& values) override;
  bool HasTypedChanges() const override;
  void RecordCommand(TKavDS command) override;

  // The Excel import.
 public:
  void DataImportWizardShow(const QString& file_name) override;
  void LocateImportControl(const QString& field_name, TKavFieldProperties& field) override;
  void ResetImportRowStatus(TBaseExcel& row) override;
  void ImportData(ImportRows& rows, const ImportProgress& progress) override;

 private:
  void ApplyImportRow(const TBnkHavaleExcelData& row);

  // Pages.
  bool LeavingAccountPage();
  void PageChanged();
  bool HesapKontrol();
  void OpenLog();
  void ShowStatus();
  void SetButtons();
  void RefreshAfterSave();
  void GridName(int record, int column, QString& text);
  void GoToTransferPage();

  // The record.
  void NewRecord();
  void RecordShown();
  void VarsayilanAciklamalar(bool from_counter_panel);
  bool EftMi() const;
  void ReferenceLeft();
  bool TypedIntoTransfer(bool but_the_reference) const;
  bool MayDropTypedTransfer(bool but_the_reference = false) const;
  void DateLeft();
  void ReceiptLeft();
  void AlanlariAc(bool enabled);
  void KontrolAc(const QString& name, bool enabled);
  bool KendiKaydi() const;
  void CokluMasrafGoster();
  void FocusField(const QString& name, bool charge_page = false);
  void LastFieldEntered();

  // Checks and save.
  void CheckBeforePost();
  void CheckCharges();
  void CompleteRecord();
  void SettleCounterCurrency();
  bool Confirmed();
  void Store(const TDataSet::Event& write_row);
  void Saved();
  void Cancelled();
  void CurrencyAmountLeft();
  void AmountLeft();
  void CodeFieldLeft(const QString& name, bool valid);

  // Counter party.
  bool KarsiHesapKontrol(int mode);
  bool CounterBankAccount(int mode);
  bool CounterCurrentAccount(int mode);
  void CounterLeft();
  void CounterLookup();
  void CounterBankLookup();
  void CounterBranchLookup();
  void IbanLookup();
  void ShowBankNames();
  void IBANNoBankPart(const QString& bank_part);
  void IBANNoAccountPart(const QString& account_part);
  void IBANNoExit();
  void IBANAciklamaYaz(const QString& bank, const QString& account);
  void ClearIbanDescription();
  void AskRate(TDovizKur& rate, bool currency_fixed);

  // Charges.
  void ChargeAccountLeft();
  void ChargeCurrencyAmountLeft();
  void ChargeAmountLeft();
  void TaxCurrencyAmountLeft();
  void ExpenseAccountLeft(const QString& field, const QString& name_edit, bool& reference_flag,
                          const QString& reference_field);
  double BsmvOran() const;

  // Menu commands.
  void Reverse();
  void CancelRecord();
  void PrintOne();
  void PrintBatch();
  void PrintInstruction(bool batch);
  void ShowAccountMovements();
  void DishonouredPayment();
  QString LookupRestriction() const;
  void RunCommand(const std::function<void()>& command);

  TXQuery log_{this};
  TXQuery accounts_{this};
  int mode_ = dtCariHvl;
  bool quick_ = false;
  QuickTransferCodes quick_codes_;
  QString quick_reference_;
  OwnAccount account_;
  QString series_;
  bool reference_in_use_ = false;
  bool bank_reference_ = false;
  bool charge_reference_ = false;
  bool tax_reference_ = false;
  TDovizKur counter_rate_;
  TDovizKur bank_rate_;
  TDovizKur charge_rate_;
  bool from_reverse_ = false;
  bool from_excel_ = false;
  bool from_find_key_ = false;
  bool new_record_ = true;
  bool time_deposit_ = false;
  bool card_charges_from_sales_ = false;
  int rate_kind_ = -99;
  QString iban_bank_;
  QString iban_account_;
  TKDSVal decimals_{};
  TransferSaved saved_;
  TransferPosted posted_;
  QHash<QString, QString> names_;

  TPageControl* pages_ = nullptr;
  TTabSheet* account_page_ = nullptr;
  TTabSheet* transfer_page_ = nullptr;
  TTabSheet* charge_page_ = nullptr;
  TTabSheet* multiple_charge_page_ = nullptr;
  TRadioGroup* direction_ = nullptr;
  TRadioGroup* lookup_choice_ = nullptr;
  TRadioGroup* rate_choice_ = nullptr;
  TCustomEdit* account_edit_ = nullptr;
  TCustomEdit* reference_ = nullptr;
  // The number of the transfer shown, put back when the clerk keeps a typed transfer over another's number.
  QString reference_on_enter_;
  TCustomEdit* counter_ = nullptr;
  TCustomEdit* counter_name_ = nullptr;
  TCustomEdit* bank_name_ = nullptr;
  TCustomEdit* branch_name_ = nullptr;
  TCustomEdit* iban_description_ = nullptr;
  TCustomEdit* balance_ = nullptr;
  TCustomEdit* status_ = nullptr;
  TCustomEdit* status2_ = nullptr;
  TKavrelGrid2* log_grid_ = nullptr;
  TKavrelGrid2* account_grid_ = nullptr;
  TKavrelGrid2* charges_grid_ = nullptr;
  QWidget* sender_group_ = nullptr;
  TPopupMenu* menu_ = nullptr;
};

// The transfer of the quick collection, on the transfer screen of customer transfers in its quick mode.
QString ShowQuickTransfer(const QuickTransferCodes& codes);
