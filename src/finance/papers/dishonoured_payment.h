#pragma once

#include <QChar>
#include <QString>
#include <optional>

#include "platform/base/date_time.h"

// Matching the collections that pay protested cheques and notes (CEKSENETTAHESLES).

// The collection that pays: a bank transaction (3) or a quick collection line (4).
struct DishonouredCollection {
  int kind = 0;
  QString number;
  int sequence = 0;
  double amount = 0;  // local money
  TDateTime date = 0;
  int currency = 0;  // 0 local
  double currency_amount = 0;
  QString bank_account;
  // What the collection pays in its own currency.
  double Total() const { return currency != 0 ? currency_amount : amount; }
};

// The rate of a currency on a day by the company's conversion kind; 0 when there is none.
double DovizKuruBul(int currency, TDateTime day);

// An amount in currency `from` expressed in currency `to` (0 local) at the rates of the day; nothing when a
// needed rate is missing.
std::optional<double> ConvertAmount(double amount, int from, int to, TDateTime day);

// The part of the collection that earlier matchings took, in its currency; nothing when a rate is missing.
std::optional<double> MatchedAmount(const DishonouredCollection& collection);

// What the matchings of a paper ('C' cheque, 'S' note) paid so far, in its currency.
double GetCekSenOdenenTutar(const QString& paper, QChar kind);

// A protested paper: its local amount, currency and currency amount.
struct ProtestedPaper {
  double amount = 0;
  int currency = 0;
  double currency_amount = 0;
  double Total() const { return currency != 0 ? currency_amount : amount; }
};
std::optional<ProtestedPaper> FindProtestedPaper(const QString& paper, QChar kind);

// Stores one matching of `paid` (in the paper's currency) of the paper with the collection.
void WriteMatching(const DishonouredCollection& collection, QChar kind, const QString& paper,
                   const ProtestedPaper& found, double paid);
