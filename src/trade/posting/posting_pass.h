#pragma once

#include <QString>
#include <memory>

#include "trade/engine/document_header.h"

class TBaseARProvider;
class TFaturaDocNumber;
class TGnlFat;
class TXQuery;
struct PostingCardLists;

// What one pass of the posting run works with: the first pass writes the document, the second its
// counterpart (a transfer's receipt, a transit waybill's sale).
struct PostingPass {
  TGnlFat& fat;
  TFaturaDocNumber* controller;
  const PostingCardLists& cards;
  // The header as this pass writes it; the engine's own Ust is the one that the accounts post.
  TUstBilgiler work;
  int pass = 0;
  QChar direction;
  int branch = 0;
  // The stored header is rewritten in place and each line only where it changed.
  bool update_mode = true;
  // Cleared when nothing that the current-account rows or the cash row depend on changed.
  bool rewrite_account = true;
  bool rewrite_cash = true;
  // The stock accounting detail codes of the working branch, for the voucher.
  std::unique_ptr<TXQuery> accounting_detail;

  PostingPass(TGnlFat& fat, TFaturaDocNumber* controller, const PostingCardLists& cards);
  ~PostingPass();
  PostingPass(const PostingPass&) = delete;
  PostingPass& operator=(const PostingPass&) = delete;

  // The steps of a pass, in their order; each raises to end the run.
  void WriteLines();
  void PostAccounts();
  // Of PostAccounts: the current-account rows of the document, where its kind posts them.
  void PostCurrentAccount();

 private:
  void RemoveOldMovements();
  void PostPoints();
  void WriteDueRows();
  void PostVoucherAndCards();
  void CheckReferences();
  void PostCash();
  bool PostsToAccount(bool for_removal) const;
};

// Throws the step's failure after listing it: `ok` false adds the failure text, true the success text.
void PostingStep(TGnlFat& fat, bool ok, int success, int failure);
