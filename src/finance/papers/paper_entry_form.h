#pragma once

#include <QStringList>
#include <optional>

#include "controls/lookups/lookup_request.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/form_integration.h"
#include "forms/child_form.h"

class TCustomEdit;
class TRadioGroup;

// Customers' cheques (module 9) or notes (module 7) taken in on an entry bordro, one row a paper, with the
// papers of the bordro below. Program 3 of both modules.
class TMusGiris : public TFormChild, public IIntegration {
 public:
  explicit TMusGiris(const FormOrigin& origin, const QString& bordro = {});
  // The papers a quick collection takes: their giver, representative and project are the collection's, and
  // each saved paper completes its bordro, which closes the form.
  struct Collection {
    QString giver, project, representative;
  };
  TMusGiris(const FormOrigin& origin, const Collection& collection);

  // The paper saved last in collection mode.
  const QString& CollectedPaper() const { return collected_paper_; }

  int Kind() const { return kind_; }
  // The bordro the next paper goes to.
  const QString& NextBordro() const { return alb_; }

  // The postings of a completed bordro lock its papers while their voucher may not change.
  void SetIntegrationLocked(bool locked) override;
  void GetIntegrationKey(QString& key) override;
  bool CanPrintVoucher() override { return true; }
  bool PrintsVoucherItself() override { return false; }

 private:
  void BuildScreen() override;
  Node PaperFields();
  Node BankFields();
  Node Descriptions();
  Node Totals();
  void SetUpDataSet();
  void DoShow() override;
  void Activate() override;
  bool CloseQuery() override;
  QString Text(int number) const;
  void OpenBordro(const QString& bordro);
  void ExtendBordro(const QString& bordro);
  void ShowLastPaper(const QString& bordro);

  // The paper shown.
  void NewPaper();
  void OldPaper();
  void SetEditable(bool editable);
  void ShowTotals();
  void ShowGiver(const QString& account);
  void ApplyAsC();
  void AsCClicked();

  // Field checks.
  void GiverLeft(bool by_user);
  void CheckGiver(const QString& account, QString& name);
  void ChooseAgreement(QString& account, QString& name);
  void ApplyReferenceCode(const QString& account);
  void DebtorLeft();
  bool Blacklisted(const QString& column, const QString& value) const;
  void RepresentativeEntered();
  void RepresentativeLeft();
  void ProjectLeft();
  void ReferenceCodeLeft();
  LookupRequest BordroLookup() const;
  LookupRequest BranchLookup() const;
  void BankChosen(const LookupChoice& choice, bool bank);
  void BordroEntered();
  void RestoreBordroNumber();
  void BordroLeft(bool by_user);
  bool BordroAwaitsApproval(const QString& bordro) const;
  void EntryDateEntered();
  void EntryDateLeft();
  void PaymentDateLeft();
  void DueDateEntered();
  void EditMovementDescription();
  void ReadMovementDescriptionsOnce(const QString& bordro);
  void DueDateLeft();
  void ReadCurrency();
  void AmountLeft();
  void SerialLeft();

  // Saving and deleting.
  void CheckPaper();
  void StorePaper(const TDataSet::Event& write_row);
  void PaperSaved();
  void CheckDelete();
  void DeletePaper(const TDataSet::Event& delete_row);
  void PaperDeleted();
  void PaperToBeInserted();
  void InsertPaper();
  void RememberValues(const TDataSet& paper);
  void ForgetValues();
  void SaveFromLastField();
  void FinishBordro(bool ask);

  // The bordro-wide operations of the pop-up menu.
  void BuildMenu();
  void BulkEntry();
  void ChangeGiver();
  void ChangeEntryDate();
  void ChangeProject();
  // The bordro read again, on the paper shown before.
  void ShowAgain(const QString& bordro, const QString& paper);
  void NumberLeft();

  TXQuery papers_{this};
  std::optional<Collection> collection_;
  QString collected_paper_;
  int kind_ = 0;
  QString table_;
  QString open_with_;
  // The next numbers of the kind.
  QString num_;
  QString alb_;
  // The bordro has no saved paper yet.
  bool first_of_bordro_ = true;
  // Nothing is left to complete.
  bool completed_ = true;
  bool integration_locked_ = false;
  bool cancelled_ = false;
  QString bordro_on_enter_;
  // Counts the rows shown, so that the number above is known to be of the paper still shown.
  int rows_shown_ = 0;
  int bordro_entered_on_ = -1;
  QString due_on_enter_;
  QString proposed_bordro_;
  QString old_bordro_;
  QString warning_;
  // The notice of a number taken meanwhile waits to be shown; it begins the next paper itself.
  bool warning_pending_ = false;
  // A new paper took the values of the saved one shown before it: the clerk is told so.
  bool carry_warning_ = false;
  // The values for the next paper were taken already: of the paper just saved, or of a bordro's last paper.
  bool values_remembered_ = false;
  bool own_insert_ = false;
  QString posted_bordro_;
  QString posted_paper_;
  // The current-account movement descriptions of the bordro's papers, "paper number=text", that the
  // completion writes: those of an extended bordro as read from its movements, and those the user changed.
  QString HarAciklama;
  QStringList HarAcikList;
  bool AciklamaDegistiMi = false;
  bool haracikokundu = false;
  // The sales agreement chosen for the giver of the paper being entered.
  int BaglantiNo = 0;
  QString agreement_giver_;  // the giver whose agreements were last offered
  QString cancelled_bordro_;
  // What the last paper carries to the next one.
  struct Carried {
    QString bordro, giver, report_code, account_report_code, bank, branch, city, district, account_number,
        iban, serial, project;
    TDateTime entry_date = 0;
  } carried_;

  TCustomEdit* number_ = nullptr;
  TCustomEdit* reference_ = nullptr;
  TCustomEdit* bordro_ = nullptr;
  TCustomEdit* entry_date_ = nullptr;
  TCustomEdit* giver_ = nullptr;
  TCustomEdit* giver_name_ = nullptr;
  TRadioGroup* as_c_ = nullptr;
  TCustomEdit* debtor_ = nullptr;
  TCustomEdit* endorser_ = nullptr;
  TCustomEdit* due_ = nullptr;
  TCustomEdit* payment_date_ = nullptr;
  TRadioGroup* place_ = nullptr;
  TCustomEdit* amount_ = nullptr;
  TCustomEdit* representative_ = nullptr;
  TCustomEdit* last_operation_ = nullptr;
  TCustomEdit* last_operation_date_ = nullptr;
  TCustomEdit* count_ = nullptr;
  TCustomEdit* total_ = nullptr;
  TCustomEdit* average_days_ = nullptr;
  TCustomEdit* average_due_ = nullptr;
  TCustomEdit* balance_ = nullptr;
  TCustomEdit* currency_ = nullptr;
  TCustomEdit* currency_total_ = nullptr;
  QWidget* finish_ = nullptr;
};

// Takes one paper of the kind (7 notes, 9 cheques) for a quick collection on the entry screen, whose bordro
// is completed at once; the paper's number, empty when none was saved.
QString TahsilCekSenetGirisi(int module, const QString& giver, const QString& project,
                             const QString& representative, TBasGFrmDM* owner = nullptr);
