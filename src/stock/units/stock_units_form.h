#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TGroupBox;
class TKavComboBox;

// The alternative units of a stock, or of a value of one of the stock's codes so that one definition serves
// every stock that carries it: each with its ratio to the base unit, its weights and its dimensions.
class TfrmStokBr : public TFormChild {
 public:
  using TFormChild::TFormChild;

  // The letter that the kind stands for in STBIRIM.TIP: "S", empty for the group code, "1" to "5".
  static QString KindLetter(int kind);
  // The kind of a stored letter; anything unknown is the group code's.
  static int KindOf(const QString& letter);

 private:
  void BuildScreen() override;
  void ChooseCode();
  void ChooseUnit();
  // Shows the units of the chosen kind and code.
  void ShowUnits();
  // The rows of the chosen kind and code, as a condition on STBIRIM.
  QString KindAndCode() const;
  void UnitLeft();
  void FillNewRow();
  void CheckBeforePost();

  TXQuery StBirimQ{this};
  TKavComboBox* cbTip = nullptr;
  TCustomEdit* neKod = nullptr;
  TCustomEdit* OlcuBirimi = nullptr;
  TCustomEdit* Pay = nullptr;
  TCustomEdit* Payda = nullptr;
  TGroupBox* UnitPanel = nullptr;
  // A unit typed in its edit starts the new row; the focus stays where the user moves it.
  bool unit_typed_ = false;
};
