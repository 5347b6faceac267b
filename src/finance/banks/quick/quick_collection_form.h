#pragma once

#include "controls/lookups/lookup_request.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/form_integration.h"
#include "finance/accounts/sales_agreement.h"
#include "finance/banks/quick/collection_rules.h"
#include "finance/cards/collection_support.h"
#include "forms/kav_form.h"

class TCustomEdit;
class TKavBitButton;
class TKavCheckBox;
class TKavLabel;
class TRadioGroup;
class TRehberBtn;

// Quick collection: the amount of a document taken in cash, by card, by customer cheque or note, or by bank
// transfer, one stored line at a time under the document's key. Program 15 of the cash module; documents
// open it modally through HizliTahsilatAc.
class TfrmHizliTahsilat : public TKavForm, public IIntegration {
 public:
  struct Options {
    bool update_date = true;     // the operation date is shown and may be changed
    bool amount_control = true;  // OK needs the lines to add up to the document's total
    bool show_remaining = false;
  };

  explicit TfrmHizliTahsilat(const FormOrigin& origin);
  TfrmHizliTahsilat(const FormOrigin& origin, const TTahsilatFormInput& input, const Options& options);
  ~TfrmHizliTahsilat() override;

  // The header and the answers of the window, as the document reads them back.
  const TTahsilatFormInput& Input() const { return input_; }
  TDateTime OperationDate() const;

  void SetIntegrationLocked(bool locked) override;
  void GetIntegrationKey(QString& key) override { key = input_.Entegrefkey; }
  bool CanPrintVoucher() override { return true; }
  bool PrintsVoucherItself() override { return true; }

 private:
  void BuildScreen() override;
  Node Header();
  Node LineFields();
  Node Totals();
  Node BottomButtons();
  void SetUpDataSet();
  void DoShow() override;
  void Activate() override;
  bool CloseQuery() override;
  void FocusChanged(QWidget* from, QWidget* to) override;

  // The header.
  void HeaderLeft();
  bool CheckAccount();
  void AccountLeft();
  void ShowBalance(double balance);
  void DocumentChosen(const LookupChoice& choice);
  void EnableHeader(bool enabled);
  void RunSettledCheck();

  // The lines.
  void OpenLines();
  void SetUpKinds();
  void SetUpCurrencyFields();
  void ShowTotals();
  TahsilatTipi SelectedKind() const;
  void KindChanged();
  void KindClicked();
  void CodeChanged();
  void CodeLeft();
  LookupRequest CodeLookup();
  void CodeChosen(const LookupChoice& choice);
  void CashBoxLeft();
  void LineInserted();
  void SetDefault(const char* field, const QVariant& value);
  void LineShown();
  void RateEntered();
  void AmountEntered();
  void CurrencyLeft();
  void InstalmentsLeft();
  void CardNumberLeft();
  void ProjectLeft();
  void RepresentativeLeft();
  void ReferenceLeft();
  void AfterChange();
  void EnableCurrency(bool amount_and_rate);

  // Storing and deleting a line.
  void CheckLine();
  void StoreLine(const TDataSet::Event& write);
  void CheckDelete();
  void DeleteLine(const TDataSet::Event& write);
  QString CardNumber() const;

  // The buttons.
  void OkClicked();
  void NewPaper();
  void PrintReceipt();
  void PayDishonoured();

  TTahsilatFormInput input_;
  Options options_;
  TXQuery lines_{this};
  TKDSVal decimals_{};
  TKDSOndalikTipi decimal_mode_ = notTamGoster;
  // The card number last typed, offered to the next card line.
  QString last_card_number_;
  // What the card number field shows of a stored line, which is not the number itself.
  QString masked_card_number_;
  bool lines_changed_ = false;
  bool multi_currency_account_ = false;
  bool settled_ = false;
  bool ok_pressed_ = false;
  bool header_enabled_ = false;
  TBaglantiYapi agreement_;
  QString contract_restriction_;
  std::vector<CollectionKind> kinds_;

  TCustomEdit* document_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* account_name_ = nullptr;
  TCustomEdit* date_ = nullptr;
  TCustomEdit* balance_ = nullptr;
  TKavLabel* info_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* line_panel_ = nullptr;
  QWidget* buttons_ = nullptr;
  QWidget* paper_totals_ = nullptr;
  QWidget* description_panel_ = nullptr;
  TRadioGroup* kind_ = nullptr;
  TCustomEdit* code_ = nullptr;
  TCustomEdit* code_name_ = nullptr;
  TCustomEdit* cash_box_ = nullptr;
  TKavLabel* code_label_ = nullptr;
  TKavBitButton* new_paper_ = nullptr;
  TCustomEdit* instalments_ = nullptr;
  TCustomEdit* currency_ = nullptr;
  TCustomEdit* currency_amount_ = nullptr;
  TCustomEdit* rate_ = nullptr;
  TCustomEdit* amount_ = nullptr;
  TCustomEdit* card_number_ = nullptr;
  TCustomEdit* report_code1_ = nullptr;
  TCustomEdit* report_code2_ = nullptr;
  TCustomEdit* project_ = nullptr;
  TCustomEdit* representative_ = nullptr;
  TCustomEdit* reference_ = nullptr;
  TKavCheckBox* print_ = nullptr;
  TKavBitButton* ok_ = nullptr;
  std::array<TCustomEdit*, 4> info_panels_{};
  std::array<TCustomEdit*, 3> paper_panels_{};
};
