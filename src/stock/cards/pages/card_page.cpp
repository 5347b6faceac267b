/*
 * Gives the pages of the stock card their shared helpers: reading the card's code, marking the
 * card as edited, holding the focus on a bad value, and the check digit boxes, whose exit handler
 * completes the code in the card's field.
 */
#include "stock/cards/pages/card_page.h"

#include "core/baselib/warning.h"
#include "database/cache/parameter_cache.h"
#include "platform/ui/components.h"
#include "stock/cards/barcodes.h"
#include "stock/cards/card_messages.h"

namespace {

constexpr char kCheckDigitBoxPrefix[] = "CDigit_";

void CompleteCode(TKavCheckBox& box, TXQuery& card, const QString& field) {
  const QString typed = card[field].AsString();
  if (!box.Checked() || !TakesCheckDigit(typed)) return;
  const QString code = CheckDigitEkle(typed);
  const bool is_barcode = field.startsWith("BARKOD");
  // A barcode is tested with IsCodeTaken, other fields with RepeatsOwnCode. On a clash the warning
  // ends the handler before the assignment, so the field keeps what was typed.
  if (is_barcode ? IsCodeTaken(card, field, code) : RepeatsOwnCode(card, field, code)) {
    if (is_barcode) box.SetChecked(false);
    card[field].FocusControl();
    RaiseWarning(card_msg::kCompletedCodeInUse);
  }
  card[field] = code;
}

}  // namespace

CardPage::~CardPage() = default;

QString CardPage::Code() const { return card_["STOK_KODU"].AsString(); }

void CardPage::TouchCard() { card_["UPDATE_KODU"] = "X"; }

void KeepFocusUnless(bool good) {
  if (!good) Abort();
}

CheckNode CheckDigitBox(const QString& name, TXQuery& card, const QString& field) {
  return Check(name, "C.D").Unbound().With([&card, field](TKavCheckBox& box) {
    // The field name is copied into the handler, while the box and the card are held by reference
    // and must outlive it.
    box.OnExit = [&box, &card, field] { CompleteCode(box, card, field); };
  });
}

void ShowCheckDigitBoxes(QWidget& form) {
  const bool in_use = GetCachedQuery(PRM_STOK).Yes("CHECK_DIGIT");
  for (TKavCheckBox* box : ComponentsOf<TKavCheckBox>(form))
    if (box->objectName().startsWith(kCheckDigitBoxPrefix)) box->setVisible(in_use);
}
