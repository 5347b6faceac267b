#pragma once

#include <memory>

#include "controls/edits/screen.h"
#include "core/baselib/warning.h"
#include "database/dataset/xquery.h"

class TBasisKavForm;

// A page of the stock card after the first. Its controls are bound to the card unless they say otherwise, so
// a page of plain fields needs nothing but Content.
class CardPage {
 public:
  CardPage(TBasisKavForm& form, TXQuery& card) : form_(form), card_(card) {}
  virtual ~CardPage();

  virtual Node Content() = 0;
  // Asked once the card's dataset is open. False hides the page.
  virtual bool Prepare() { return true; }

  // A new card was started. CardChanged follows.
  virtual void NewCard() {}
  // Another card is shown, or the same one without its edits. Every page hears it, so keep it quick.
  virtual void CardChanged() {}
  // The page is in front, and it or the card has just changed.
  virtual void Load() {}
  // The card was filled from another one. CardChanged came before.
  virtual void CopiedFrom(const QString& /*source*/) {}

  // The card's save checks run in a fixed order: the unbound values go into the card first, the business
  // unit and branch are checked after the accounting code, and the company's own required fields last.
  enum class SaveCheck { kValues, kBranch, kOwnFields };
  // Before the card is checked, at each of those places: puts unbound values into it, or refuses.
  virtual void BeforeSave(SaveCheck /*check*/) {}
  // In the card's transaction, after its row was written.
  virtual void Save() {}

 protected:
  QString Code() const;
  // Puts the card into editing, for a change that is saved with it but lies in none of its fields.
  void TouchCard();

  TBasisKavForm& form_;
  TXQuery& card_;
};

using CardPagePtr = std::unique_ptr<CardPage>;

CardPagePtr UnitsPage(TBasisKavForm& form, TXQuery& card);
// `save` is called when the user tabs past the page's last field.
CardPagePtr CodesPage(TBasisKavForm& form, TXQuery& card, TNotifyEvent save);
CardPagePtr PricesPage(TBasisKavForm& form, TXQuery& card);
CardPagePtr ExtrasPage(TBasisKavForm& form, TXQuery& card);
CardPagePtr UserFieldsPage(TBasisKavForm& form, TXQuery& card);
CardPagePtr TotalsPage(TBasisKavForm& form, TXQuery& card);
CardPagePtr NotePage(TBasisKavForm& form, TXQuery& card);
CardPagePtr PharmacyPage(TBasisKavForm& form, TXQuery& card);
CardPagePtr WarehousesPage(TBasisKavForm& form, TXQuery& card);
CardPagePtr SerialsPage(TBasisKavForm& form, TXQuery& card);
CardPagePtr PriceListPage(TBasisKavForm& form, TXQuery& card);
CardPagePtr VariantsPage(TBasisKavForm& form, TXQuery& card);
CardPagePtr CurrenciesPage(TBasisKavForm& form, TXQuery& card);

// For an exit handler: keeps the focus in the control, without a message, unless its value is good.
void KeepFocusUnless(bool good);
// KeepFocusUnless(good, message, ...) says why.

// The box "C.D" beside a code. Leaving it ticked completes the code with its check digit.
CheckNode CheckDigitBox(const QString& name, TXQuery& card, const QString& field);
// Shows the form's boxes if the company uses check digits, and else hides them.
void ShowCheckDigitBoxes(QWidget& form);
