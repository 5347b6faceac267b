#pragma once

#include <memory>

#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "forms/screen_roles.h"
#include "platform/data/data_link.h"
#include "stock/cards/card_approval.h"

class CardPage;
class PageNode;
class TCustomEdit;
class TKavCheckBox;
class TKavImage;
class TKavLabel;
class TKavrelGrid2;
class TPageControl;

// The stock card. The form owns the first page and the card's life; each further page is a CardPage.
class TStokPageForm : public TFormChild, public ICardScreen {
 public:
  explicit TStokPageForm(const FormOrigin& origin);
  ~TStokPageForm() override;

  // As typing the code does: shows its card, or starts a new one.
  void SetCode(const QString& code) override;
  void AfterLinkExecute(const QMap<QString, QString>& values) override;
  QStringList GetLogKeyData() override;

  // card_import_hooks.cpp: cards from a spreadsheet, each row typed in as a user would.
  void DataImportWizardShow(const QString& file_name) override;
  void LocateImportControl(const QString& field_name, TKavFieldProperties& field) override;
  void ResetImportRowStatus(TBaseExcel& row) override;
  void BeforeDataImportProgress(ImportRows& rows, const ImportProgress& progress,
                                TDataImportPolicyFlags policy) override;
  void ImportData(ImportRows& rows, const ImportProgress& progress) override;

 private:
  // card_form.cpp: the pages, and saving and deleting.
  void BuildScreen() override;
  void Activate() override;
  PageNode Sheet(const char* name, int caption, std::unique_ptr<CardPage> page);
  void OpenCards();
  QString Code() const;
  void StartCard();
  void ShowCard();
  void LoadActivePage();
  void ShowTitle();
  void ReturnToCode();
  void SaveFromLastField();
  void CheckCard();
  void StoreCard(const TDataSet::Event& write_row);
  void CardSaved();
  void DeleteCard(const TDataSet::Event& delete_row);
  void CardDeleted();

  // card_first_page.cpp: finding a card by its code, and copying one.
  Node FirstPage();
  Node CardList();
  void CodeLeft();
  void GoToCode(const QString& code);
  void StartCopy();
  void CopySourceLeft();
  void KopyalamadanCik();

  // card_menus.cpp
  Node TitleBar();
  void AddCodeMenu();
  void AddQuickAccessMenu();
  void AddRunPackageItem();
  void ShowLastCodeWithBeginning();

  TXQuery card_{this};
  TDataLink card_link_;
  // The page of tab 1 comes first.
  std::vector<std::unique_ptr<CardPage>> pages_;

  TPageControl* tabs_ = nullptr;
  TKavLabel* title_ = nullptr;
  TCustomEdit* code_ = nullptr;
  TKavCheckBox* code_check_digit_ = nullptr;
  TCustomEdit* copy_source_ = nullptr;
  TCustomEdit* name_ = nullptr;
  TKavImage* pictures_ = nullptr;
  TKavrelGrid2* list_ = nullptr;
  TPopupMenu* quick_access_ = nullptr;

  // The card that the unsaved values were copied from.
  QString copied_from_;
  // Of the save that is under way.
  CardApproval approval_;
  bool adding_ = false;
};
