#pragma once

#include <vector>

#include "finance/cards/card_records.h"
#include "finance/cards/card_refunds.h"

class TFaturaDocNumber;
class TGnlFat;

// The card lines that a document's screen collected: customer-card collections, company-card payments and
// company-card refunds. Any may be missing.
struct PostingCardLists {
  const std::vector<TTahsilatList>* collections = nullptr;
  const std::vector<TTahsilatList>* payments = nullptr;
  const std::vector<TKKIadeItem>* refunds = nullptr;
};

// Stores the document that stands complete in the engine and posts it everywhere it goes: header, lines with
// their notes and details, current account, cash, due rows, card records, accounting voucher, workflow and
// links; a transfer and a transit waybill also write their counterpart. Totals and the checks before posting
// are the caller's. With `transaction` the run begins, commits or rolls back its own transaction; without
// one every write goes into the caller's. False, with the reasons in the engine's errors, when anything was
// refused or failed.
bool HesaplaraIsle(TGnlFat& fat, TFaturaDocNumber* DN, bool transaction, const PostingCardLists& cards = {});
// The same with a number controller of its own and no card lines.
bool HesaplaraOtoIsle(TGnlFat& fat, bool transaction);
