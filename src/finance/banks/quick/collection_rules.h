#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "finance/cards/card_records.h"
#include "platform/base/date_time.h"

// What a quick collection decides and reads, apart from its window.

// The fifteen zeros of a sale without a current account: only cash can be collected.
inline constexpr char kNoAccount[] = "000000000000000";
// The code of a cash line, and of any line stored without one.
inline const QString kCashCode = QStringLiteral("NAKİT");

// One kind of collection as the kind choice offers it.
struct CollectionKind {
  QString text;
  TahsilatTipi kind;
  QString code_caption;
  bool enabled = true;
};

struct CollectionKindSetup {
  double total = 0;
  bool open_invoice = false;  // the document is an invoice on account
  QString account;
};

// The kinds in the order they are offered, and whether cheques, notes and transfers are among them.
std::vector<CollectionKind> CollectionKinds(const CollectionKindSetup& setup, bool& papers_offered);

// The amounts stored under a document's key, by kind.
struct CollectionTotals {
  double cash = 0, card = 0, cheque = 0, note = 0, transfer = 0;
  double Total() const { return cash + card + cheque + note + transfer; }
};
CollectionTotals ReadCollectionTotals(const QString& key);

// The key of a collection entered without a document: the box and the day, the receipt number and the
// account.
QString CollectionKey(const QString& cash_box, TDateTime date, const QString& receipt,
                      const QString& account);

// Whether the bank has settled a card collection of the key, after which its lines may not change.
bool CollectionSettled(const QString& key);

// Whether a line of the key was stored and not yet taken by the document's posting.
bool CollectionPending(const QString& key);

// What a cheque, note or transfer brings to the line that collects it.
struct CollectableValues {
  int currency = 0;
  double currency_amount = 0;
  double amount = 0;
  QString project;
  QString representative;
};

// A waiting customer cheque or note, or a transfer of the customer that is not reversed, which no other
// collection line names. `except_line` is the line being changed, which may name it already.
std::optional<CollectableValues> FindCollectable(TahsilatTipi kind, const QString& code,
                                                 const QString& account, int except_line = 0);

// A card contract's instalment plans valid on the restriction's day, newest first.
struct CardPlan {
  int contract_key = 0;
  int plan_key = 0;
  int first = 0, last = 0;  // instalment counts that the plan covers
  int currency = 0;
};
std::vector<CardPlan> CardPlans(const QString& contract, const QString& date_restriction);
// The first plan that covers the count.
std::optional<CardPlan> PlanFor(const std::vector<CardPlan>& plans, int instalments);

// The contract's date condition for the day of the collection.
QString ContractDateRestriction(TDateTime date);

// How closing the window is decided.
struct CloseState {
  bool ok_pressed = false;
  bool lines_changed = false;
  bool amount_control = false;
  double document_total = 0;
  double collected = 0;
  int decimals = 2;
  bool ok_focused = false;
};
// 0 when the window may close, else the message (module 37) that says why not.
int CloseRefusal(const CloseState& state);

// The bank rows that a collection line brought: its bank movements and instalment details.
void RemoveLineBankRecords(int line, const QString& key);

// The number of a card shown on a stored line: masked but for its last four digits.
QString MaskedCardNumber(const QString& stored);
