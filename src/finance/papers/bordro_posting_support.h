#pragma once

#include <QString>
#include <optional>

#include "finance/accounting/account_descriptions.h"
#include "platform/base/date_time.h"

class TDataSet;
struct TBordroParametreleri;
struct TParcalama;

// What the postings read of one paper of a bordro; a part of a split bordro takes the paper's place with its
// own account, amounts and currency.
struct BordroPaper {
  QString number, entry_bordro, exit_bordro, giver, receiver, place, serial, project, representative,
      report_code, account_report_code, reference;
  TDateTime entry_date = 0, exit_date = 0, due = 0;
  int currency = 0;
  double currency_amount = 0, amount = 0, difference = 0, firm_amount_lock = 0, firm_amount = 0;
  int agreement = 0;

  // The amount an entry bordro posts: the firm's currency while that is locked.
  double EntryAmount() const { return firm_amount_lock > 0 ? firm_amount : amount; }
};

BordroPaper ReadBordroPaper(const TDataSet& paper);
// The paper with a part's account (given or received), amounts and currency. A part that names a paper of
// the bordro stands for it, with its number and due date; the papers are left on the first.
void ApplyPart(BordroPaper& paper, const TParcalama& part, bool entry, TDataSet& papers);

bool IsCustomerKind(int kind);
bool IsNoteKind(int kind);
bool IsEntry(const TBordroParametreleri& parameters);
// The paper's counter-party: its giver on an entry bordro, else its receiver.
QString CounterParty(const BordroPaper& paper, const TBordroParametreleri& parameters);
// The key of the bordro's postings, from the first paper.
QString BordroKey(const BordroPaper& first, const TBordroParametreleri& parameters);
// The exit bordro of customers' papers carries them to a bank.
bool ToBank(const BordroPaper& first, const TBordroParametreleri& parameters);

// The exchange difference of a paper in a currency on an exit bordro at the run's rate, or at the rate of
// the posting date for another currency; 0.1 or less counts as none.
double ExitDifference(const BordroPaper& paper, const TBordroParametreleri& parameters,
                      TDateTime posting_date);
// Whether the paper carries a difference at all: currency tracking, a paper in a currency, an exit bordro of
// customers' papers, differences posted.
bool HasExitDifference(const BordroPaper& paper, const TBordroParametreleri& parameters);

// A movement's description through the company's description rule.
QString Described(int kind, const TDataSet& papers, const QString& text, int width);
// The same for the movements of one run, the rule's library found at the first.
class RunDescriptions {
 public:
  QString operator()(int kind, const TDataSet& papers, const QString& text, int width);

 private:
  std::optional<AccountDescriberFn> describe_;
};
// The currency amount of a local amount at the run's rate, rounded to the currency amount's decimals.
double AtRunRate(double amount, const TBordroParametreleri& parameters);
