/*
 * Declares a form that keeps its merge engine and an in-memory dataset as members by value, while
 * its controls are raw pointers that start as null. Engine() hands out the form's own engine by
 * reference, so a caller changes the very state the form works on and must not outlive the form.
 */
#pragma once

#include "forms/kav_form.h"
#include "platform/data/memory_dataset.h"
#include "stock/counts/merge/merge_engine.h"

class TCustomEdit;
class TKavCheckBox;
class TDataSetGrid;

// Compares the current count with up to ten others and writes the agreed or typed results as a new count.
class TSayimBirlestirmeFrm : public TKavForm {
 public:
  TSayimBirlestirmeFrm(QWidget* owner, const QString& count_code);

  QString GetYeniSayimKodu() const;
  TSayimBirlestirmeEngine& Engine() { return engine_; }

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  void ChooseCounts();
  void CumulateClicked();
  void UndecidedClicked();
  void NewCodeLeft();
  void ResultEdited(int record);
  void Merge();
  void Refresh();
  void SetButton();

  QString code_;
  TSayimBirlestirmeEngine engine_;
  TMemDataSet rows_;
  bool cumulating_ = false;
  TCustomEdit* new_code_ = nullptr;
  TCustomEdit* new_description_ = nullptr;
  TCustomEdit* others_ = nullptr;
  TKavCheckBox* cumulate_ = nullptr;
  TKavCheckBox* undecided_ = nullptr;
  TDataSetGrid* grid_ = nullptr;
  QWidget* merge_ = nullptr;
};
