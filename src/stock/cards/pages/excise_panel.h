#pragma once

#include "controls/edits/screen.h"
#include "stock/cards/excise.h"

class TXQuery;

// The special consumption tax of a card. Its one edit takes a rate, an amount or a code.
class ExcisePanel {
 public:
  explicit ExcisePanel(TXQuery& card) : card_(card) {}

  Node Content();
  void ShowCard();
  // Puts what the user has entered into the card; an unknown code is refused, with the focus on it.
  void Store();
  // The radio group of whether excise applies, once the content is built.
  TRadioGroup* KindGroup() const { return applies_; }

 private:
  Excise::Kind Kind() const;
  void KindChanged();
  void Entered();
  void DropWithoutExcise();
  void ListChanged();

  TXQuery& card_;
  TRadioGroup* applies_ = nullptr;
  TRadioGroup* kind_ = nullptr;
  TKavEdit* value_ = nullptr;
  TKavLabel* label_ = nullptr;
  QWidget* lookup_button_ = nullptr;
  TKavCheckBox* withholding_ = nullptr;
  bool showing_ = false;
  // The edit shows a stored value rounded, so it is written back only when the user has changed it.
  bool changed_ = false;
};
