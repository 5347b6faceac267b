#pragma once

#include <QStringList>
#include <vector>

#include "finance/accounts/closing_holders.h"
#include "finance/accounts/special_closing_queries.h"
#include "finance/accounts/special_closing_rows.h"
#include "forms/kav_form.h"

class TClosingGrid;
class TCustomEdit;
class TKavBitButton;
class TKavCheckBox;
class TKavComboBox;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TViewKisit;

// What the current-account routines hand to a modal closing: the movements that a document has just posted,
// all debits or all credits, to be closed against the open movements of the other side.
struct ModalClosing {
  QString account;
  bool debits = false;
  QStringList keys;
  bool account_fixed = false;
  QString document;  // a counterpart with this document number is chosen at once
};

// Special account closing: matches an account's debits with its credits. Program 14 of module 5.
class TCOzelFormEx : public TKavForm {
 public:
  explicit TCOzelFormEx(const FormOrigin& origin);
  TCOzelFormEx(const FormOrigin& origin, ModalClosing modal);
  ~TCOzelFormEx() override;

  // Whether a modal closing has something to close; the form opens only then, or with a fixed account.
  bool ModalOnKontrol();
  // Opens the movements of a modal closing and shows the form; false when it closed for lack of rows.
  bool RunModal();

  // What tests and links reach.
  void GoNext();
  std::vector<TGridKayit>& DebitRows() { return debits_; }
  std::vector<TGridKayit>& CreditRows() { return credits_; }
  void ToggleRow(bool debit, int record);
  void SelectAll(bool debit, bool selected);
  void Save();
  void Fifo();
  void RemoveMatches(bool debit);
  void ShowClosed(bool debit, int record);
  void OpenDocument(bool debit, int record);

 private:
  void BuildScreen() override;
  Node AccountPage();
  Node MovementsPage();
  Node SidePanel(bool debit);
  Node SideGrid(bool debit);
  void DoShow() override;
  void Activate() override;
  bool CloseQuery() override;
  void DoClose(TCloseAction& action) override;

  // The account page.
  void AccountLeft();
  void SecondAccountLeft();
  bool ReadAccount(const QString& code, bool first);
  void CheckFilter(TCustomEdit* edit, const QString& table, const QString& column, bool system_table,
                   int not_found);
  ClosingFilter Filter() const;
  void PageChanged();
  void ModalFormEnableAyarla();
  void KisitYukle();
  void KisitKaydet();

  // The movements page.
  void HareketleriYukle();
  void LoadModeless();
  bool LoadModal();
  void GridleriTemizle();
  void AfterLoad();
  void ShowRows();

  // Selection.
  std::vector<TGridKayit>& Side(bool debit) { return debit ? debits_ : credits_; }
  // The side's records in the order its grid shows them, without those its filter hides.
  std::vector<int> ViewOrder(bool debit) const;
  QStringList& Items(bool debit) { return debit ? debit_items_ : credit_items_; }
  TGridKayit* Selected(bool debit);
  void SecimDegisti(bool debit);
  void BilgiTemizle(bool debit);
  void TekKalemBilgisi(bool debit);
  void ShowTotals();
  void SetAmount(bool debit, double amount);
  double Amount(bool debit) const;
  bool FifoKullanilabilir() const;
  void EnableFifo();
  void CrossCurrencyAmountLeft(bool debit);
  double Rate(int currency, const QString& account, TDateTime date) const;

  // Saving.
  void SecimleriHazirla();
  bool SaveMultiple();
  // Each tells whether it wrote; a refusal keeps the rows as they were chosen.
  bool SaveManualPair();
  bool SaveSingleItem();
  bool StillHolds();
  bool KapatmaSonrasiKontrol();
  void KendiniKapat();
  void Refused(int message);

  // Modal parameters.
  bool modal_ = false;
  ModalClosing modal_closing_;

  ClosingHolders holders_;
  ClosingNumbers numbers_;
  CurrencyNames currencies_;
  std::vector<TGridKayit> debits_;
  std::vector<TGridKayit> credits_;
  QStringList debit_items_;
  QStringList credit_items_;
  int selected_debit_ = -1;
  int selected_credit_ = -1;
  double debit_total_ = 0;
  double credit_total_ = 0;
  double debit_weighted_ = 0;
  double credit_weighted_ = 0;
  bool fifo_prepared_ = false;
  bool debit_fifo_ = false;
  bool credit_fifo_ = false;
  bool across_currencies_ = false;
  bool currency_account_ = false;
  int account_currency_ = 0;
  bool project_control_ = false;
  bool currency_control_ = false;
  int own_currency_ = 0;
  int contract_ = 0;
  double debit_local_ = 0;
  double credit_local_ = 0;
  double debit_rate_ = 0;
  double credit_rate_ = 0;
  double amount_on_enter_ = 0;
  bool balance_left_ = false;
  bool saved_ = false;
  bool all_closed_ = false;
  bool closes_itself_ = false;
  bool closed_for_lack_of_rows_ = false;
  // Closes without giving the account back: someone else holds it.
  bool dummy_ = false;
  QString restriction_data_;

  TPageControl* pages_ = nullptr;
  TTabSheet* account_page_ = nullptr;
  TTabSheet* movements_page_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TCustomEdit* account_name_ = nullptr;
  TCustomEdit* second_ = nullptr;
  TCustomEdit* second_name_ = nullptr;
  TCustomEdit* debit_sum_ = nullptr;
  TCustomEdit* credit_sum_ = nullptr;
  TCustomEdit* balance_ = nullptr;
  TCustomEdit* account_again_ = nullptr;
  TCustomEdit* account_name_again_ = nullptr;
  TRadioGroup* state_ = nullptr;
  TKavCheckBox* multiple_ = nullptr;
  TCustomEdit* report_code2_ = nullptr;
  TKavComboBox* date_kind_ = nullptr;
  TCustomEdit* from_ = nullptr;
  TCustomEdit* to_ = nullptr;
  TCustomEdit* currency_ = nullptr;
  TCustomEdit* project_ = nullptr;
  TCustomEdit* salesperson_ = nullptr;
  TKavComboBox* parity_ = nullptr;
  TViewKisit* restriction_ = nullptr;
  TClosingGrid* debit_grid_ = nullptr;
  TClosingGrid* credit_grid_ = nullptr;
  struct PanelEdits {
    TCustomEdit* number = nullptr;
    TCustomEdit* description = nullptr;
    TCustomEdit* amount = nullptr;
    TCustomEdit* project = nullptr;
    TCustomEdit* average_due = nullptr;
    TCustomEdit* currency = nullptr;
  };
  PanelEdits debit_panel_;
  PanelEdits credit_panel_;
  TKavBitButton* fifo_ = nullptr;
};

// Opens the closing for an account, modally, for the movements of a document, or for the account's own.
bool OpenSpecialClosing(const ModalClosing& closing);
