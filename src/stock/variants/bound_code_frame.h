#pragma once

#include "stock/variants/code_frame.h"

class TField;
class TXQuery;

// The dataset's events that a TDBEsnekYap takes part in.
struct VariantFrameHooks {
  bool AttachOnBeforePost = true;
  bool AttachOnAfterPost = true;
  bool AttachOnAfterInsert = true;
  bool AttachOnDataChange = true;
};

// The frame of a dataset's code column. It refuses to post a configurable stock's row without a stored code,
// and posts a new row once for each line of a combination entry. Make it after the dataset has its handlers.
//
//   {VariantLabel(), Use(new TDBEsnekYap(rows_, "YAPKOD", "STHAR_GCMIK")).Name("StharEsnekYap").As(variant_)}
class TDBEsnekYap : public VariantCodeFrame {
 public:
  // Without a quantity field there is no combination entry.
  TDBEsnekYap(TXQuery& rows, const QString& field, const QString& quantity_field = {},
              const VariantFrameHooks& hooks = {});

  bool StokKoduYapMi() const override;
  // Whether an assortment code may be entered in place of the configuration code.
  bool IsAsorti() const { return assortments_; }
  void SetIsAsorti(bool offered);
  // Shows the current row anew.
  void Refresh();

  QString DepoKodu;           // for the wizard and the combination entry
  bool controlYapKod = true;  // false lets any code be posted
  // Allows the next combination entry on a stored row too.
  bool ShowOnEditMode = false;
  // The last assortment entry was opened on a changed row; the user has chosen a mode.
  bool ShowOnUpdateMode = false;
  bool sbYapKodSecClicked = false;
  TNotifyEvent OnBeforeCombination;
  TEsnekYapAfterEvent OnAfterCombination;

 private:
  Node AssortmentControls();
  void Attach(const VariantFrameHooks& hooks);
  void StockEntered() override { FollowStock(); }
  int WizardWarehouse() const override;
  void RunWizard() override;

  void ShowMode(bool assortment);
  void ChooseMode(bool assortment);
  void AssortmentLeft();
  void OpenCombination(bool is_assortment, const QString& assortment);

  void CheckBeforePost();
  // True when it stored a row.
  bool PostCombinationLines();
  void DataChanged(const TField* field);
  void CombinationClicked(const QString& assortment);

  TXQuery& rows_;
  const QString field_;
  const QString quantity_field_;
  bool assortments_ = false;
  bool in_post_ = false;

  QWidget* modes_ = nullptr;
  TPanel* code_panel_ = nullptr;
  TPanel* assortment_panel_ = nullptr;
  TKavSpeedButton* code_mode_ = nullptr;
  TKavSpeedButton* assortment_mode_ = nullptr;
  TCustomEdit* assortment_ = nullptr;
  TCustomEdit* assortment_name_ = nullptr;
};
