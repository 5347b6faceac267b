#pragma once

#include "forms/kav_form.h"
#include "platform/ui/layout.h"
#include "stock/pricing/screens/price_list_copy.h"
#include "stock/pricing/screens/quick_change.h"

class TListBox;
class TKavComboBox;
class TRadioGroup;
class TCustomEdit;
class TKavCheckBox;
class TPageControl;
class TKavBitButton;
class TKavSpeedButton;
class TPopupMenu;
class QWidget;
class QAbstractButton;
class QKeyEvent;

// "Hızlı Değişiklik": restrictions, an order and the changes of one table, applied at once.
class THizliDegForm : public TKavForm {
 public:
  explicit THizliDegForm(const FormOrigin& origin = {});

  QuickChange& Change() { return change_; }
  // The editors' OK buttons.
  void AddRestriction(int field);
  void StoreRestriction();
  void AddChange(int field);
  void StoreChange();
  virtual void Apply();
  // Opens the change entry chosen for editing: a field that can be computed is offered the number fields as
  // its source, and the editor starts empty. The lists wait while it is open.
  virtual void ChangeLBDblClick();
  // Opens the restriction entry chosen for editing, showing what it holds.
  void KisitLBDblClick();
  // Lets the direction of the chosen order entry be changed.
  void OrderLBDblClick();
  // Each chosen record in turn, with the values the change would give it.
  void ApproveEach();

 protected:
  void BuildScreen() override;
  // The pages before the common ones.
  virtual std::vector<PageNode> FirstPages() { return {}; }
  void ShowFields();
  // The constant of a change entry was left.
  virtual void ConstantLeft() {}

  QuickChange change_;
  TPageControl* pages_ = nullptr;
  TListBox *SahaLB1 = nullptr, *KisitLB = nullptr, *SahaLB2 = nullptr, *ChangeLB = nullptr,
           *OrderSahaLB = nullptr, *OrderLB = nullptr;
  TKavComboBox *KisitTurCombo = nullptr, *AccordingCombo = nullptr, *HesapTipiCombo = nullptr,
               *YuvarlaCombo = nullptr;
  TCustomEdit *Value1 = nullptr, *Value2 = nullptr, *ConstValueEdit = nullptr;
  TRadioGroup *AndOrRadioGroup = nullptr, *NotRadioGroup = nullptr, *YuvarTip = nullptr,
              *SiralamaRG = nullptr;
  TKavBitButton* OnayButton1 = nullptr;
  TCustomEdit *Tarih1 = nullptr, *Tarih2 = nullptr, *SabitTarih = nullptr;
  TKavSpeedButton *tbParBasla = nullptr, *tbParBitir = nullptr;
  QWidget *tbParantez = nullptr, *ConstValRehBtn = nullptr;
  TPopupMenu* pmParantez = nullptr;

 private:
  void ShowRestrictions();
  void ShowChanges();
  void ParantezDurumuAyarla();
  void AddParenthesis(QuickParenthesis marker);
  QAbstractButton* Child(const char* name) const;
  static bool SpaceOpens(const QKeyEvent& key, const std::function<void()>& open);
  // The chosen captions of a field list, in the order of the list.
  void AddChosen(TListBox* list, bool restriction);
  bool HasExcludedBranches() const;
  void EnableRestrictionEditor(bool open);
  void ShowSecondValue(bool between, bool date);
  void KisitTurComboExit();
  static void TypeEdit(TCustomEdit& edit, const QuickField& field);
  void CancelActions1();
  void EnableOrderEditor(bool open);
  void SiraOkBtnClick();
  void EnableChangeEditor(bool open);
  void CancelBtn2Click();
  void DateLeft(TCustomEdit* edit);
  void PickValue(TCustomEdit* edit);
  void ChooseBranches();
  void BrowseData(const QString& table, const QuickField& field);
};

// Program 100: the stock cards, their extension or their planning rows.
class TSHizliDegForm : public THizliDegForm {
 public:
  explicit TSHizliDegForm(const FormOrigin& origin = {});
  void Apply() override;

 protected:
  void BuildScreen() override;
  std::vector<PageNode> FirstPages() override;
  void ConstantLeft() override;

 private:
  void TableChosen();
  TRadioGroup* DegisRG = nullptr;
  int choice_ = 0;
};

// Program 297: a price list copied into a new one.
class TfHizliDegForm : public THizliDegForm {
 public:
  explicit TfHizliDegForm(const FormOrigin& origin = {});
  void Apply() override;
  PriceListCopyRequest& Request() { return request_; }

 protected:
  std::vector<PageNode> FirstPages() override;
  void BuildScreen() override;

 private:
  PriceListCopyRequest request_;
  TCustomEdit *ebastar = nullptr, *efiygrup = nullptr, *ybastar = nullptr, *bittar = nullptr,
              *yfiygrup = nullptr;
  TRadioGroup *ea_sRadio = nullptr, *ya_sRadio = nullptr;
  TKavCheckBox *ChbGuncel = nullptr, *ChbSil = nullptr;
  std::array<TCustomEdit*, 6> mask_{};
};
