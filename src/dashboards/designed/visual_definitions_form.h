#pragma once

#include <memory>

#include "dashboards/designed/definitions.h"
#include "dashboards/designed/test_engine.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"

class TCustomEdit;
class TKavComboBox;
class TKavSpeedButton;
class TKavrelGrid2;
class TMemo;
class TPageControl;
class TRadioGroup;
class TSubeIsletme;
class TTabSheet;
class TWidget;

// Attaches data visuals and report drafts to the program form that opened it, each with restrictions that
// narrow a field by one of the form's controls or by a query.
class TfrmDataVis : public TKavForm {
 public:
  // The controls are lines of a control's name, "|" and its text.
  static std::unique_ptr<TfrmDataVis> FormYarat(QWidget& owner, int module, int program,
                                                const QStringList& controls);

 private:
  TfrmDataVis(QWidget& owner, int module, int program);
  void BuildScreen() override;
  void FormReady() override;
  bool UseFormNavigator() const override { return false; }
  Node AttachmentsPage();
  Node RestrictionsPage();
  void SetUpQueries();
  void GrantButtons();
  void KindChanged();
  void ChooseCode();
  void CodeLeft();
  void RowChosen();
  // The attachment on which the query stands, in the edits.
  void ShowAttachment();
  void NewAttachment();
  void CheckAttachment();
  void ShowRestrictions();
  void SourceChanged();
  void CheckRestriction();
  bool MayWrite(bool inserting) const;
  void Test();

  QString fFormName;
  std::unique_ptr<TDWEngineForTest> DWEngineForTest;
  QStringList control_names_;
  QStringList fDegerList;
  TFormVeriGorselTip fcurrentVeriGorselTip = fdvGorsel;
  // The chosen visual's or draft's id, kept in the code edit's tag.
  int chosen_id_ = 0;

  TXQuery Query{this};
  TXQuery QryKisit{this};
  TPageControl* pgMain = nullptr;
  TTabSheet* tsKisit = nullptr;
  TCustomEdit* edtGorsel = nullptr;
  TCustomEdit* edtGorselAdi = nullptr;
  QWidget* code_label_ = nullptr;
  TRadioGroup* rbGorselTip = nullptr;
  TSubeIsletme* SubeIsl = nullptr;
  TKavSpeedButton* btnNew = nullptr;
  TKavSpeedButton* btnDel = nullptr;
  TKavSpeedButton* btnPost = nullptr;
  TKavSpeedButton* btnKisitNew = nullptr;
  TKavSpeedButton* btnKisitDel = nullptr;
  TKavSpeedButton* btnKisitSave = nullptr;
  TKavrelGrid2* grdMain = nullptr;
  TKavrelGrid2* grdKisit = nullptr;
  TKavComboBox* cmbSahalar = nullptr;
  TKavComboBox* cmbOperator = nullptr;
  TKavComboBox* cmbDeger = nullptr;
  TRadioGroup* rgKisitKaynagi = nullptr;
  QWidget* pnlKisit = nullptr;
  TMemo* DBMemo1 = nullptr;
  QWidget* field_label_ = nullptr;
};
